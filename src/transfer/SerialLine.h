#pragma once

#include "transfer/TransferProfile.h"

#include <QByteArray>
#include <QString>

/// A serial line as the sender and the receiver use it: opened with a profile's line
/// settings, written without blocking, read with a wait. The modem lines are there for
/// RTS/CTS flow control. One implementation drives a real port; tests script another.
class SerialLine {
public:
    virtual ~SerialLine() = default;

    /// Opens the line; false with the reason in errorString().
    virtual bool open(const TransferProfile& profile) = 0;
    virtual void close() = 0;
    /// Hands bytes to the system without waiting; returns how many it took, -1 on an error.
    virtual qint64 write(const char* data, qint64 size) = 0;
    /// Bytes handed over and not yet on the line (ours and the system's), as far as known.
    virtual qint64 pendingOutput() = 0;
    /// Waits up to ms milliseconds for bytes to arrive (0: just looks); returns what came.
    virtual QByteArray read(int ms) = 0;
    virtual void setRequestToSend(bool on) = 0;
    virtual bool clearToSend() = 0;
    virtual void setDataTerminalReady(bool on) = 0;
    virtual bool dataSetReady() = 0;
    virtual QString errorString() const = 0;
};
