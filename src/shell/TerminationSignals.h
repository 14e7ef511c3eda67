#pragma once

#include <QObject>

class QSocketNotifier;

/// SIGTERM and SIGHUP, which the session or a user sends to end the program, turned into a
/// signal of the event loop: the handler only writes a byte to a pipe, the rest is done
/// where anything may be done. One object at a time; the old handlers come back with it.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    /// Whether the handlers are in place.
    bool installed() const { return m_notifier != nullptr; }

Q_SIGNALS:
    /// One of the signals came.
    void requested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
