/*
 * Runs tapes through insertBlanks and removeBlanks and compares the text once the edits are
 * applied. Both give back edits, not a new tape, so these have to be applied to the same bytes
 * they were worked out from. One table serves both directions, chosen by its insert column.
 */
#include "tape/TapeSpacing.h"

#include <QTest>

class tst_TapeSpacing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blanks_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("words apart") << QByteArray("N10G01X-1.5Y2.F100\r\n") << true
                                     << QByteArray("N10 G01 X-1.5 Y2. F100\r\n");
        QTest::newRow("words already apart stay")
            << QByteArray("N10 G0 X1\n") << true << QByteArray("N10 G0 X1\n");
        QTest::newRow("a comment apart, its inside left")
            << QByteArray("T1M6(DRILL D6X20)\n") << true << QByteArray("T1 M6 (DRILL D6X20)\n");
        // The break falls after the closing bracket, before Y; nothing inside [#101*2] or between
        // Y and #5 is split.
        QTest::newRow("an expression stays whole")
            << QByteArray("G1X[#101*2]Y#5\n") << true << QByteArray("G1 X[#101*2] Y#5\n");
        // Splitting at each letter would tear IF and GOTO apart, so the line must come back byte
        // for byte.
        QTest::newRow("a macro statement is left")
            << QByteArray("IF[#1GT0]GOTO20\n") << true << QByteArray("IF[#1GT0]GOTO20\n");
        QTest::newRow("the slash stays on its block")
            << QByteArray("/N10X1\n") << true << QByteArray("/N10 X1\n");
        // A double blank and a tab go as a single blank does; the one inside (A B) is text and
        // stays.
        QTest::newRow("blanks taken out") << QByteArray("N10 G01  X-1.5\tY2. (A B)\n") << false
                                          << QByteArray("N10G01X-1.5Y2.(A B)\n");
        QTest::newRow("leading and trailing blanks stay")
            << QByteArray("  G0 X1  \n") << false << QByteArray("  G0X1  \n");
        QTest::newRow("a macro statement's blanks stay")
            << QByteArray("IF [#1 GT 0] GOTO 20\n#1 = 2\n") << false
            << QByteArray("IF [#1 GT 0] GOTO 20\n#1 = 2\n");
        // The blank before the semicolon goes, the one after it belongs to the comment.
        QTest::newRow("a semicolon comment is left")
            << QByteArray("G0 X1 ;A B\n") << false << QByteArray("G0X1;A B\n");
    }
    void blanks() {
        QFETCH(QByteArray, tape);
        QFETCH(bool, insert);
        QFETCH(QByteArray, expected);
        const ByteEdits e =
            insert ? TapeSpacing::insertBlanks(tape) : TapeSpacing::removeBlanks(tape);
        QCOMPARE(e.appliedTo(tape), expected);
    }

    void onlyTheRange() {
        const QByteArray tape("G0X1\nG0X2\nG0X3\n");
        // Lines count from 0 and both ends of the range are included, so {1, 1} is the second line
        // alone.
        QCOMPARE(TapeSpacing::insertBlanks(tape, {1, 1}).appliedTo(tape),
                 QByteArray("G0X1\nG0 X2\nG0X3\n"));
    }
};

QTEST_GUILESS_MAIN(tst_TapeSpacing)
#include "tst_TapeSpacing.moc"
