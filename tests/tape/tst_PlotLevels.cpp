#include "tape/MovePick.h"
#include "tape/PlotLevels.h"

#include <QTest>

#include <set>
#include <tuple>

namespace {

using P = MoveList::Point;

/// A tool that goes back and forth along the same 100 mm line a thousand times, then
/// rapids away: at every level the line is one stretch of cells, kept once.
MoveList zigzag() {
    MoveList m;
    for (int i = 0; i < 1000; ++i)
        m.addLine(MoveKind::Feed, {i % 2 ? 0.0 : 100.0, 0, 0}, 500, i, 1);
    m.addLine(MoveKind::Rapid, {100, 100, 0}, 0, 1000, 1);
    return m;
}

} // namespace

class tst_PlotLevels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPathTravelledOftenIsKeptOnce() {
        const MoveList m = zigzag();
        PlotLevels levels;
        QVERIFY(levels.build(m, PlotView::XY));
        QCOMPARE(levels.levelCount(), PlotLevels::FinestBits - PlotLevels::CoarsestBits + 1);
        for (int k = 0; k < levels.levelCount(); ++k) {
            const PlotLevels::Level& l = levels.level(k);
            // The extent is 100 x 100: the line crosses 2^bits cells at most, each once.
            QVERIFY(int(l.feeds.size()) <= (1 << (PlotLevels::CoarsestBits + k)));
            std::set<std::tuple<int, int, int, int>> seen;
            for (const auto& s : l.feeds)
                QVERIFY(
                    seen.insert({std::min(s.ax, s.bx), s.ay, std::max(s.ax, s.bx), s.by}).second);
            // Every feed segment comes from the first pass, the rapid from the last move.
            for (const auto& s : l.feeds)
                QVERIFY(s.first == 0);
            QVERIFY(!l.rapids.empty());
            QCOMPARE(l.rapids.front().first, 1000);
        }
    }

    void segmentsKeepTheOrderOfTheirFirstMove() {
        // A staircase: every move goes somewhere new, so the moves before one are a prefix.
        MoveList m;
        for (int i = 0; i < 200; ++i)
            m.addLine(MoveKind::Feed, {double(i + 1), double(i % 2 ? i + 1 : i), 0}, 100, i, 1);
        PlotLevels levels;
        QVERIFY(levels.build(m, PlotView::XY));
        const PlotLevels::Level& finest = levels.level(levels.levelCount() - 1);
        for (std::size_t k = 1; k < finest.feeds.size(); ++k)
            QVERIFY(finest.feeds[k - 1].first <= finest.feeds[k].first);
        const int before = PlotLevels::countBefore(finest.feeds, 100);
        QVERIFY(before > 0 && before < int(finest.feeds.size()));
        QVERIFY(finest.feeds[std::size_t(before - 1)].first < 100);
        QVERIFY(finest.feeds[std::size_t(before)].first >= 100);
    }

    void theLevelForAPixelIsTheCoarsestNoWiderThanIt() {
        const MoveList m = zigzag();
        PlotLevels levels;
        QVERIFY(levels.build(m, PlotView::XY));
        const double coarsest = levels.level(0).cell;
        const double finest = levels.level(levels.levelCount() - 1).cell;
        QCOMPARE(levels.levelFor(coarsest * 10), &levels.level(0));
        QCOMPARE(levels.levelFor(coarsest * 0.99), &levels.level(1));
        QCOMPARE(levels.levelFor(finest), &levels.level(levels.levelCount() - 1));
        QVERIFY(levels.levelFor(finest * 0.99) == nullptr);
        QVERIFY(std::abs(coarsest * (1 << PlotLevels::CoarsestBits) - 100) < 1e-3);
    }

    void levelsNoCheaperThanTheMovesAreDropped() {
        // A staircase of a thousand steps never passes the same place twice: the finer grids
        // keep about a segment a move and are dropped, the coarse ones merge the steps.
        MoveList m;
        for (int i = 0; i < 1000; ++i)
            m.addLine(MoveKind::Feed, {double(i + 1), double(i % 2 ? i + 1 : i), 0}, 100, i, 1);
        PlotLevels levels;
        QVERIFY(levels.build(m, PlotView::XY));
        QVERIFY(levels.levelCount() >= 1);
        QVERIFY(levels.levelCount() < PlotLevels::FinestBits - PlotLevels::CoarsestBits + 1);
        const PlotLevels::Level& finest = levels.level(levels.levelCount() - 1);
        QVERIFY(finest.feeds.size() <= 500 || levels.levelCount() == 1);
    }

    void theExtentTakesAnArcsBulge_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QRectF>("extent");
        QTest::newRow("xy") << int(PlotView::XY) << QRectF(-10, 0, 20, 10);
        QTest::newRow("xz") << int(PlotView::XZ) << QRectF(-10, -5, 20, 5);
        QTest::newRow("yz") << int(PlotView::YZ) << QRectF(0, -5, 10, 5);
    }
    void theExtentTakesAnArcsBulge() {
        // A half circle over +Y from (10, 0) to (-10, 0), counter-clockwise, Z falling to -5.
        QFETCH(int, view);
        QFETCH(QRectF, extent);
        MoveList m;
        m.start = {10, 0, 0};
        m.addArc(MoveKind::ArcCcw, {-10, 0, -5}, {0, 0, 0}, ArcPlane::XY, 100, 0, 1);
        PlotLevels levels;
        QVERIFY(levels.build(m, PlotView(view)));
        const QRectF e = levels.extent();
        QVERIFY2(std::abs(e.left() - extent.left()) < 0.01 &&
                     std::abs(e.right() - extent.right()) < 0.01 &&
                     std::abs(e.top() - extent.top()) < 0.01 &&
                     std::abs(e.bottom() - extent.bottom()) < 0.01,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(e.left())
                                .arg(e.top())
                                .arg(e.right())
                                .arg(e.bottom())));
    }

    void aStopLeavesNothing() {
        const MoveList m = zigzag();
        std::atomic<bool> stop = true;
        PlotLevels levels;
        QVERIFY(!levels.build(m, PlotView::XY, &stop));
        QCOMPARE(levels.levelCount(), 0);
    }

    void aPickFindsTheMoveUnderThePoint_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("move");
        // 0: feed (0,0)->(10,0); 1: arc ccw about (10,10) from (10,0) to (20,10) bulging to
        // the lower right; 2: rapid to (20, 30).
        QTest::newRow("on-the-feed") << QPointF(5, 0.1) << 0;
        QTest::newRow("on-the-arcs-bulge") << QPointF(17.07, 2.93) << 1;
        QTest::newRow("inside-the-arc-not-on-it") << QPointF(14, 6) << -1;
        QTest::newRow("on-the-rapid") << QPointF(20.1, 20) << 2;
        QTest::newRow("far-away") << QPointF(-30, -30) << -1;
    }
    void aPickFindsTheMoveUnderThePoint() {
        QFETCH(QPointF, at);
        QFETCH(int, move);
        MoveList m;
        m.addLine(MoveKind::Feed, {10, 0, 0}, 100, 3, 1);
        m.addArc(MoveKind::ArcCcw, {20, 10, 0}, {10, 10, 0}, ArcPlane::XY, 100, 4, 1);
        m.addLine(MoveKind::Rapid, {20, 30, 0}, 0, 5, 1);
        QCOMPARE(MovePick::nearest(m, PlotView::XY, at, 0.5), move);
        // The same with the chunks' bounds to skip by.
        PlotLevels levels;
        QVERIFY(levels.build(m, PlotView::XY));
        QCOMPARE(MovePick::nearest(m, PlotView::XY, at, 0.5, &levels.moveChunks()), move);
    }
};

QTEST_GUILESS_MAIN(tst_PlotLevels)
#include "tst_PlotLevels.moc"
