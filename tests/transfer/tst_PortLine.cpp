/*
 * Runs PortLine with the real sender and receiver over a pair of pseudo-terminals joined by socat,
 * so bytes pass through the system's own serial layer. The test opens the far end itself: in the
 * sending test a FarControl reads it on a second thread and holds the line back with XOFF, in the
 * receiving test the bytes are written straight into it. Each of these tests makes its own PtyPair
 * and opens the near end through a TransferProfile.
 */
#include "support/FarControl.h"
#include "support/PtyPair.h"
#include "transfer/PortLine.h"
#include "transfer/ReceivedPrograms.h"
#include "transfer/SerialReceiver.h"
#include "transfer/SerialSender.h"
#include "transfer/TapeFraming.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <poll.h>
#include <thread>

namespace {} // namespace

class tst_PortLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void xoffStopsTheLineWithinTheBound_data();
    void xoffStopsTheLineWithinTheBound();
    void receivesWithAndWithoutTheEndTrigger_data();
    void receivesWithAndWithoutTheEndTrigger();
    void aPortThatIsNotThereIsTold();

private:
    bool m_haveSocat = false;
};

// This pair only probes for socat and is gone when the function returns. A QSKIP in initTestCase()
// makes Qt Test skip all the test functions of the class, including the one that needs no socat.
void tst_PortLine::initTestCase() {
    PtyPair pair;
    m_haveSocat = pair.ready();
    if (!m_haveSocat)
        QSKIP("socat is not installed (scripts/setup installs it)");
}

void tst_PortLine::xoffStopsTheLineWithinTheBound_data() {
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("controlRate");
    QTest::addColumn<bool>("bounded");
    // A megabyte fast, for the bytes to arrive whole; a slower line for the bound, where
    // the time the XOFF takes to come back carries few bytes.
    QTest::newRow("1 MB at 4 Mbaud") << 4000000 << (1 << 20) << 300000.0 << false;
    // The control's rate sets how long a row runs: 16384 bytes at 3000 a second take about 5.5 s,
    // and the 1048576 bytes above at 300000 a second about 3.5 s.
    QTest::newRow("16 KB at 38400 baud") << 38400 << (16 << 10) << 3000.0 << true;
}

void tst_PortLine::xoffStopsTheLineWithinTheBound() {
    QFETCH(int, baud);
    QFETCH(int, bytes);
    QFETCH(double, controlRate);
    QFETCH(bool, bounded);
    PtyPair pair;
    QVERIFY(pair.ready());
    TransferProfile p;
    p.port = pair.near();
    p.baud = baud;
    p.flow = TransferProfile::Flow::XonXoff;
    p.endOfBlock = TransferProfile::EndOfBlock::Lf;
    const TapeFraming framing = TapeFraming::frame(generatedTape(bytes), p);
    FarControl control;
    control.fd = pair.openFar();
    QVERIFY(control.fd >= 0);
    control.rate = controlRate; // slower than the line: the control has to hold it back
    control.high = 1024;
    control.low = 256;
    // The control gets its whole setup before the thread starts, since run() works on this same
    // object by reference.
    control.expected = framing.bytes.size();
    std::thread far([&] { control.run(); });
    PortLine line;
    QVERIFY2(line.open(p), qPrintable(line.errorString()));
    SerialSender sender(line, p);
    const SerialSender::Outcome outcome = sender.send(framing);
    // send() can return while bytes are still on their way through the pseudo-terminals and socat,
    // so the far end gets up to 5 s to collect the rest. If it does not, the size check below
    // fails.
    QElapsedTimer wait;
    wait.start();
    while (control.arrived.size() < framing.bytes.size() && wait.elapsed() < 5000)
        QThread::msleep(10);
    control.done = true;
    far.join();
    ::close(control.fd);
    QCOMPARE(outcome, SerialSender::Outcome::Sent);
    // Sizes come first, so lost bytes show up as two numbers; the contents are then compared as a
    // plain yes or no.
    QCOMPARE(control.arrived.size(), framing.bytes.size());
    QVERIFY(control.arrived == framing.bytes);
    QVERIFY2(control.afterXoff.size() >= 3, "the control never had to stop the line");
    qint64 worst = 0;
    for (qint64 n : control.afterXoff)
        worst = std::max(worst, n);
    // What the system held when the XOFF came, and what the line carried while the XOFF
    // came back through the pseudo-terminals and socat (a few milliseconds, more on a busy
    // machine). At 4 Mbaud that time alone carries thousands of bytes, so there the figure
    // is only reported.
    const qint64 bound = 2 * p.pendingLimit + qint64(p.charactersPerSecond() * 0.025);
    qInfo("%d XOFF, at most %lld bytes after one (bound %lld), %.0f bytes/s sent, line %.0f",
          int(control.afterXoff.size()), worst, bound, sender.log().bytes / sender.log().seconds,
          p.charactersPerSecond());
    if (bounded)
        QVERIFY2(worst <= bound, qPrintable(QString::number(worst)));
}

void tst_PortLine::receivesWithAndWithoutTheEndTrigger_data() {
    QTest::addColumn<QByteArray>("machineSends");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("kept");
    // The length is given because the data begins with a NUL, where a plain C string would end at
    // once. The leading NULs and whatever follows the closing % are not kept.
    QTest::newRow("whole") << QByteArray("\0\0%\nO2000\nG0X1\nM30\n%\n\0\0", 22)
                           << int(SerialReceiver::Outcome::Complete)
                           << QByteArray("%\nO2000\nG0X1\nM30\n%");
    // With no closing % the receive ends by silence, after the one second of idleTimeoutS, and
    // what came before it is still there.
    QTest::newRow("cut short: kept all the same")
        << QByteArray("%\nO2000\nG0X1\n") << int(SerialReceiver::Outcome::Idle)
        << QByteArray("%\nO2000\nG0X1\n");
}

void tst_PortLine::receivesWithAndWithoutTheEndTrigger() {
    QFETCH(QByteArray, machineSends);
    QFETCH(int, outcome);
    QFETCH(QByteArray, kept);
    PtyPair pair;
    QVERIFY(pair.ready());
    TransferProfile p;
    p.port = pair.near();
    p.baud = 9600;
    p.idleTimeoutS = 1;
    PortLine line;
    QVERIFY2(line.open(p), qPrintable(line.errorString()));
    const int far = pair.openFar();
    QVERIFY(far >= 0);
    // The port is open by now, and the whole message is written before receive() begins, so it
    // waits in the system's buffers. A short write fails here and not later as a puzzling capture.
    QCOMPARE(::write(far, machineSends.constData(), machineSends.size()),
             ssize_t(machineSends.size()));
    SerialReceiver receiver(line, p);
    QCOMPARE(int(receiver.receive()), outcome);
    QCOMPARE(receiver.capture().bytes(), kept);
    ::close(far);
}

void tst_PortLine::aPortThatIsNotThereIsTold() {
    TransferProfile p;
    p.port = QStringLiteral("/dev/no-such-serial-port");
    PortLine line;
    QVERIFY(!line.open(p));
    QVERIFY(!line.errorString().isEmpty());
}

QTEST_GUILESS_MAIN(tst_PortLine)
#include "tst_PortLine.moc"
