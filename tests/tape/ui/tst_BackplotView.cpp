/*
 * Checks the backplot's drawing widget and the page around it with a small plot built by hand, so
 * no tape is interpreted. The tests set a caret line, click, drag or turn the wheel, then read
 * back the highlighted moves, the emitted lines, the grabbed pixels or the screen position of
 * known points. Points are put on the screen with the view's own toScreen, so the checks do not
 * depend on how the plot is fitted.
 */
#include "tape/ui/BackplotPage.h"
#include "tape/ui/BackplotView.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

namespace {

using P = MoveList::Point;

/// A small part drawn by hand: a rapid down to the work, a plunge, a feed along X, a
/// counter-clockwise half circle bulging to X70, a feed back, a retract and one drilled hole
/// of three moves, each on the line given. Passes more than one go over the same path again
/// (with lines 10 further on each time), so that its levels of detail are kept.
std::shared_ptr<const TapePlot> part(int passes = 1) {
    TapeRun run;
    // A reference into run, so the moves are added in place; it must not be used once run has been
    // moved into the plot at the end.
    MoveList& m = run.moves;
    // A move is given by its end, with its feed and its tape line; it starts where the move before
    // it ended.
    m.addLine(MoveKind::Rapid, {10, 0, 5}, 0, 1, 1);                                 // 0
    m.addLine(MoveKind::Feed, {10, 0, -1}, 100, 2, 1);                               // 1
    m.addLine(MoveKind::Feed, {50, 0, -1}, 100, 3, 1);                               // 2
    // From (50, 0) to (50, 40) about (50, 20) the radius is 20, so the counter-clockwise half
    // passes through (70, 20), the point the tests aim at.
    m.addArc(MoveKind::ArcCcw, {50, 40, -1}, {50, 20, -1}, ArcPlane::XY, 100, 4, 1); // 3
    m.addLine(MoveKind::Feed, {10, 40, -1}, 100, 5, 1);                              // 4
    m.addLine(MoveKind::Rapid, {10, 40, 5}, 0, 6, 1);                                // 5
    m.addLine(MoveKind::Rapid, {10, 40, 2}, 0, 7, 1);                                // 6
    m.addLine(MoveKind::Feed, {10, 40, -3}, 50, 7, 1);                               // 7
    m.addLine(MoveKind::Rapid, {10, 40, 5}, 0, 7, 1);                                // 8
    for (int pass = 1; pass < passes; ++pass)
        for (int i = 0; i < 9; ++i) {
            const int line = m.line(i) + 10 * pass;
            if (m.isArc(i))
                m.addArc(m.kind(i), m.to(i), m.centre(i), m.plane(i), 100, line, 1);
            else
                m.addLine(m.kind(i), m.to(i), m.feed(i), line, 1);
        }
    run.diagnostics.push_back({9, QStringLiteral("an arc without I, J, K or R")});
    run.tools.push_back({1, 0, QStringLiteral("(FACE MILL D10)")});
    // Only X is given a range; the summary is expected to show a dash for Y and Z.
    run.x = {10, 70, true};
    run.seconds = 75;
    return TapePlot::build(std::move(run));
}

/// True when a pixel within two of pos has the colour.
bool colourNear(const QImage& image, QPointF pos, const QColor& colour) {
    // The colour must match exactly, so pixels blended at a line's edge do not count. The five by
    // five search makes up for the rounding of pos to a whole pixel.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = pos.toPoint() + QPoint(dx, dy);
            // The bounds are tested first because a point near the edge of the view could put part
            // of the search outside the image.
            if (image.rect().contains(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

// These must equal the colours the view paints with; a change of its pens has to be made here too.
const QColor kHighlight(230, 0, 150);
const QColor kDoneFeed(20, 60, 190);
const QColor kFaintFeed(175, 190, 225);

} // namespace

// Needed for the column of points in the click test; P is just another name for this type.
Q_DECLARE_METATYPE(MoveList::Point)

class tst_BackplotView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCaretsLineChoosesTheHighlightedMoves_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<std::vector<int>>("moves");
        QTest::addColumn<int>("doneBefore");
        // The arc is move 3, and doneBefore is also 3: it counts the moves ahead of the
        // highlighted ones, 0 to 2.
        QTest::newRow("the-arc") << 4 << std::vector<int>{3} << 3;
        QTest::newRow("a-cycle-of-three-moves") << 7 << std::vector<int>{6, 7, 8} << 6;
        QTest::newRow("before-any-move") << 0 << std::vector<int>{} << 0;
        QTest::newRow("after-the-last-move") << 20 << std::vector<int>{} << 9;
        // A caret line of -1 stands for no caret in the tape, and the whole path shows as done.
        QTest::newRow("no-caret-everything-done") << -1 << std::vector<int>{} << 9;
    }
    void theCaretsLineChoosesTheHighlightedMoves() {
        QFETCH(int, line);
        QFETCH(std::vector<int>, moves);
        QFETCH(int, doneBefore);
        BackplotView view;
        view.resize(400, 300);
        view.setPlot(part(), false);
        view.setCaretLine(line);
        QCOMPARE(view.highlighted(), moves);
        QCOMPARE(view.doneBefore(), doneBefore);
    }

    void theDrawingShowsHighlightedDoneAndFaint() {
        BackplotView view;
        view.resize(400, 300);
        view.setPlot(part(100), false);
        view.setCaretLine(4);
        const QImage image = view.grab().toImage();
        QVERIFY(view.lastLevel() >= 0);
        // The arc's bulge at X70 Y20 is highlighted, the feed along X before it done, the feed
        // back after it faint.
        QVERIFY(colourNear(image, view.toScreen(P{70, 20, -1}), kHighlight));
        QVERIFY(colourNear(image, view.toScreen(P{30, 0, -1}), kDoneFeed));
        QVERIFY(colourNear(image, view.toScreen(P{30, 40, -1}), kFaintFeed));
        // No path crosses this point, so finding the faint colour here would mean that the checks
        // above could pass by chance.
        QVERIFY(!colourNear(image, view.toScreen(P{30, 20, -1}), kFaintFeed));
        // The caret moves on: the highlight follows at once, the moves done once it rests.
        view.show();
        view.setCaretLine(6);
        const QImage moved = view.grab().toImage();
        QVERIFY(!colourNear(moved, view.toScreen(P{70, 20, -1}), kHighlight));
        QVERIFY(colourNear(moved, view.toScreen(P{30, 40, -1}), kFaintFeed));
        // Has to be longer than the view's delay before it redraws the done moves; if that delay
        // grows, so must this wait.
        QTest::qWait(250);
        const QImage rested = view.grab().toImage();
        QVERIFY(colourNear(rested, view.toScreen(P{30, 40, -1}), kDoneFeed));
        QVERIFY(colourNear(rested, view.toScreen(P{70, 20, -1}), kDoneFeed));
        // Puts the caret back on the arc and lets it rest, so that the close-up is checked from a
        // settled state.
        view.setCaretLine(4);
        QTest::qWait(250);
        // Close in, the moves themselves are drawn: the same colours.
        view.zoomAt(view.toScreen(P{30, 0, -1}), 200);
        // The zoom is about the point that is checked, so it stays within the picture. A lastLevel
        // of -1 then tells that no level of detail was used.
        const QImage near = view.grab().toImage();
        QCOMPARE(view.lastLevel(), -1);
        QVERIFY(colourNear(near, view.toScreen(P{30, 0, -1}), kDoneFeed));
    }

    void aClickOnAMoveNamesItsLine_data() {
        QTest::addColumn<P>("at");
        QTest::addColumn<int>("line");
        QTest::newRow("the-arcs-bulge") << P{70, 20, -1} << 4;
        QTest::newRow("the-feed-along-x") << P{30, 0, -1} << 3;
        QTest::newRow("the-feed-back") << P{30, 40, -1} << 5;
        // Inside the half circle, 15 units short of its bulge: a click must hit the drawn curve,
        // not the area it encloses.
        QTest::newRow("inside-the-arc-nothing") << P{55, 20, -1} << -1;
    }
    void aClickOnAMoveNamesItsLine() {
        QFETCH(P, at);
        QFETCH(int, line);
        BackplotView view;
        view.resize(400, 300);
        view.show();
        view.setPlot(part(), false);
        QSignalSpy clicked(&view, &BackplotView::lineClicked);
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.toScreen(at).toPoint());
        // The -1 is the table's mark alone; a click on nothing must not emit the signal at all.
        if (line < 0) {
            QCOMPARE(clicked.count(), 0);
        } else {
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.at(0).at(0).toInt(), line);
        }
    }

    void aDragPansAndTheWheelZoomsAboutThePointer() {
        BackplotView view;
        view.resize(400, 300);
        view.show();
        view.setPlot(part(), false);
        const QPointF before = view.toScreen(P{50, 0, 0});
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(&view, QPoint(130, 120));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(130, 120));
        const QPointF after = view.toScreen(P{50, 0, 0});
        // The drag goes from (100, 100) to (130, 120), and the drawing must follow by the same 30
        // and 20 pixels.
        QVERIFY(std::abs(after.x() - before.x() - 30) < 1e-6);
        QVERIFY(std::abs(after.y() - before.y() - 20) < 1e-6);
        const double scale = view.scale();
        // The pointer is placed on a known point of the part, so that it can be checked to stay
        // under the pointer while the scale changes.
        const QPointF pointer = view.toScreen(P{10, 40, 0});
        // An angle delta of 120 is one notch of a common wheel, turned away from the user.
        QWheelEvent wheel(pointer, view.mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
        QVERIFY(view.scale() > scale * 1.2);
        const QPointF still = view.toScreen(P{10, 40, 0});
        QVERIFY(std::abs(still.x() - pointer.x()) < 1e-6 &&
                std::abs(still.y() - pointer.y()) < 1e-6);
        view.fit();
        // Panning leaves the scale alone, so fitting again must give the scale from before the
        // wheel.
        QVERIFY(std::abs(view.scale() - scale) < 1e-9);
    }

    void theViewButtonsSwitchTheProjection() {
        BackplotPage page;
        page.resize(500, 500);
        page.show();
        page.setPlot(part(), false);
        BackplotView* view = page.view();
        // high and low differ in Z alone, low and farY in Y alone. Two that fall on one screen
        // point show which axis a view drops, and otherwise their order shows which way the axis
        // runs. Screen y grows downwards, so a smaller y is higher up.
        const P high{10, 0, 5}, low{10, 0, -1}, farY{10, 40, -1};
        // XY: the rapid straight down is a point; Y runs up the screen.
        QCOMPARE(view->toScreen(high), view->toScreen(low));
        QVERIFY(view->toScreen(farY).y() < view->toScreen(low).y());
        page.viewButton(PlotView::XZ)->click();
        QCOMPARE(view->view(), PlotView::XZ);
        QVERIFY(view->toScreen(high).y() < view->toScreen(low).y());
        QCOMPARE(view->toScreen(farY), view->toScreen(low));
        page.viewButton(PlotView::YZ)->click();
        QCOMPARE(view->view(), PlotView::YZ);
        QVERIFY(view->toScreen(farY).x() > view->toScreen(low).x());
        QCOMPARE(view->toScreen(P{50, 0, -1}), view->toScreen(low));
        page.viewButton(PlotView::Iso)->click();
        QCOMPARE(view->view(), PlotView::Iso);
        // The isometric view drops no axis: Z runs up, X to the right and Y to the left.
        QVERIFY(view->toScreen(high).y() < view->toScreen(low).y());
        QVERIFY(view->toScreen(P{50, 0, -1}).x() > view->toScreen(low).x());
        QVERIFY(view->toScreen(farY).x() < view->toScreen(low).x());
        // Each view is fitted: the whole path inside the widget.
        for (const P& p : {high, low, farY, P{70, 20, -1}})
            QVERIFY(view->rect().contains(view->toScreen(p).toPoint()));
        page.viewButton(PlotView::XY)->click();
        QCOMPARE(view->view(), PlotView::XY);
    }

    void theListsNameTheirLines() {
        BackplotPage page;
        page.resize(500, 500);
        page.show();
        page.setPlot(part(), false);
        QSignalSpy asked(&page, &BackplotPage::lineRequested);
        QListView* list = page.diagnosticList();
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data().toString(),
                 QStringLiteral("10: an arc without I, J, K or R"));
        // The row's rectangle is read after the page is on the screen, so that the list has been
        // laid out and the click lands on the row.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(asked.count(), 1);
        // The signal carries the line counted from 0, although the row's text says 10.
        QCOMPARE(asked.at(0).at(0).toInt(), 9);
        QCOMPARE(asked.at(0).at(2).toBool(), true);
        QCOMPARE(page.toolList()->model()->index(0, 0).data().toString(),
                 QStringLiteral("T1  line 1  (FACE MILL D10)"));
        // The 75 seconds of the plot read as 1:15, and the moves are the nine of a single pass.
        QCOMPARE(page.summary()->text(),
                 QStringLiteral("X 10.000 .. 70.000\nY -\nZ -\n"
                                "Cycle time 1:15\n9 moves, 1 tool changes"));
    }

    void clockText_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // The fraction is not shown, and the seconds are padded to two digits while the minutes
        // are not.
        QTest::newRow("under-a-minute") << 7.4 << QStringLiteral("0:07");
        QTest::newRow("minutes") << 754.0 << QStringLiteral("12:34");
        // 3723 is 3600 + 2 * 60 + 3; once there are hours, the minutes are padded as well.
        QTest::newRow("hours") << 3723.0 << QStringLiteral("1:02:03");
    }
    void clockText() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(BackplotPage::clockText(seconds), text);
    }
};

QTEST_MAIN(tst_BackplotView)
#include "tst_BackplotView.moc"
