/*
 * Checks the two tidying passes over a tape, removal of empty lines and upper-casing, by applying
 * the edits each returns to the tape it was given. A row whose two columns are equal asserts that
 * the pass leaves that text alone.
 */
#include "tape/TapeTidy.h"

#include <QTest>

class tst_TapeTidy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyLines_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("LF") << QByteArray("\nX1\n\n \t\nX2\n") << QByteArray("X1\nX2\n");
        QTest::newRow("CR LF") << QByteArray("X1\r\n\r\nX2\r\n") << QByteArray("X1\r\nX2\r\n");
        // The two CRs that follow the LF enclose no text, so both go and X1 keeps its LF.
        QTest::newRow("LF CR CR") << QByteArray("X1\n\r\rX2\n") << QByteArray("X1\nX2\n");
        // The two blanks count as a line of their own although no line end follows; the LF before
        // them belongs to X1 and stays.
        QTest::newRow("a blank last line without an end")
            << QByteArray("X1\n  ") << QByteArray("X1\n");
        QTest::newRow("the end of the file stays") << QByteArray("X1\n") << QByteArray("X1\n");
    }
    void emptyLines() {
        QFETCH(QByteArray, tape);
        QFETCH(QByteArray, expected);
        QCOMPARE(TapeTidy::removeEmptyLines(tape).appliedTo(tape), expected);
    }

    void upperCase_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("words, not comments") << QByteArray("n10 g0 x1 (drill d6) ;keep\n")
                                             << QByteArray("N10 G0 X1 (drill d6) ;keep\n");
        // Unlike the blanks, the letters of a macro statement are changed: keywords, comparisons
        // and function names alike.
        QTest::newRow("macro words and functions") << QByteArray("if[#1gt0]goto20\n#2=sin[#1]\n")
                                                   << QByteArray("IF[#1GT0]GOTO20\n#2=SIN[#1]\n");
        QTest::newRow("leader and program name kept")
            << QByteArray("%title\n<part_a>\n") << QByteArray("%title\n<part_a>\n");
    }
    void upperCase() {
        QFETCH(QByteArray, tape);
        QFETCH(QByteArray, expected);
        QCOMPARE(TapeTidy::upperCase(tape).appliedTo(tape), expected);
    }
};

QTEST_GUILESS_MAIN(tst_TapeTidy)
#include "tst_TapeTidy.moc"
