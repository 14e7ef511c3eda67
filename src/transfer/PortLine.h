#pragma once

#include "transfer/SerialLine.h"

#include <memory>

class QSerialPort;

/// A serial line over a real port (a device such as /dev/ttyUSB0 or COM3). The flow control
/// the driver would do is left off: XON/XOFF and CTS are watched by the sender itself, since
/// drivers of USB adapters are known to keep sending after an XOFF.
class PortLine : public SerialLine {
public:
    PortLine();
    ~PortLine() override;

    bool open(const TransferProfile& profile) override;
    void close() override;
    qint64 write(const char* data, qint64 size) override;
    qint64 pendingOutput() override;
    QByteArray read(int ms) override;
    void setRequestToSend(bool on) override;
    bool clearToSend() override;
    void setDataTerminalReady(bool on) override;
    bool dataSetReady() override;
    QString errorString() const override { return m_error; }

private:
    std::unique_ptr<QSerialPort> m_port;
    QString m_error;
};
