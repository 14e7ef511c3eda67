/*
 * Checks how a line on one side maps to the other side, and which hunk lies at or after it, from a
 * fixed list of two hunks. Each row asks both questions for one line, in either direction.
 */
#include "compare/LineAlignment.h"

#include <QTest>

class tst_LineAlignment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Left: 0 1 [2 3] 4 5 (6) 7 8; right: 0 1 [2] 3 4 [5 6 7] 8 9: a changed block of two
    // lines against one, then three lines only the right has after left line 5.
    void linesStandBesideTheirCounterparts_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("fromLeft");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("hunk");
        QTest::newRow("common line before the first hunk") << 1 << true << 1 << 0;
        QTest::newRow("first line of a changed block") << 2 << true << 2 << 0;
        QTest::newRow("a line past the other part's end") << 3 << true << 2 << 0;
        QTest::newRow("common line after it") << 4 << true << 3 << 1;
        QTest::newRow("common line where an insertion follows") << 5 << true << 4 << 1;
        // Past both hunks the shift is (5 + 3) - (6 + 0) = 2, so 6 becomes 8. Hunk 2 is the list's
        // size: none follows.
        QTest::newRow("the line after the insertion") << 6 << true << 8 << 2;
        QTest::newRow("an inserted line: the left line after its place") << 6 << false << 6 << 1;
        QTest::newRow("right line of the changed block") << 2 << false << 2 << 0;
        QTest::newRow("past the last hunk") << 8 << true << 10 << 2;
        QTest::newRow("past the last hunk, from the right") << 9 << false << 7 << 2;
    }
    void linesStandBesideTheirCounterparts() {
        QFETCH(int, line);
        QFETCH(bool, fromLeft);
        QFETCH(int, other);
        QFETCH(int, hunk);
        // The alignment is given a pointer to this list, so the list is declared first and
        // outlives it.
        const std::vector<CompareHunk> hunks{{2, 2, 2, 1}, {6, 0, 5, 3}};
        const LineAlignment align(&hunks);
        QCOMPARE(align.counterpart(line, fromLeft), other);
        QCOMPARE(align.hunkAtOrAfter(line, fromLeft), hunk);
    }
};

QTEST_GUILESS_MAIN(tst_LineAlignment)
#include "tst_LineAlignment.moc"
