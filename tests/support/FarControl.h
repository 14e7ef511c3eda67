#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <poll.h>
#include <unistd.h>
#include <vector>

/// A control on the far end of a real line: it reads what arrives into a buffer of its own,
/// empties the buffer at its own rate, and says XOFF and XON at its thresholds.
struct FarControl {
    int fd = -1;
    double rate = 100000; ///< bytes a second it takes from its buffer
    qint64 high = 2048, low = 512;
    QByteArray arrived;
    std::vector<qint64> afterXoff;
    std::atomic<bool> done{false};
    qint64 expected = 0;

    void run() {
        QElapsedTimer clock;
        clock.start();
        double last = 0, credit = 0;
        qint64 buffer = 0;
        bool stopped = false;
        char chunk[16]; // small reads: the control sees its buffer fill byte by byte
        while (!done && arrived.size() < expected) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1);
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                arrived.append(chunk, n);
                buffer += n;
                if (stopped)
                    afterXoff.back() += n;
            }
            const double t = clock.nsecsElapsed() / 1e9;
            credit += (t - last) * rate;
            last = t;
            const qint64 taken = std::min<qint64>(qint64(credit), buffer);
            buffer -= taken;
            credit -= double(taken);
            if (buffer == 0)
                credit = std::min(credit, 1.0);
            if (!stopped && buffer >= high) {
                stopped = true;
                afterXoff.push_back(0);
                const char xoff = 0x13;
                (void)::write(fd, &xoff, 1);
            } else if (stopped && buffer <= low) {
                stopped = false;
                const char xon = 0x11;
                (void)::write(fd, &xon, 1);
            }
        }
    }
};

/// Reads the far end until nothing more comes for quietMs.
inline QByteArray readFar(int fd, int quietMs) {
    QByteArray got;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, quietMs) <= 0)
            return got;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return got;
        got.append(buf, n);
    }
}

/// A tape of at least the given size: numbered G1 moves between a program number and M30.
inline QByteArray generatedTape(qint64 bytes) {
    QByteArray t = "%\nO1000\n";
    for (int i = 1; t.size() < bytes; ++i)
        t += "N" + QByteArray::number(i) + "G1X" + QByteArray::number(i % 500) + ".123Y" +
             QByteArray::number(i % 77) + ".5Z-1.F250.\n";
    return t + "M30\n%\n";
}
