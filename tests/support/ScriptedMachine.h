#pragma once

#include "transfer/SerialLine.h"

#include <QElapsedTimer>

#include <algorithm>
#include <deque>
#include <vector>

/// A machine at the far end of a line that exists only in the test: what the sender writes
/// waits in a system queue, goes onto the line at the line's own rate into the control's
/// buffer, which the control empties at a rate of its own; at its thresholds the control says
/// XOFF and XON, or drops and raises CTS. Time is the real clock, so the sender's pacing is
/// measured as it runs. It records what arrived and, for each XOFF, the bytes that arrived
/// after it.
class ScriptedMachine : public SerialLine {
public:
    struct Setup {
        double lineRate = 11520;   ///< characters a second on the line
        double controlRate = 4000; ///< characters a second the control takes from its buffer
        int high = 200;            ///< XOFF (or CTS off) at this many bytes in the buffer
        int low = 50;              ///< XON (or CTS on) at this many
        bool useCts = false;       ///< signal with CTS instead of XON/XOFF
        bool sendXonFirst = false; ///< say XON once the line opens
        bool neverXon = false;     ///< after the first XOFF, stay silent
    };

    explicit ScriptedMachine(Setup setup) : m_setup(setup) { m_clock.start(); }

    bool open(const TransferProfile&) override {
        m_open = true;
        if (m_setup.sendXonFirst)
            m_toHost.push_back(0x11);
        return true;
    }
    void close() override { m_open = false; }
    qint64 write(const char* data, qint64 size) override {
        advance();
        m_queue.insert(m_queue.end(), data, data + size);
        m_written += size;
        m_maxQueued = std::max<qint64>(m_maxQueued, qint64(m_queue.size()));
        return size;
    }
    qint64 pendingOutput() override {
        advance();
        return qint64(m_queue.size());
    }
    QByteArray read(int ms) override {
        advance();
        if (m_toHost.empty() && ms > 0) {
            QElapsedTimer wait;
            wait.start();
            while (m_toHost.empty() && wait.elapsed() < ms) {
                advance();
            }
        }
        QByteArray out(m_toHost.data(), qsizetype(m_toHost.size()));
        m_toHost.clear();
        m_xoffsRead += int(out.count(char(0x13)));
        return out;
    }
    void setRequestToSend(bool) override {}
    bool clearToSend() override {
        advance();
        return !m_ctsLow;
    }
    void setDataTerminalReady(bool) override {}
    bool dataSetReady() override { return true; }
    QString errorString() const override { return {}; }

    /// Lets the simulation run on until the line and the buffer are empty or ms pass.
    void drain(int ms) {
        QElapsedTimer wait;
        wait.start();
        while ((!m_queue.empty() || m_buffer > 0) && wait.elapsed() < ms)
            advance();
    }

    const QByteArray& arrived() const { return m_arrived; }
    /// For each XOFF (or CTS drop): the bytes that reached the control after it.
    const std::vector<qint64>& bytesAfterStop() const { return m_afterStop; }
    int stops() const { return int(m_afterStop.size()); }
    /// The XOFFs the host has read. A stop made after the host's last read (while the line
    /// drains once the send is over) is among stops() but not here.
    int xoffsRead() const { return m_xoffsRead; }
    qint64 maxQueued() const { return m_maxQueued; }

private:
    void advance() {
        const double t = double(m_clock.nsecsElapsed()) / 1e9;
        const double dt = t - m_last;
        m_last = t;
        // The control takes from its buffer.
        m_controlCredit += dt * m_setup.controlRate;
        const qint64 taken = std::min<qint64>(qint64(m_controlCredit), m_buffer);
        m_buffer -= taken;
        m_controlCredit -= double(taken);
        if (m_buffer == 0)
            m_controlCredit = std::min(m_controlCredit, 1.0);
        // The line carries what waits in the queue.
        m_lineCredit += dt * m_setup.lineRate;
        if (m_queue.empty())
            m_lineCredit = std::min(m_lineCredit, 1.0);
        while (m_lineCredit >= 1.0 && !m_queue.empty()) {
            m_arrived += m_queue.front();
            m_queue.pop_front();
            ++m_buffer;
            m_lineCredit -= 1.0;
            if (m_stopped)
                ++m_afterStop.back();
        }
        if (!m_stopped && m_buffer >= m_setup.high) {
            m_stopped = true;
            m_afterStop.push_back(0);
            if (m_setup.useCts)
                m_ctsLow = true;
            else
                m_toHost.push_back(0x13);
        } else if (m_stopped && m_buffer <= m_setup.low && !m_setup.neverXon) {
            m_stopped = false;
            if (m_setup.useCts)
                m_ctsLow = false;
            else
                m_toHost.push_back(0x11);
        }
    }

    Setup m_setup;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_lineCredit = 0;
    double m_controlCredit = 0;
    std::deque<char> m_queue;
    std::vector<char> m_toHost;
    qint64 m_buffer = 0;
    qint64 m_written = 0;
    qint64 m_maxQueued = 0;
    QByteArray m_arrived;
    std::vector<qint64> m_afterStop;
    int m_xoffsRead = 0;
    bool m_stopped = false;
    bool m_ctsLow = false;
    bool m_open = false;
};
