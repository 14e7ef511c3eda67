/*
 * Runs one receive as a polling loop: each pass checks for a stop, reads the line briefly, feeds
 * the bytes to the capture and then checks the two timeouts. All exits go through finish, which
 * fills the log's totals and reports progress a last time. An object serves one receive, since a
 * capture that has ended stays ended and the log keeps its entries.
 */
#include "transfer/SerialReceiver.h"

#include "transfer/SerialLine.h"

#include <QElapsedTimer>

void SerialReceiver::note(TransferLog::Kind kind, qint64 offset, double secs, const QString& text) {
    m_log.add(kind, offset, secs, text);
    if (m_onLog)
        m_onLog(m_log.entries.back());
}

SerialReceiver::Outcome SerialReceiver::receive(const std::atomic<bool>* stop) {
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e9; };
    note(TransferLog::Kind::Started, 0, 0,
         QStringLiteral("receiving at %1 baud").arg(m_profile.baud));
    // Negative means that no byte has come yet, which decides below which timeout applies.
    double lastByte = -1;
    double lastReport = -1;
    const auto finish = [&](Outcome outcome) {
        m_log.bytes = m_capture.arrived();
        m_log.seconds = now();
        if (m_onProgress)
            m_onProgress(m_capture.arrived(), now());
        return outcome;
    };
    if (m_profile.hardwareFlow())
        m_line.setRequestToSend(true);
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            note(TransferLog::Kind::Stopped, m_capture.arrived(), now());
            return finish(Outcome::Stopped);
        }
        // The short wait bounds how long a stop or a timeout can go unnoticed on a silent line.
        const QByteArray in = m_line.read(20);
        const double t = now();
        if (!in.isEmpty()) {
            // Set before the capture filters anything, so dropped bytes such as NULs also restart
            // the idle timeout.
            lastByte = t;
            if (m_capture.take(in)) {
                note(TransferLog::Kind::Finished, m_capture.arrived(), t,
                     QStringLiteral("at the end trigger"));
                return finish(Outcome::Complete);
            }
        }
        if (m_onProgress && t - lastReport >= 0.05) {
            lastReport = t;
            m_onProgress(m_capture.arrived(), t);
        }
        if (lastByte < 0) {
            if (m_profile.receiveTimeoutS > 0 && t > m_profile.receiveTimeoutS) {
                note(TransferLog::Kind::Error, 0, t,
                     QStringLiteral("nothing came within %1 s").arg(m_profile.receiveTimeoutS));
                return finish(Outcome::NoData);
            }
        } else if (m_profile.idleTimeoutS > 0 && t - lastByte > m_profile.idleTimeoutS) {
            // With an idle timeout of 5 s and the last byte at 12.0 s, the first look after 17.0 s
            // ends the receive; 0 turns the timeout off.
            note(TransferLog::Kind::Error, m_capture.arrived(), t,
                 QStringLiteral("nothing more came for %1 s before the end trigger")
                     .arg(m_profile.idleTimeoutS));
            return finish(Outcome::Idle);
        }
    }
}
