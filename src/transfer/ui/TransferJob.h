#pragma once

#include "transfer/SerialSender.h"
#include "transfer/TapeFraming.h"
#include "transfer/TransferProfile.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

/// One send or receive on a thread of its own, so that the editor stays usable while it runs.
/// The port is opened, used and closed on that thread; what happens comes back as signals.
class TransferJob : public QObject {
    Q_OBJECT
public:
    enum class Kind { Send, Receive };
    enum class Result { Done, Failed, Stopped, PortNotOpened };
    Q_ENUM(Result)

    /// A send of a text framed for the profile, or a receive (framing empty).
    TransferJob(Kind kind, TransferProfile profile, TapeFraming framing, QObject* parent = nullptr);
    ~TransferJob() override;

    void start();
    void stop() { m_stop = true; }
    bool running() const { return m_thread && m_thread->isRunning(); }
    Kind kind() const { return m_kind; }
    /// Waits for the thread to end (after stop()).
    void wait() {
        if (m_thread)
            m_thread->wait();
    }

signals:
    /// bytes and total (0 for a receive), blocks and their total, seconds, held by the machine.
    void progressed(qint64 bytes, qint64 total, int blocks, int totalBlocks, double seconds,
                    bool held);
    void logged(const QString& line);
    /// The job ended; for a receive, the files it saved (a failed one's too).
    void finished(TransferJob::Result result, const QString& message, const QStringList& saved);

private:
    void run();

    Kind m_kind;
    TransferProfile m_profile;
    TapeFraming m_framing;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QThread> m_thread;
};
