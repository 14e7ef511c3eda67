/*
 * Sends framed bytes in small chunks from a single loop that listens to the machine before each
 * write. A pass reads what came in, updates the XOFF and CTS state, and then either waits or
 * writes as much as the pace, the output queue and the block end allow. The pace is measured from
 * an origin in time and bytes, which is set anew after every hold and block delay. Handlers are
 * called from within send(), so a slow one delays the line.
 */
#include "transfer/SerialSender.h"

#include "transfer/SerialLine.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

void SerialSender::note(TransferLog::Kind kind, qint64 offset, double secs, const QString& text) {
    m_log.add(kind, offset, secs, text);
    if (m_onLog)
        m_onLog(m_log.entries.back());
}

SerialSender::Outcome SerialSender::send(const TapeFraming& framing,
                                         const std::atomic<bool>* stop) {
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e9; };
    const QByteArray& bytes = framing.bytes;
    const qint64 total = bytes.size();
    const double rate = m_profile.charactersPerSecond();
    // At least 1, since with 0 the queue would have no room for a chunk and the loop would not
    // advance.
    const qint64 limit = std::max(1, m_profile.pendingLimit);
    const bool software = m_profile.softwareFlow();
    const bool hardware = m_profile.hardwareFlow();

    Progress progress;
    progress.total = total;
    progress.totalBlocks = int(framing.blockEnds.size());
    double lastReport = -1;
    const auto report = [&](qint64 sent, bool held, bool force) {
        const double t = now();
        if (!m_onProgress || (!force && t - lastReport < 0.05))
            return;
        lastReport = t;
        progress.bytes = sent;
        // The block of the last byte sent counts as soon as it is begun: with no leader and block
        // ends at 6 and 12, 6 bytes sent give 1 block and 7 give 2.
        progress.blocks =
            std::clamp(framing.blockAt(sent - 1) + (sent > 0 ? 1 : 0), 0, progress.totalBlocks);
        if (sent >= framing.trailerStart)
            progress.blocks = progress.totalBlocks;
        progress.seconds = t;
        progress.held = held;
        m_onProgress(progress);
    };

    note(TransferLog::Kind::Started, 0, 0,
         QStringLiteral("%1 bytes at %2 baud").arg(total).arg(m_profile.baud));
    qint64 sent = 0;
    bool xoff = software && m_profile.waitForXon;
    bool ctsLow = false;
    // When the send starts by waiting for an XON, the hold counts from time 0, so the send timeout
    // covers that wait as well.
    double heldSince = xoff ? 0.0 : -1.0;
    // The pace: from paceOrigin on, bytes beyond paceBase go at the line's rate.
    double paceOrigin = 0;
    qint64 paceBase = 0;
    double delayUntil = 0;
    std::size_t nextBlock = 0;
    // How long to wait for the machine before the next look: microseconds, since at high
    // rates a millisecond carries more bytes than the pending limit.
    qint64 waitUs = 0;

    const auto finish = [&](Outcome outcome) {
        m_log.bytes = sent;
        m_log.blocks = std::clamp<qint64>(framing.blockAt(std::max<qint64>(sent - 1, 0)) +
                                              (sent > framing.textStart ? 1 : 0),
                                          0, qint64(framing.blockEnds.size()));
        m_log.seconds = now();
        report(sent, false, true);
        return outcome;
    };

    // The machine's XOFF and XON: they hold and free the line, and each goes into the log.
    const auto hear = [&](const QByteArray& in, double t) {
        if (!software)
            return;
        for (char c : in) {
            // Only a change of state is logged, so a machine that repeats its XOFF adds one entry.
            if (c == m_profile.xoff && !xoff) {
                xoff = true;
                note(TransferLog::Kind::Xoff, sent, t);
            } else if (c == m_profile.xon && xoff) {
                xoff = false;
                note(TransferLog::Kind::Xon, sent, t);
                // Without a new origin the time spent held would count as unused pace: 2 s at 960
                // characters per second would free 1920 bytes at once.
                paceOrigin = t;
                paceBase = sent;
            }
        }
    };

    while (sent < total) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            note(TransferLog::Kind::Stopped, sent, now());
            return finish(Outcome::Stopped);
        }
        if (waitUs > 0 && waitUs < 1000)
            std::this_thread::sleep_for(std::chrono::microseconds(waitUs));
        // Waits of a millisecond or more are spent in the read, so that an XOFF or XON can cut
        // them short. After a write the wait is 0 and the read just looks.
        const QByteArray in = m_line.read(waitUs >= 1000 ? int(waitUs / 1000) : 0);
        const double t = now();
        hear(in, t);
        if (hardware) {
            const bool low = !m_line.clearToSend();
            if (low != ctsLow) {
                ctsLow = low;
                note(low ? TransferLog::Kind::CtsDown : TransferLog::Kind::CtsUp, sent, t);
                if (!low) {
                    paceOrigin = t;
                    paceBase = sent;
                }
            }
        }
        const bool held = xoff || ctsLow;
        if (held) {
            if (heldSince < 0)
                heldSince = t;
            if (m_profile.sendTimeoutS > 0 && t - heldSince > m_profile.sendTimeoutS) {
                note(TransferLog::Kind::Error, sent, t,
                     QStringLiteral("the machine did not take more within %1 s (%2)")
                         .arg(m_profile.sendTimeoutS)
                         .arg(xoff ? QStringLiteral("no XON after XOFF")
                                   : QStringLiteral("CTS stayed off")));
                return finish(Outcome::TimedOut);
            }
            report(sent, true, false);
            // CTS does not arrive as a byte that would wake the read, so a held line is looked at
            // every 2 ms.
            waitUs = 2000;
            continue;
        }
        heldSince = -1;
        // The read may return early when bytes come, so the remaining delay is worked out again on
        // every pass.
        if (t < delayUntil) {
            waitUs = std::max<qint64>(1000, qint64(std::ceil((delayUntil - t) * 1e6)));
            continue;
        }
        // At 960 characters per second with a limit of 16, 100 bytes sent after 0.1 s leave 96 +
        // 16 - 100 = 12 by pace; with 10 bytes pending the queue allows 6, so 6 go.
        const qint64 byPace = paceBase + qint64((t - paceOrigin) * rate) + limit - sent;
        const qint64 byQueue = limit - m_line.pendingOutput();
        qint64 chunk = std::min({byPace, byQueue, total - sent});
        // The chunk is cut at the block end so that sent lands exactly on it; the check after the
        // write compares for equality and would otherwise miss the delay.
        if (m_profile.blockDelayMs > 0) {
            while (nextBlock < framing.blockEnds.size() && framing.blockEnds[nextBlock] <= sent)
                ++nextBlock;
            if (nextBlock < framing.blockEnds.size())
                chunk = std::min(chunk, framing.blockEnds[nextBlock] - sent);
        }
        // The wait is the time of up to four characters, held between 50 and 1000 microseconds:
        // 347 at 11520 characters per second, 1000 at 960.
        if (chunk <= 0) {
            // Until the line has taken a few more bytes.
            waitUs = std::clamp<qint64>(qint64(std::min<qint64>(limit, 4) * 1e6 / rate), 50, 1000);
            continue;
        }
        const qint64 n = m_line.write(bytes.constData() + sent, chunk);
        if (n < 0) {
            note(TransferLog::Kind::Error, sent, now(), m_line.errorString());
            return finish(Outcome::Failed);
        }
        // The line may take less than the chunk; the rest is offered again on a later pass.
        sent += n;
        if (m_profile.blockDelayMs > 0 && nextBlock < framing.blockEnds.size() &&
            framing.blockEnds[nextBlock] == sent) {
            delayUntil = now() + m_profile.blockDelayMs / 1000.0;
            // The delay is a pause of the line, not time the pace may catch up on.
            paceOrigin = delayUntil;
            paceBase = sent;
        }
        waitUs = 0;
        report(sent, false, false);
    }
    // Let what the system holds reach the line before the port is closed.
    const double drainBy = now() + double(limit) / rate + 2.0;
    // The deadline keeps a queue that does not empty from blocking the end: a limit of 16 at 960
    // characters per second gives about 2.02 s.
    while (m_line.pendingOutput() > 0 && now() < drainBy) {
        const QByteArray in = m_line.read(2);
        hear(in, now());
    }
    note(TransferLog::Kind::Finished, sent, now());
    return finish(Outcome::Sent);
}
