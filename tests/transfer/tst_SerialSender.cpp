/*
 * Drives SerialSender against a ScriptedMachine, which stands in for both the line and the
 * control, so flow control, pacing, timeouts and stopping can be tested without a port. Each test
 * builds a TransferProfile and a Setup, frames a tape with TapeFraming, sends it, and then
 * compares the outcome with what the machine received and what the sender's log recorded. Speeds
 * are tuned per test so that one limit at a time decides the result.
 */
#include "support/ScriptedMachine.h"
#include "transfer/SerialSender.h"
#include "transfer/TapeFraming.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Block 1 is N10G1X1.25Y-1.5F300 and block 100 is N1000G1X3.25Y-7.5F300, as 100 leaves 3 over 97
// and 7 over 31. The N numbers never repeat, so a block lost, doubled or out of place changes the
// bytes that arrive.
QByteArray tape(int blocks) {
    QByteArray t = "%\r\nO1000(BRACKET)\r\n";
    for (int i = 1; i <= blocks; ++i)
        t += "N" + QByteArray::number(i * 10) + "G1X" + QByteArray::number(i % 97) + ".25Y-" +
             QByteArray::number(i % 31) + ".5F300\r\n";
    t += "M30\r\n%\r\n";
    return t;
}

// The text above has CR LF line ends, but the tests here send LF; what a test does not set keeps
// the profile's default.
TransferProfile profile(TransferProfile::Flow flow, int baud = 115200) {
    TransferProfile p;
    p.baud = baud;
    p.flow = flow;
    p.endOfBlock = TransferProfile::EndOfBlock::Lf;
    p.sendTimeoutS = 5;
    return p;
}

} // namespace

class tst_SerialSender : public QObject {
    Q_OBJECT
private slots:
    void flowControlStopsTheLineWithinTheBound_data();
    void flowControlStopsTheLineWithinTheBound();
    void neverFasterThanTheLine();
    void heldTooLongTimesOut_data();
    void heldTooLongTimesOut();
    void waitsForXonBeforeTheFirstByte();
    void stopEndsTheSend();
    void pausesAfterEachBlock();
};

void tst_SerialSender::flowControlStopsTheLineWithinTheBound_data() {
    QTest::addColumn<int>("flow");
    QTest::addColumn<int>("pending");
    QTest::newRow("XON/XOFF, 16 pending") << int(TransferProfile::Flow::XonXoff) << 16;
    QTest::newRow("XON/XOFF, 4 pending") << int(TransferProfile::Flow::XonXoff) << 4;
    QTest::newRow("RTS/CTS") << int(TransferProfile::Flow::RtsCts) << 16;
}

void tst_SerialSender::flowControlStopsTheLineWithinTheBound() {
    QFETCH(int, flow);
    QFETCH(int, pending);
    TransferProfile p = profile(TransferProfile::Flow(flow));
    p.pendingLimit = pending;
    ScriptedMachine::Setup setup;
    // At ten bits a character, 115200 baud is 11520 bytes a second, against the 1500 the control
    // works off.
    setup.lineRate = p.charactersPerSecond();
    // A control far slower than the line: its buffer fills even when the sender is held up
    // by a busy machine.
    setup.controlRate = 1500;
    setup.useCts = p.hardwareFlow();
    ScriptedMachine machine(setup);
    machine.open(p);
    const TapeFraming framing = TapeFraming::frame(tape(150), p);
    SerialSender sender(machine, p);
    QCOMPARE(sender.send(framing), SerialSender::Outcome::Sent);
    // Bytes may still be queued when send() returns; draining lets them arrive before the
    // comparison.
    machine.drain(2000);
    QCOMPARE(machine.arrived(), framing.bytes);
    QVERIFY2(machine.stops() >= 3, "the control never had to stop the line");
    // The sender keeps at most pending bytes queued, and twice that may still come after a stop:
    // 32 bytes for a limit of 16, 8 for a limit of 4.
    for (qint64 after : machine.bytesAfterStop())
        QVERIFY2(after <= 2 * pending, qPrintable(QString::number(after)));
    QVERIFY(machine.maxQueued() <= pending);
    const TransferLog& log = sender.log();
    QCOMPARE(log.bytes, framing.bytes.size());
    QCOMPARE(log.blocks, qint64(framing.blockEnds.size()));
    // XOFF characters exist only with software flow control. The log must count exactly those the
    // sender read.
    if (!p.hardwareFlow()) {
        QCOMPARE(log.xoffCount, machine.xoffsRead());
        QVERIFY(machine.xoffsRead() >= 3);
    }
}

void tst_SerialSender::neverFasterThanTheLine() {
    // 7 data bits, even parity, 2 stop bits: 11 bits a character, 872 characters a second.
    TransferProfile p = profile(TransferProfile::Flow::XonXoff, 9600);
    p.dataBits = 7;
    p.parity = TransferProfile::Parity::Even;
    p.stopBits = TransferProfile::StopBits::Two;
    QCOMPARE(p.bitsPerCharacter(), 11.0);
    ScriptedMachine::Setup setup;
    setup.lineRate = 1e6; // a driver that would take everything at once
    setup.controlRate = 1e6;
    // A mark of 2^30 bytes is never reached, so the control does not stop the line and only the
    // sender's own pacing slows it.
    setup.high = 1 << 30;
    ScriptedMachine machine(setup);
    const TapeFraming framing = TapeFraming::frame(tape(40), p);
    SerialSender sender(machine, p);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(sender.send(framing), SerialSender::Outcome::Sent);
    const double seconds = clock.nsecsElapsed() / 1e9;
    // The last pendingLimit bytes may still be queued when send() returns, so their time is not
    // asked for. The 40 blocks come to some 900 bytes, about a second of line time. Only a lower
    // limit is checked, so a busy machine cannot fail the test by being slow.
    const double lineTime = double(framing.bytes.size() - p.pendingLimit) / p.charactersPerSecond();
    QVERIFY2(seconds >= lineTime,
             qPrintable(QStringLiteral("%1 s for %2 s of line time").arg(seconds).arg(lineTime)));
    QCOMPARE(machine.arrived(), framing.bytes);
}

