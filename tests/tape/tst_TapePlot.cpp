#include "tape/TapePlot.h"

#include <QTest>

namespace {

/// Passes of 200 rows of feeds back and forth over a 100 x 100 mm square, each pass over
/// the one before (so that the finest levels pay and are kept).
TapeRun rows(int moves) {
    TapeRun run;
    const int perRow = 50, rowCount = 200;
    for (int i = 0; i < moves; ++i) {
        const int row = i / perRow % rowCount, k = i % perRow;
        const double x = row % 2 ? 100 - k * 2.0 : k * 2.0;
        run.moves.addLine(MoveKind::Feed, {x, row * 100.0 / (rowCount - 1), 0}, 100, i, 1);
    }
    return run;
}

} // namespace

class tst_TapePlot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A large tape's first picture comes with levels no finer than a whole picture needs,
    // over the same moves as the whole plot that follows; a small tape has none.
    void aLargeTapeGetsAFirstPicture_data() {
        QTest::addColumn<int>("moves");
        QTest::addColumn<bool>("first");
        QTest::newRow("small") << 1000 << false;
        QTest::newRow("just below") << TapePlot::FirstPictureMoves - 1 << false;
        QTest::newRow("large") << TapePlot::FirstPictureMoves << true;
    }
    void aLargeTapeGetsAFirstPicture() {
        QFETCH(int, moves);
        QFETCH(bool, first);
        std::vector<std::shared_ptr<TapePlot>> firsts;
        const auto whole = TapePlot::build(rows(moves), nullptr, [&](std::shared_ptr<TapePlot> p) {
            firsts.push_back(std::move(p));
        });
        QVERIFY(whole && whole->complete);
        QCOMPARE(whole->run.moves.size(), moves);
        QCOMPARE(int(firsts.size()), first ? 1 : 0);
        if (!first)
            return;
        const TapePlot& f = *firsts.front();
        QVERIFY(!f.complete);
        QCOMPARE(&f.run, &whole->run);
        for (int v = 0; v < PlotProjection::ViewCount; ++v) {
            const PlotLevels& coarse = f.levelsOf(PlotView(v));
            const PlotLevels& fine = whole->levelsOf(PlotView(v));
            QCOMPARE(coarse.extent(), fine.extent());
            QVERIFY(coarse.levelCount() > 0);
            // 100 mm (the square's side, or more in a view that tilts it) in 2^10 cells.
            const double finest = coarse.level(coarse.levelCount() - 1).cell;
            QVERIFY2(finest >= 100.0 / 1024 && finest < 300.0 / 1024,
                     qPrintable(QString::number(finest)));
            QVERIFY(fine.level(fine.levelCount() - 1).cell < finest);
        }
    }

    // Stopped, nothing is handed out, not even a first picture.
    void aStopHandsOutNothing() {
        std::atomic<bool> stop{true};
        bool called = false;
        QVERIFY(!TapePlot::build(rows(TapePlot::FirstPictureMoves), &stop,
                                 [&](std::shared_ptr<TapePlot>) { called = true; }));
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(tst_TapePlot)
#include "tst_TapePlot.moc"
