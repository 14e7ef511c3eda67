/*
 * Drives a QSerialPort by polling, without an event loop: the write, read and pending-output calls
 * each flush Qt's buffer themselves. open() applies a profile and must succeed before data can
 * flow. Failures in open(), write() and read() leave their text in m_error, which a later success
 * does not clear.
 */
#include "transfer/PortLine.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif

PortLine::PortLine() : m_port(std::make_unique<QSerialPort>()) {}

PortLine::~PortLine() {
    close();
}

bool PortLine::open(const TransferProfile& p) {
    m_port->setPortName(p.port);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_error = m_port->errorString();
        return false;
    }
    using P = TransferProfile;
    // The chain stops at the first setting the port rejects, so the error text below belongs to
    // that one.
    const bool set =
        m_port->setBaudRate(p.baud) && m_port->setDataBits(QSerialPort::DataBits(p.dataBits)) &&
        m_port->setParity(p.parity == P::Parity::Even    ? QSerialPort::EvenParity
                          : p.parity == P::Parity::Odd   ? QSerialPort::OddParity
                          : p.parity == P::Parity::Mark  ? QSerialPort::MarkParity
                          : p.parity == P::Parity::Space ? QSerialPort::SpaceParity
                                                         : QSerialPort::NoParity) &&
        m_port->setStopBits(p.stopBits == P::StopBits::Two          ? QSerialPort::TwoStop
                            : p.stopBits == P::StopBits::OneAndHalf ? QSerialPort::OneAndHalfStop
                                                                    : QSerialPort::OneStop) &&
        m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        // Taken before close(), because closing a QIODevice resets its error string.
        m_error = m_port->errorString();
        m_port->close();
        return false;
    }
    // DTR is raised for every profile, RTS only when the profile uses hardware flow. Setting RTS
    // by hand works because the driver's flow control was switched off above.
    m_port->setDataTerminalReady(true);
    if (p.hardwareFlow())
        m_port->setRequestToSend(true);
    return true;
}

void PortLine::close() {
    // The check lets the destructor follow an explicit close(); QSerialPort treats closing an
    // unopened port as an error.
    if (m_port->isOpen())
        m_port->close();
}

// The return value counts bytes accepted into Qt's buffer, not bytes already on the wire;
// pendingOutput() tells how many still wait.
qint64 PortLine::write(const char* data, qint64 size) {
    const qint64 n = m_port->write(data, size);
    if (n < 0)
        m_error = m_port->errorString();
    // Without an event loop the port writes only when asked.
    m_port->flush();
    return n;
}

// Adds up two queues: 4 bytes in Qt's buffer and 12 in the kernel's output queue give 16. Off
// Unix, or if the ioctl fails, only Qt's share is counted.
qint64 PortLine::pendingOutput() {
    m_port->flush();
    qint64 pending = m_port->bytesToWrite();
#ifdef Q_OS_UNIX
    int queued = 0;
    if (::ioctl(int(m_port->handle()), TIOCOUTQ, &queued) == 0)
        pending += queued;
#endif
    return pending;
}

QByteArray PortLine::read(int ms) {
    m_port->flush();
    // Waits only when nothing is buffered. An ms of 0 or less becomes a single poll, because
    // waitForReadyRead() takes a negative time as no limit.
    if (m_port->bytesAvailable() == 0 && ms > 0)
        m_port->waitForReadyRead(ms);
    else if (m_port->bytesAvailable() == 0)
        m_port->waitForReadyRead(0);
    QByteArray data = m_port->readAll();
    // A timeout is ordinary silence and is not recorded. Other errors are cleared once noted, so
    // that the next empty read does not report them again.
    if (data.isEmpty() && m_port->error() != QSerialPort::NoError &&
        m_port->error() != QSerialPort::TimeoutError) {
        m_error = m_port->errorString();
        m_port->clearError();
    }
    return data;
}

void PortLine::setRequestToSend(bool on) {
    m_port->setRequestToSend(on);
}

bool PortLine::clearToSend() {
    return m_port->pinoutSignals().testFlag(QSerialPort::ClearToSendSignal);
}

void PortLine::setDataTerminalReady(bool on) {
    m_port->setDataTerminalReady(on);
}

bool PortLine::dataSetReady() {
    return m_port->pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
}
