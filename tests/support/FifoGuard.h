#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// A FIFO made for a test, with a guard against the fault it is there to show: a reader that
/// waits in open() for a writer would hang the test for good. After a grace of a few seconds
/// the guard opens the writing end itself (which lets such a reader go on to an empty read)
/// and records that it had to.
class FifoGuard {
public:
    explicit FifoGuard(const QString& path) : m_path(QFile::encodeName(path)) {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        m_thread = std::thread([this] { watch(); });
    }
    ~FifoGuard() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        ::unlink(m_path.constData());
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    bool made() const { return m_made; }
    /// True when a reader was still waiting on the FIFO after the grace.
    bool hadToUnblock() const { return m_unblocked; }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_stop; }))
                return;
            // Opening the writing end without waiting succeeds only while a reader holds it.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_unblocked = true;
                ::close(fd);
            }
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_unblocked{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
