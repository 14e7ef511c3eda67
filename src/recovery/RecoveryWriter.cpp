/*
 * Runs snapshot writes and removals one after another on a single thread. Callers queue tasks
 * under m_mutex and wake loop(), which takes one out, works on it unlocked and then reports a
 * write's outcome. The text buffer of a finished job may stay behind in m_spare, for the caller to
 * fill again through takeSpare().
 */
#include "recovery/RecoveryWriter.h"

#include <algorithm>
#include <utility>

// The thread starts here, so m_thread has to stay the last member: loop() uses the mutex, the
// conditions and the queue at once.
RecoveryWriter::RecoveryWriter(RecoveryStore store, Outcome outcome)
    : m_store(std::move(store)), m_outcome(std::move(outcome)), m_thread([this] { loop(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void RecoveryWriter::write(Job job) {
    {
        std::lock_guard lock(m_mutex);
        // Waiting removals stay, and order settles the result: after write, remove, write of one
        // name the queue holds the removal and the last write, so the file exists at the end.
        std::erase_if(m_tasks, [&](const Task& t) { return !t.remove && t.job.name == job.name; });
        m_tasks.push_back({false, std::move(job)});
    }
    m_wake.notify_one();
}

void RecoveryWriter::remove(const QString& name) {
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_tasks, [&](const Task& t) { return !t.remove && t.job.name == name; });
        Task t;
        t.remove = true;
        t.job.name = name;
        m_tasks.push_back(std::move(t));
    }
    m_wake.notify_one();
}

void RecoveryWriter::flush() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough, as the last task may still be running. Calling this from the
    // outcome callback would wait forever, because m_busy is set there.
    m_idle.wait(lock, [this] { return m_tasks.empty() && !m_busy; });
}

QByteArray RecoveryWriter::takeSpare() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_spare, QByteArray());
}

void RecoveryWriter::releaseSpare() {
    // Declared before the lock, so the old buffer is freed after the mutex is released.
    QByteArray gone;
    std::lock_guard lock(m_mutex);
    std::swap(gone, m_spare);
}

QString RecoveryWriter::run(const RecoveryStore& store, Job& job) {
    // Comes first because encode() sets bodyFormat, which the header needs. The body may be a view
    // of job.text, so the job has to outlive the write.
    const RecoverySnapshot::Bytes bytes =
        job.snapshot.encode(job.text, job.rich ? &*job.rich : nullptr, job.asRtf);
    return store.write(job.name, job.snapshot, bytes.head, bytes.body(job.text));
}

void RecoveryWriter::loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
        // Stopping counts only once the queue is empty, so tasks queued before the destructor are
        // still done.
        if (m_tasks.empty()) {
            if (m_stop)
                return;
            continue;
        }
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_busy = true;
        lock.unlock();
        if (task.remove) {
            m_store.remove(task.job.name);
        } else {
            // A snapshot that cannot be written now (a full disk, no memory for the encoding)
            // leaves the one before it; the one who asked hears why.
            QString error;
            try {
                error = run(m_store, task.job);
            } catch (const std::bad_alloc&) {
                error = QStringLiteral("Not enough memory.");
            }
            if (m_outcome)
                m_outcome(task.job.name, error);
        }
        QByteArray used = std::move(task.job.text);
        task = Task();
        lock.lock();
        // Keeps the larger buffer: with 1 MB spare and 5 MB just used, the 5 MB stay. Removals and
        // rich text jobs bring an empty one and change nothing.
        if (used.capacity() > m_spare.capacity())
            std::swap(used, m_spare);
        // The smaller one goes without holding up the other thread.
        lock.unlock();
        used = QByteArray();
        lock.lock();
        m_busy = false;
        if (m_tasks.empty())
            m_idle.notify_all();
    }
}
