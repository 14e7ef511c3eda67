/*
 * Checks workshop arithmetic: cutting speeds and feeds, holes spaced on a circle with their
 * coordinate blocks, and right triangles solved from two known values. Formulas that have an
 * inverse are run both ways. Input without an answer has a fixed result too: 0 for a zero diameter
 * or no teeth, an empty list for no holes, an empty optional for a triangle that cannot be solved.
 */
#include "tape/ShopCalculators.h"

#include <QTest>

#include <cmath>

using namespace ShopCalculators;

Q_DECLARE_METATYPE(Triangle)

class tst_ShopCalculators : public QObject {
    Q_OBJECT
private slots:
    void speeds_data();
    void speeds();
    void feeds();
    void boltHoles();
    void triangle_data();
    void triangle();
};

void tst_ShopCalculators::speeds_data() {
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("d");
    QTest::addColumn<int>("rpm");
    // S = 1000 Vc / (pi D)
    QTest::newRow("D 10, Vc 120") << 120.0 << 10.0 << 3820;
    QTest::newRow("D 50, Vc 200") << 200.0 << 50.0 << 1273;
    // 80000 / (pi * 6.8) is about 3744.8, which rounds to 3745.
    QTest::newRow("D 6.8, Vc 80") << 80.0 << 6.8 << 3745;
}

void tst_ShopCalculators::speeds() {
    QFETCH(double, vc);
    QFETCH(double, d);
    QFETCH(int, rpm);
    QCOMPARE(qRound(spindleSpeed(vc, d)), rpm);
    // Goes back from the unrounded speed: 3820 rpm at diameter 10 would give about 120.009, far
    // outside the tolerance.
    QVERIFY(std::fabs(cuttingSpeed(spindleSpeed(vc, d), d) - vc) < 1e-9);
    QCOMPARE(spindleSpeed(vc, 0), 0.0);
}

void tst_ShopCalculators::feeds() {
    // 0.05 mm a tooth, 4 teeth, 3820 rpm: 764 mm/min.
    QCOMPARE(feed(0.05, 4, 3820), 764.0);
    QCOMPARE(feedPerTooth(764, 4, 3820), 0.05);
    QCOMPARE(feedPerTooth(764, 0, 3820), 0.0);
}

void tst_ShopCalculators::boltHoles() {
    // 6 holes on a 100 mm circle from 0 degrees: every 60 degrees at radius 50.
    const auto holes = boltHoleCircle({0, 0}, 100, 6, 0);
    QCOMPARE(holes.size(), std::size_t(6));
    const double h = 50 * std::sqrt(3.0) / 2; // 43.30127
    // The order counts as well: hole i lies i * 60 degrees counter-clockwise from the first.
    const double want[6][2] = {{50, 0}, {25, h}, {-25, h}, {-50, 0}, {-25, -h}, {25, -h}};
    for (int i = 0; i < 6; ++i) {
        QVERIFY(std::fabs(holes[i].x - want[i][0]) < 1e-9);
        QVERIFY(std::fabs(holes[i].y - want[i][1]) < 1e-9);
    }
    // Three decimals at most, with trailing zeros dropped but the point kept: 50 gives "50." and
    // 43.30127 gives "43.301".
    QCOMPARE(holeBlocks(holes, 3, "\n"),
             QByteArray("X50. Y0.\nX25. Y43.301\nX-25. Y43.301\nX-50. Y0.\nX-25. Y-43.301\n"
                        "X25. Y-43.301\n"));
    // About another centre, from 45 degrees.
    const auto four = boltHoleCircle({10, 20}, 20, 4, 45);
    // The second argument is a diameter: radius 10 at 45 degrees is 7.071 each way, so the first
    // hole is at 10 + 7.071 and 20 + 7.071.
    QCOMPARE(holeBlocks(four, 3, "\n"), QByteArray("X17.071 Y27.071\nX2.929 Y27.071\n"
                                                   "X2.929 Y12.929\nX17.071 Y12.929\n"));
    QVERIFY(boltHoleCircle({0, 0}, 100, 0, 0).empty());
}

void tst_ShopCalculators::triangle_data() {
    QTest::addColumn<Triangle>("given");
    QTest::addColumn<bool>("solvable");
    // The values are leg a, leg b, the hypotenuse and the angle opposite a in degrees; an empty
    // one is unknown.
    QTest::newRow("two legs") << Triangle{3.0, 4.0, {}, {}} << true;
    QTest::newRow("leg and hypotenuse") << Triangle{3.0, {}, 5.0, {}} << true;
    QTest::newRow("other leg and hypotenuse") << Triangle{{}, 4.0, 5.0, {}} << true;
    QTest::newRow("angle and opposite leg") << Triangle{3.0, {}, {}, 36.86989764584402} << true;
    QTest::newRow("angle and hypotenuse") << Triangle{{}, {}, 5.0, 36.86989764584402} << true;
    // The other leg would be the root of 25 - 36, which is not real.
    QTest::newRow("leg longer than the hypotenuse") << Triangle{6.0, {}, 5.0, {}} << false;
    QTest::newRow("an angle of 90") << Triangle{3.0, {}, {}, 90.0} << false;
    // A single leg fits endlessly many triangles.
    QTest::newRow("one value") << Triangle{3.0, {}, {}, {}} << false;
}

void tst_ShopCalculators::triangle() {
    QFETCH(Triangle, given);
    QFETCH(bool, solvable);
    const auto t = solve(given);
    QCOMPARE(t.has_value(), solvable);
    // Rows that cannot be solved end here, since reading the empty optional below would be
    // undefined.
    if (!t)
        return;
    // Every case above is the 3-4-5 triangle.
    QVERIFY(std::fabs(*t->a - 3) < 1e-9);
    QVERIFY(std::fabs(*t->b - 4) < 1e-9);
    QVERIFY(std::fabs(*t->c - 5) < 1e-9);
    QVERIFY(std::fabs(*t->angleA - 36.86989764584402) < 1e-9);
}

QTEST_GUILESS_MAIN(tst_ShopCalculators)
#include "tst_ShopCalculators.moc"
