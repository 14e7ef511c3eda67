/*
 * Runs one send or receive from opening the port to the closing message. The work happens in run()
 * on the job's own thread, and the signals are its way back to the window. Stopping only sets an
 * atomic flag that is handed to the sender or receiver, so a stopped job still closes its port and
 * reports a result. Each path through run() emits finished once, as its last act.
 */
#include "transfer/ui/TransferJob.h"

#include "transfer/PortLine.h"
#include "transfer/ReceivedPrograms.h"
#include "transfer/SerialReceiver.h"
#include "transfer/TapeFraming.h"

#include <QDateTime>

TransferJob::TransferJob(Kind kind, TransferProfile profile, TapeFraming framing, QObject* parent)
    : QObject(parent), m_kind(kind), m_profile(std::move(profile)), m_framing(std::move(framing)) {}

TransferJob::~TransferJob() {
    // The thread uses this object's members, so it has to end before they are destroyed; the wait
    // lasts until the transfer heeds the flag.
    m_stop = true;
    wait();
}

void TransferJob::start() {
    // Replaces any earlier thread object, and a QThread must not be destroyed while it runs, so
    // start() is not to be called on a running job.
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
}

void TransferJob::run() {
    PortLine line;
    if (!line.open(m_profile)) {
        emit finished(
            Result::PortNotOpened,
            QStringLiteral("%1 cannot be opened: %2").arg(m_profile.port, line.errorString()), {});
        return;
    }
    const auto logEntry = [this](const TransferLog::Entry& e) {
        emit logged(TransferLog::describe(e));
    };
    if (m_kind == Kind::Send) {
        SerialSender sender(line, m_profile);
        sender.setLogHandler(logEntry);
        sender.setProgressHandler([this](const SerialSender::Progress& p) {
            emit progressed(p.bytes, p.total, p.blocks, p.totalBlocks, p.seconds, p.held);
        });
        const SerialSender::Outcome outcome = sender.send(m_framing, &m_stop);
        line.close();
        const TransferLog& log = sender.log();
        // The last line of the log is the totals; the entries before it were already sent one by
        // one through the handler.
        emit logged(log.lines().constLast());
        QString why;
        // No break, so the failure message carries the latest error in the log.
        for (const TransferLog::Entry& e : log.entries)
            if (e.kind == TransferLog::Kind::Error)
                why = e.text;
        if (outcome == SerialSender::Outcome::Sent)
            emit finished(Result::Done, QStringLiteral("Sent %1 bytes.").arg(log.bytes), {});
        else if (outcome == SerialSender::Outcome::Stopped)
            emit finished(Result::Stopped,
                          QStringLiteral("Stopped after %1 of %2 bytes.")
                              .arg(log.bytes)
                              .arg(m_framing.bytes.size()),
                          {});
        else
            emit finished(Result::Failed,
                          QStringLiteral("The send failed after %1 of %2 bytes: %3")
                              .arg(log.bytes)
                              .arg(m_framing.bytes.size())
                              .arg(why),
                          {});
        return;
    }
    SerialReceiver receiver(line, m_profile);
    receiver.setLogHandler(logEntry);
    // The zero total is what makes the window show a count of bytes instead of a percentage.
    receiver.setProgressHandler(
        [this](qint64 bytes, double seconds) { emit progressed(bytes, 0, 0, 0, seconds, false); });
    const SerialReceiver::Outcome outcome = receiver.receive(&m_stop);
    line.close();
    emit logged(receiver.log().lines().constLast());
    const bool complete = outcome == SerialReceiver::Outcome::Complete;
    // Nothing is saved for an empty capture, and even a complete outcome is then reported as
    // failed.
    if (receiver.capture().bytes().isEmpty()) {
        emit finished(outcome == SerialReceiver::Outcome::Stopped ? Result::Stopped
                                                                  : Result::Failed,
                      QStringLiteral("Nothing was received."), {});
        return;
    }
    // An incomplete capture is split and saved as well, so a stop or a timeout does not lose what
    // has arrived; the complete flag goes along to save().
    const auto programs = ReceivedPrograms::split(receiver.capture().bytes(), m_profile,
                                                  QDateTime::currentDateTime());
    QStringList saved;
    QString error;
    if (!ReceivedPrograms::save(programs, m_profile.folder, m_profile.extension, complete, saved,
                                error))
        emit finished(Result::Failed, QStringLiteral("What came could not be saved: ") + error,
                      saved);
    else if (complete)
        emit finished(Result::Done, QStringLiteral("Received %1.").arg(saved.join(", ")), saved);
    else
        emit finished(outcome == SerialReceiver::Outcome::Stopped ? Result::Stopped
                                                                  : Result::Failed,
                      QStringLiteral("The program did not end with its end trigger; what came "
                                     "is kept in %1.")
                          .arg(saved.join(", ")),
                      saved);
}
