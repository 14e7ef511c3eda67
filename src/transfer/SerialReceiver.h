#pragma once

#include "transfer/ReceiveCapture.h"
#include "transfer/TransferLog.h"
#include "transfer/TransferProfile.h"

#include <atomic>
#include <functional>

class SerialLine;

/// Takes a program from a line until its end trigger, a silence after data (the profile's
/// idle timeout), no data at all within the receive timeout, or a Stop. Whatever came is in
/// capture() however it ended.
class SerialReceiver {
public:
    enum class Outcome { Complete, Idle, NoData, Stopped, Failed };

    SerialReceiver(SerialLine& line, const TransferProfile& profile)
        : m_line(line), m_profile(profile), m_capture(profile) {}

    /// Called with the bytes received so far, at most every 50 ms and at the end.
    void setProgressHandler(std::function<void(qint64 bytes, double seconds)> handler) {
        m_onProgress = std::move(handler);
    }
    void setLogHandler(std::function<void(const TransferLog::Entry&)> handler) {
        m_onLog = std::move(handler);
    }

    Outcome receive(const std::atomic<bool>* stop = nullptr);
    const ReceiveCapture& capture() const { return m_capture; }
    const TransferLog& log() const { return m_log; }

private:
    void note(TransferLog::Kind kind, qint64 offset, double secs, const QString& text = {});

    SerialLine& m_line;
    TransferProfile m_profile;
    ReceiveCapture m_capture;
    TransferLog m_log;
    std::function<void(qint64, double)> m_onProgress;
    std::function<void(const TransferLog::Entry&)> m_onLog;
};
