// Serial send over a pair of pseudo-terminals to a control that empties its buffer at the
// line's rate and says XOFF and XON at its thresholds: the bytes that reach the control after
// each XOFF, and the rate the send reaches against the set baud rate. Beside it, the peer: the
// same send left to the driver's pace (written as fast as the system takes it, as a sender
// that hands XON/XOFF to a USB adapter's driver does), on the same line in the same run.
// See bench/README-transfer.md.

#include "support/FarControl.h"
#include "support/PtyPair.h"
#include "transfer/PortLine.h"
#include "transfer/SerialSender.h"
#include "transfer/TapeFraming.h"

#include <QCoreApplication>

#include <cstdio>
#include <thread>

namespace {

struct Figures {
    int xoffs = 0;
    qint64 worst = 0;
    double meanAfter = 0;
    double rate = 0;
    bool whole = false;
};

/// Sends at the profile's pace to a control that takes `lineRate` characters a second.
Figures run(int baud, int pending, double lineRate, qint64 bytes) {
    PtyPair pair;
    TransferProfile p;
    p.port = pair.near();
    p.baud = baud;
    p.pendingLimit = pending;
    p.flow = TransferProfile::Flow::XonXoff;
    p.endOfBlock = TransferProfile::EndOfBlock::Lf;
    const TapeFraming framing = TapeFraming::frame(generatedTape(bytes), p);
    FarControl control;
    control.fd = pair.openFar();
    control.rate = lineRate;
    control.high = 256;
    control.low = 64;
    control.expected = framing.bytes.size();
    std::thread far([&] { control.run(); });
    PortLine line;
    Figures f;
    if (!line.open(p)) {
        control.done = true;
        far.join();
        return f;
    }
    SerialSender sender(line, p);
    sender.send(framing);
    for (int i = 0; i < 500 && control.arrived.size() < framing.bytes.size(); ++i)
        QThread::msleep(10);
    control.done = true;
    far.join();
    ::close(control.fd);
    f.xoffs = int(control.afterXoff.size());
    qint64 sum = 0;
    for (qint64 n : control.afterXoff) {
        f.worst = std::max(f.worst, n);
        sum += n;
    }
    f.meanAfter = f.xoffs ? double(sum) / f.xoffs : 0;
    f.rate = sender.log().seconds > 0 ? sender.log().bytes / sender.log().seconds : 0;
    f.whole = control.arrived == framing.bytes;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!PtyPair().ready()) {
        std::fprintf(stderr, "bench_transfer: socat is not installed\n");
        return 2;
    }
    std::printf("%-8s %-22s %6s %10s %10s %12s %12s %s\n", "baud", "sender", "XOFFs", "worst after",
                "mean after", "bytes/s", "line bytes/s", "whole");
    for (int baud : {9600, 38400, 115200}) {
        TransferProfile line;
        line.baud = baud;
        const double lineRate = line.charactersPerSecond();
        const qint64 bytes = qint64(lineRate * 3); // about three seconds of line time
        const Figures paced = run(baud, 16, lineRate * 0.8, bytes);
        // The peer: nothing holds the bytes back but the system's own buffers.
        const Figures unpaced = run(4000000, 4096, lineRate * 0.8, bytes);
        for (const auto& [name, f] :
             {std::pair{"paced, 16 pending", paced}, std::pair{"driver's pace", unpaced}})
            std::printf("%-8d %-22s %6d %10lld %10.1f %12.0f %12.0f %s\n", baud, name, f.xoffs,
                        f.worst, f.meanAfter, f.rate, lineRate, f.whole ? "yes" : "NO");
    }
    return 0;
}
