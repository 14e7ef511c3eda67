/*
 * Checks turning tape lines into comments and back, in the semicolon and the parentheses form that
 * the dialect selects. The main test takes a tape out and in again and expects the very same
 * bytes; the others check lines that must stay as they are.
 */
#include "tape/TapeComments.h"

#include <QTest>

class tst_TapeComments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outAndBackIn_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<bool>("semicolonComment");
        QTest::addColumn<QByteArray>("commented");
        const QByteArray tape(
            "%\r\nN10 G0 X1 (CLEAR)\r\n\r\n  /N20 X2 ;NOTE\r\nG01(no close\r\n%\r\n");
        QTest::newRow("semicolon")
            << tape << true
            << QByteArray(
                   "%\r\n; N10 G0 X1 (CLEAR)\r\n\r\n;   /N20 X2 ;NOTE\r\n; G01(no close\r\n%\r\n");
        // Parentheses do not nest, so the block's own are written as angles, even an unpaired one:
        // G01(no close becomes (G01<no close).
        QTest::newRow("parentheses, the block's own written < >")
            << tape << false
            << QByteArray(
                   "%\r\n(N10 G0 X1 <CLEAR>)\r\n\r\n(  /N20 X2 ;NOTE)\r\n(G01<no close)\r\n%\r\n");
        QTest::newRow("a comment line")
            << QByteArray("(TOOL 1)\n") << false << QByteArray("(<TOOL 1>)\n");
    }
    void outAndBackIn() {
        QFETCH(QByteArray, tape);
        QFETCH(bool, semicolonComment);
        QFETCH(QByteArray, commented);
        const TapeDialect d{semicolonComment};
        const QByteArray out = TapeComments::commentOut(tape, {}, d).appliedTo(tape);
        QCOMPARE(out, commented);
        // The edits belong to the text they were worked out from, so they are applied to out, not
        // to tape.
        QCOMPARE(TapeComments::commentIn(out, {}, d).appliedTo(out), tape);
    }

    void aBlockWithAnglesStaysInParenthesesMode() {
        // These lines already hold an angle, which would come back as a parenthesis, so they are
        // left alone.
        const QByteArray tape("<PART1>\nG65 P9000 (A<B)\n");
        QCOMPARE(TapeComments::commentOut(tape, {}, TapeDialect{false}).appliedTo(tape), tape);
    }

    void commentInLeavesOtherLines() {
        // (A)(B) begins and ends like a commented line but is two comments, and ;no blank lacks
        // the blank that commentOut writes.
        const QByteArray tape("(A)(B)\nG0 X1\n;no blank\n");
        QCOMPARE(TapeComments::commentIn(tape, {}, TapeDialect{false}).appliedTo(tape), tape);
        QCOMPARE(TapeComments::commentIn(tape, {}, TapeDialect{true}).appliedTo(tape), tape);
    }
};

QTEST_GUILESS_MAIN(tst_TapeComments)
#include "tst_TapeComments.moc"
