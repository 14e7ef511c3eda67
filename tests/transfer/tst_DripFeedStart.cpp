#include "transfer/DripFeedStart.h"

#include <QTest>

namespace {

const QByteArray kTape = "%\r\n"
                         "O1000(BRACKET)\r\n"
                         "N10 G21 G17 G90 G54\r\n"
                         "N20 T2 M6 (DRILL 6.8)\r\n"
                         "N30 S1200 M3\r\n"
                         "N40 M8\r\n"
                         "N50 G0 X10. Y20. Z5.\r\n"
                         "/N60 G1 Z-2. F150.\r\n"
                         "N70 X30.\r\n"
                         "N80 M30\r\n"
                         "%\r\n";

} // namespace

class tst_DripFeedStart : public QObject {
    Q_OBJECT
private slots:
    void resolve_data();
    void resolve();
    void restartSendsTheStateFirst();
    void startOfTheCaretsBlock();
};

void tst_DripFeedStart::resolve_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("line"); // -1: refused
    QTest::newRow("N form") << "N70" << 8;
    QTest::newRow("a bare number is a block") << "30" << 4;
    QTest::newRow("after the block-delete slash") << "n60" << 7;
    QTest::newRow("a line, counted from 1") << "L3" << 2;
    QTest::newRow("line in words") << "line 11" << 10;
    QTest::newRow("no such block") << "N65" << -1;
    QTest::newRow("past the last line") << "L12" << -1;
    QTest::newRow("neither") << "X10" << -1;
}

void tst_DripFeedStart::resolve() {
    QFETCH(QString, where);
    QFETCH(int, line);
    // No row expects -7, so a resolve() that returns true without setting found fails the
    // comparison below.
    int found = -7;
    QString error;
    QCOMPARE(DripFeedStart::resolve(kTape, where, TapeMachine{}, found, error), line >= 0);
    if (line >= 0)
        QCOMPARE(found, line);
    else
        QVERIFY(!error.isEmpty());
}

void tst_DripFeedStart::restartSendsTheStateFirst() {
    // At N70 the program is in mm, XY plane, absolute, G54; tool 2 in; spindle at 1200
    // clockwise; coolant on; feed 150 mm/min; the tool at X10 Y20 Z-2 after N60, having been
    // as high as Z5; linear motion in force.
    const QByteArray text = DripFeedStart::restartText(kTape, 8, TapeMachine{});
    // Z goes to 5, the highest so far, before X and Y move, and down to -2 only after them. The
    // bare G1 is needed because N70 names no motion of its own and would otherwise run as the G0
    // before it.
    QCOMPARE(text, QByteArray("G21\nG17\nG90\nG54\nT2 M6\nS1200 M3\nM8\nG94 F150.\n"
                              "G0 Z5.\nG0 X10. Y20.\nG0 Z-2.\nG1\n"
                              "N70 X30.\r\nN80 M30\r\n%\r\n"));
}

void tst_DripFeedStart::startOfTheCaretsBlock() {
    QCOMPARE(DripFeedStart::startOf("N70 X30.", 8, TapeMachine{}), QStringLiteral("N70"));
    QCOMPARE(DripFeedStart::startOf("/N60 G1 Z-2.", 7, TapeMachine{}), QStringLiteral("N60"));
    // A block without an N word is named by its line instead: index 1 gives L2.
    QCOMPARE(DripFeedStart::startOf("O1000(BRACKET)", 1, TapeMachine{}), QStringLiteral("L2"));
    QCOMPARE(DripFeedStart::startOf("%", 0, TapeMachine{}), QString());
}

QTEST_GUILESS_MAIN(tst_DripFeedStart)
#include "tst_DripFeedStart.moc"
