#pragma once

#include "transfer/TapeFraming.h"
#include "transfer/TransferLog.h"
#include "transfer/TransferProfile.h"

#include <atomic>
#include <functional>

class SerialLine;

/// Sends framed bytes down a line with the machine's flow control handled here, not by the
/// driver: the bytes go no faster than the line carries them (baud over the bits of a
/// character) and at most the profile's pending limit waits in the system, so that an XOFF
/// stops the line within a few bytes even through a USB adapter; RTS/CTS is read from the
/// line's modem lines before every write.
class SerialSender {
public:
    struct Progress {
        qint64 bytes = 0;
        qint64 total = 0;
        int blocks = 0;
        int totalBlocks = 0;
        double seconds = 0;
        bool held = false; ///< waiting for XON or CTS
    };
    enum class Outcome { Sent, Stopped, TimedOut, Failed };

    SerialSender(SerialLine& line, const TransferProfile& profile)
        : m_line(line), m_profile(profile) {}

    /// Called now and then with how far the send is (at most every 50 ms, and at the end).
    void setProgressHandler(std::function<void(const Progress&)> handler) {
        m_onProgress = std::move(handler);
    }
    /// Called for every entry the log takes, as it is taken.
    void setLogHandler(std::function<void(const TransferLog::Entry&)> handler) {
        m_onLog = std::move(handler);
    }

    /// Sends everything; stop is polled between writes.
    Outcome send(const TapeFraming& framing, const std::atomic<bool>* stop = nullptr);
    const TransferLog& log() const { return m_log; }

private:
    void note(TransferLog::Kind kind, qint64 offset, double secs, const QString& text = {});

    SerialLine& m_line;
    TransferProfile m_profile;
    TransferLog m_log;
    std::function<void(const Progress&)> m_onProgress;
    std::function<void(const TransferLog::Entry&)> m_onLog;
};