void tst_SerialSender::heldTooLongTimesOut_data() {
    QTest::addColumn<bool>("cts");
    QTest::newRow("no XON after XOFF") << false;
    QTest::newRow("CTS stays off") << true;
}

void tst_SerialSender::heldTooLongTimesOut() {
    QFETCH(bool, cts);
    TransferProfile p =
        profile(cts ? TransferProfile::Flow::RtsCts : TransferProfile::Flow::XonXoff);
    p.sendTimeoutS = 1;
    ScriptedMachine::Setup setup;
    setup.lineRate = p.charactersPerSecond();
    setup.useCts = cts;
    // Once stopped, the machine never lets the line go again, by XON or by CTS, so the one-second
    // timeout is the only way out of send().
    setup.neverXon = true;
    ScriptedMachine machine(setup);
    const TapeFraming framing = TapeFraming::frame(tape(200), p);
    SerialSender sender(machine, p);
    QCOMPARE(sender.send(framing), SerialSender::Outcome::TimedOut);
    QVERIFY(sender.log().bytes < framing.bytes.size());
    // The log must hold an error that names the time limit. It may sit anywhere among the entries,
    // so told stays true once one is found.
    bool told = false;
    for (const TransferLog::Entry& e : sender.log().entries)
        told =
            told || (e.kind == TransferLog::Kind::Error && e.text.contains(QLatin1String("1 s")));
    QVERIFY(told);
}

void tst_SerialSender::waitsForXonBeforeTheFirstByte() {
    TransferProfile p = profile(TransferProfile::Flow::XonXoff);
    p.waitForXon = true;
    p.sendTimeoutS = 1;
    const TapeFraming framing = TapeFraming::frame(tape(3), p);
    {
        // This machine sends no XON, so the send must time out with not one byte sent. The inner
        // scope lets the second half use the same names for a fresh machine and sender.
        ScriptedMachine::Setup setup;
        ScriptedMachine silent(setup);
        silent.open(p);
        SerialSender sender(silent, p);
        QCOMPARE(sender.send(framing), SerialSender::Outcome::TimedOut);
        QCOMPARE(silent.arrived(), QByteArray());
    }
    ScriptedMachine::Setup setup;
    setup.sendXonFirst = true;
    ScriptedMachine ready(setup);
    ready.open(p);
    SerialSender sender(ready, p);
    QCOMPARE(sender.send(framing), SerialSender::Outcome::Sent);
    ready.drain(1000);
    QCOMPARE(ready.arrived(), framing.bytes);
}

void tst_SerialSender::stopEndsTheSend() {
    TransferProfile p = profile(TransferProfile::Flow::None, 1200);
    ScriptedMachine::Setup setup;
    // At ten bits a character, 1200 baud is 120 bytes a second, so the tape of over 2200 bytes
    // would take about 19 s. That leaves plenty unsent when the stop comes.
    setup.lineRate = p.charactersPerSecond();
    setup.high = 1 << 30;
    ScriptedMachine machine(setup);
    std::atomic<bool> stop{false};
    SerialSender sender(machine, p);
    // The sender reports progress during send(), so the stop is raised from inside the send, after
    // more than 20 bytes. The handler has to be set before send() is called.
    sender.setProgressHandler([&](const SerialSender::Progress& progress) {
        if (progress.bytes > 20)
            stop = true;
    });
    const TapeFraming framing = TapeFraming::frame(tape(100), p);
    QCOMPARE(sender.send(framing, &stop), SerialSender::Outcome::Stopped);
    QVERIFY(sender.log().bytes < framing.bytes.size());
    QCOMPARE(sender.log().entries.back().kind, TransferLog::Kind::Stopped);
}

void tst_SerialSender::pausesAfterEachBlock() {
    TransferProfile p = profile(TransferProfile::Flow::None, 115200);
    p.blockDelayMs = 100;
    // Without the % lines the tape is just the four blocks. Their 20 bytes take about 2 ms at this
    // speed, so the time measured below comes from the pauses.
    p.leaderPercent = false;
    p.trailerPercent = false;
    ScriptedMachine::Setup setup;
    setup.lineRate = 1e6;
    setup.controlRate = 1e6;
    setup.high = 1 << 30;
    ScriptedMachine machine(setup);
    const TapeFraming framing = TapeFraming::frame("G0X1\nG0X2\nG0X3\nG0X4\n", p);
    SerialSender sender(machine, p);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(sender.send(framing), SerialSender::Outcome::Sent);
    // Three pauses between four blocks at the least; the last one's may go too.
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(machine.arrived(), QByteArray("G0X1\nG0X2\nG0X3\nG0X4\n"));
}

QTEST_GUILESS_MAIN(tst_SerialSender)
#include "tst_SerialSender.moc"
