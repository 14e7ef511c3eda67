/*
 * Checks which lines are styled when a request reaches far beyond the lines on the screen. A near
 * request is styled whole. For a far one the plan holds the requested lines that are shown and the
 * last 200 before the request's end, and it sets markBack.
 */
#include "colouring/StylePlan.h"

#include <QtTest>

using Span = StylePlan::Span;
// A type used in addColumn and QFETCH has to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::vector<Span>)

class tst_StylePlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lines asked for, lines on the screen, and what is styled.
    void stylesWhatIsShownOfAFarRequest_data() {
        QTest::addColumn<long>("firstLine");
        QTest::addColumn<long>("lastLine");
        QTest::addColumn<long>("firstShown");
        QTest::addColumn<long>("lastShown");
        QTest::addColumn<std::vector<Span>>("spans");
        QTest::addColumn<bool>("markBack");
        // The L suffixes are needed: the columns are long, and QtTest wants values of exactly the
        // column's type.
        QTest::newRow("a near request, in order")
            << 0L << 60L << 20L << 60L << std::vector<Span>{{0, 60}} << false;
        // The shown lines lie within the last 200, so one span covers both. It stops at 3000000,
        // the request's end, though the screen goes on to 3000001.
        QTest::newRow("Ctrl+End: the end on the screen")
            << 0L << 3000000L << 2999950L << 3000001L << std::vector<Span>{{2999800, 3000000}}
            << true;
        QTest::newRow("Go to Line: the screen and the lines before the end asked for")
            << 0L << 3000000L << 1500000L << 1500050L
            << std::vector<Span>{{1500000, 1500050}, {2999800, 3000000}} << true;
        QTest::newRow("nothing asked for is on the screen")
            << 5000L << 900000L << 0L << 50L << std::vector<Span>{{899800, 900000}} << true;
        // The screen ends at 2999805, past the 2999800 where the last 200 lines start, so the two
        // spans are joined into one and no line is listed twice.
        QTest::newRow("the screen runs into the lines before the end")
            << 0L << 3000000L << 2999700L << 2999805L << std::vector<Span>{{2999700, 3000000}}
            << true;
    }
    void stylesWhatIsShownOfAFarRequest() {
        QFETCH(long, firstLine);
        QFETCH(long, lastLine);
        QFETCH(long, firstShown);
        QFETCH(long, lastShown);
        QFETCH(std::vector<Span>, spans);
        QFETCH(bool, markBack);
        const StylePlan plan = StylePlan::forRequest(firstLine, lastLine, firstShown, lastShown);
        QVERIFY(plan.spans == spans);
        QCOMPARE(plan.markBack, markBack);
    }
};

QTEST_GUILESS_MAIN(tst_StylePlan)
#include "tst_StylePlan.moc"
