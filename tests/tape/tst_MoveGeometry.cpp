/*
 * Checks the signed sweep angle of arcs and the points that stand in for a move. The arc tests set
 * the list's start, add one arc about the origin and ask about move 0, so radius and angle can be
 * read straight from the coordinates. A straight move is checked last, as the plain case that
 * needs no points between.
 */
#include "tape/MoveGeometry.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

using P = MoveList::Point;
constexpr double kPi = std::numbers::pi;

} // namespace

// Lets Qt carry a point through QVariant, which the data table's columns and QFETCH rely on. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MoveList::Point)

class tst_MoveGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sweepFollowsDirectionAndPlane_data() {
        QTest::addColumn<int>("plane");
        QTest::addColumn<bool>("ccw");
        QTest::addColumn<P>("from");
        QTest::addColumn<P>("to");
        QTest::addColumn<int>("turns");
        QTest::addColumn<double>("sweep");
        // XY: counter-clockwise from +X to +Y is a quarter; clockwise the other three.
        QTest::newRow("xy-ccw-quarter")
            << int(ArcPlane::XY) << true << P{10, 0, 0} << P{0, 10, 0} << 0 << kPi / 2;
        QTest::newRow("xy-cw-three-quarters")
            << int(ArcPlane::XY) << false << P{10, 0, 0} << P{0, 10, 0} << 0 << -3 * kPi / 2;
        // Start and end coincide, which has to mean a whole turn and not a sweep of zero; only the
        // direction decides the sign.
        QTest::newRow("xy-full-circle-ccw")
            << int(ArcPlane::XY) << true << P{10, 0, 0} << P{10, 0, 0} << 0 << 2 * kPi;
        QTest::newRow("xy-full-circle-cw")
            << int(ArcPlane::XY) << false << P{10, 0, 0} << P{10, 0, 0} << 0 << -2 * kPi;
        // G18: seen from +Y, counter-clockwise runs from +Z to +X.
        QTest::newRow("zx-ccw-z-to-x")
            << int(ArcPlane::ZX) << true << P{0, 0, 10} << P{10, 0, 0} << 0 << kPi / 2;
        QTest::newRow("zx-cw-x-to-z")
            << int(ArcPlane::ZX) << false << P{10, 0, 0} << P{0, 0, 10} << 0 << -kPi / 2;
        // G19: counter-clockwise from +Y to +Z.
        QTest::newRow("yz-ccw-y-to-z")
            << int(ArcPlane::YZ) << true << P{0, 10, 0} << P{0, 0, 10} << 0 << kPi / 2;
        // The last number counts whole turns on top of the way to the end point: a quarter plus
        // one turn is 5/2 pi. The drop to Z-5 plays no part in the angle.
        QTest::newRow("helix-one-extra-turn")
            << int(ArcPlane::XY) << true << P{10, 0, 0} << P{0, 10, -5} << 1 << kPi / 2 + 2 * kPi;
    }
    void sweepFollowsDirectionAndPlane() {
        QFETCH(int, plane);
        QFETCH(bool, ccw);
        QFETCH(P, from);
        QFETCH(P, to);
        QFETCH(int, turns);
        QFETCH(double, sweep);
        MoveList m;
        // The first move has none before it, so its starting point is the list's own start.
        m.start = from;
        m.addArc(ccw ? MoveKind::ArcCcw : MoveKind::ArcCw, to, P{0, 0, 0}, ArcPlane(plane), 100, 0,
                 1, turns);
        QVERIFY2(std::abs(MoveGeometry::sweep(m, 0) - sweep) < 1e-9,
                 qPrintable(QString::number(MoveGeometry::sweep(m, 0))));
    }

    void arcPointsStayOnTheCircleWithinTheTolerance() {
        // A half circle of radius 50 about (0, 0), clockwise from (-50, 0) over +Y to (50, 0).
        MoveList m;
        m.start = {-50, 0, 0};
        m.addArc(MoveKind::ArcCw, {50, 0, 0}, {0, 0, 0}, ArcPlane::XY, 100, 0, 1);
        std::vector<P> points;
        const double tolerance = 0.01;
        MoveGeometry::points(m, 0, tolerance, points);
        // A loose floor: at radius 50 a chord within 0.01 of the arc spans at most about 0.04
        // radians, so the half circle needs at least 79 of them.
        QVERIFY(points.size() > 20);
        QCOMPARE(points.back().x, 50.0);
        P a = m.start;
        for (const P& p : points) {
            QVERIFY(std::abs(std::hypot(p.x, p.y) - 50) < 1e-9);
            QVERIFY(p.y >= -1e-9); // over +Y, never below
            // A chord lies furthest from its arc at its midpoint, so 50 less the midpoint's radius
            // is the largest error of that chord.
            const double mid = std::hypot((a.x + p.x) / 2, (a.y + p.y) / 2);
            QVERIFY(50 - mid <= tolerance);
            a = p;
        }
    }

    void aHelixClimbsEvenly() {
        // A full turn in XY from (10, 0, 0) to (10, 0, -4): Z falls with the angle.
        MoveList m;
        m.start = {10, 0, 0};
        m.addArc(MoveKind::ArcCcw, {10, 0, -4}, {0, 0, 0}, ArcPlane::XY, 100, 0, 1);
        std::vector<P> points;
        MoveGeometry::points(m, 0, 0.05, points);
        // The last point is left out: it lies at angle 0 again, which would ask for Z 0 where the
        // full turn has reached -4.
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const double angle = std::atan2(points[k].y, points[k].x);
            // atan2 gives negative angles for the second half of the turn. At (0, -10) it gives
            // -pi/2, which becomes 3/2 pi, and Z should be -3 there.
            const double turned = angle < 0 ? angle + 2 * kPi : angle;
            QVERIFY(std::abs(points[k].z - (-4 * turned / (2 * kPi))) < 1e-6);
        }
        QCOMPARE(points.back().z, -4.0);
    }

    void aStraightMoveIsItsEndPoint() {
        MoveList m;
        m.addLine(MoveKind::Feed, {1, 2, 3}, 100, 0, 1);
        std::vector<P> points;
        MoveGeometry::points(m, 0, 0.01, points);
        QCOMPARE(points.size(), std::size_t(1));
        QCOMPARE(points[0].z, 3.0);
    }
};

QTEST_GUILESS_MAIN(tst_MoveGeometry)
#include "tst_MoveGeometry.moc"
