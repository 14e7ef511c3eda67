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
