/*
 * Checks TapeTransform from two sides: the exact text it writes, and the path that text describes.
 * For the path, a program is interpreted before and after the change, and the first run's points,
 * mapped by the same change, must match the second's. Other checks cover changes that must be
 * refused, changes undone by a second one, and a change limited to some lines. Lines count from 0
 * throughout.
 */
#include "tape/TapeInterpreter.h"
#include "tape/TapeTransform.h"

#include <QTest>

#include <cmath>

namespace {

using K = TapeChange::Kind;

TapeChange translate(double x, double y, double z) {
    TapeChange s;
    s.kind = K::Translate;
    s.dx = x;
    s.dy = y;
    s.dz = z;
    return s;
}
// Turns about the point (ax, ay), the origin unless given. A positive angle is counter-clockwise
// in XY: 90 degrees takes (10, 0) to (0, 10).
TapeChange rotate(double deg, double ax = 0, double ay = 0) {
    TapeChange s;
    s.kind = K::Rotate;
    s.degrees = deg;
    s.aboutX = ax;
    s.aboutY = ay;
    return s;
}
TapeChange mirror(bool x, bool y) {
    TapeChange s;
    s.kind = K::Mirror;
    s.mirrorX = x;
    s.mirrorY = y;
    return s;
}
TapeChange scale(double f, double ax = 0, double ay = 0) {
    TapeChange s;
    s.kind = K::Scale;
    s.factor = f;
    s.aboutX = ax;
    s.aboutY = ay;
    return s;
}
TapeChange units(bool toMm) {
    TapeChange s;
    s.kind = toMm ? K::ToMm : K::ToInch;
    return s;
}

// A refusal comes back as the text "refused", so a comparison with an expected tape fails and
// shows why. Callers that chain two changes must look out for it, as it would be passed on as if
// it were a tape.
QByteArray apply(const QByteArray& text, const TapeChange& change) {
    const auto r = TapeTransform::transform(text, change, TapeMachine{});
    return r.ok() ? r.applied(text) : QByteArray("refused");
}

/// The programs the round trips are tried on: arcs of both forms in each plane, G91, a
/// cycle, a helix. All in mm.
const QList<QPair<const char*, QByteArray>> kPrograms{
    {"XY arcs, both forms",
     "G90 G17 G21\nG0 X10. Y5. Z2.\nG1 Z-1. F200.\nG2 X20. Y5. I5. J0.\nG3 X30. Y15. R10.\n"
     "G2 X40. Y5. R-10.\nG1 X45.\n"},
    {"ZX and YZ arcs", "G90 G21\nG0 X0 Y0 Z0\nG18\nG2 X10. Z0 I5. K0 F100.\nG19\n"
                       "G3 Y10. Z0 J5. K0\nG17\nG1 X12. Y12.\n"},
    {"incremental", "G21 G90\nG0 X5. Y5. Z0\nG91\nG1 X10. F150.\nY10.\nG2 X-10. Y10. I-5. J5.\n"
                    "G90\nG1 X0 Y0\n"},
    {"drilling cycle", "G21 G90\nG0 X0 Y0 Z10.\nG99 G81 X10. Y10. Z-5. R2. F100.\nX20.\n"
                       "Y20.\nG98 G81 X30. Y30. Z-12. R1. F80.\nG80\nG0 Z20.\n"},
    {"peck cycle", "G21 G90\nG0 X0 Y0 Z10.\nG98 G83 X30. Y30. Z-12. R1. Q4. F80.\nY40.\nG80\n"},
    {"helix", "G21 G90 G17\nG0 X10. Y0 Z5.\nG1 Z0 F100.\nG3 X10. Y0 Z-3. I-10. J0\n"
              "G1 X12.\n"},
};

} // namespace

// Makes TapeChange known to Qt's type system so that it can be a column of the data tables. The
// macro has to stand outside any namespace and before the first use in a table.
Q_DECLARE_METATYPE(TapeChange)

class tst_TapeTransform : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void refused_data();
    void refused();
    void roundTrips_data();
    void roundTrips();
    void backplotOfTheResultIsTheMovedBackplot_data();
    void backplotOfTheResultIsTheMovedBackplot();
    void onlyTheChosenLinesChange();
};

void tst_TapeTransform::text_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<TapeChange>("change");
    QTest::addColumn<QByteArray>("out");
    // The centre at X15 goes to X-15, which seen from the new start X-10 is I-5. G02 turns into
    // G03 with its leading zero kept.
    QTest::newRow("mirror X: X negated, I with it, G2 becomes G3")
        << QByteArray("G90 G17\nG0 X10. Y5.\nG02 X20. Y5. I5. J0.\nG1 X-3.25\n")
        << mirror(true, false)
        << QByteArray("G90 G17\nG0 X-10. Y5.\nG03 X-20. Y5. I-5. J0.\nG1 X3.25\n");
    QTest::newRow("mirror XY turns an XY arc half round: no swap")
        << QByteArray("G0 X1. Y1.\nG2 X3. Y1. R1.\n") << mirror(true, true)
        << QByteArray("G0 X-1. Y-1.\nG2 X-3. Y-1. R1.\n");
    // Negating Y moves nothing within the ZX plane, so ends, centre and direction all hold.
    QTest::newRow("mirror Y leaves a ZX arc as it is")
        << QByteArray("G18\nG2 X10. Z5. I5. K0.\n") << mirror(false, true)
        << QByteArray("G18\nG2 X10. Z5. I5. K0.\n");
    // X5. under G91 is a distance, which a shift does not alter. The last X0 has no decimal point
    // and so becomes X10, not X10.
    QTest::newRow("translate: G91 moves get no offset, a whole number stays whole")
        << QByteArray("G90\nG0 X1. Y2.\nG91\nG1 X5. Y5.\nG90\nG1 X0\n") << translate(10, 0, 0)
        << QByteArray("G90\nG0 X11. Y2.\nG91\nG1 X5. Y5.\nG90\nG1 X10\n");
    // In this G90 block R and Z are heights, so both drop by 1: R1. to R0. and Z-2. to Z-3.
    QTest::newRow("translate in Z moves a cycle's R and Z planes")
        << QByteArray("G90\nG81 X1. Y1. Z-2. R1. F50.\nX2.\n") << translate(0, 0, -1)
        << QByteArray("G90\nG81 X1. Y1. Z-3. R0. F50.\nX2.\n");
    // The second block moves from (10, 0) to (20, 0), which turned is (0, 10) to (0, 20). Its
    // motion is now in Y, which it never named, so Y20. has to be added.
    QTest::newRow("rotate 90: an axis the block left out is written")
        << QByteArray("G0 X10. Y0.\nG1 X20. F100.\n") << rotate(90)
        << QByteArray("G0 X0. Y10.\nG1 X0. Y20. F100.\n");
    // The second block ends at (12, 4), which half a turn about (10, 2) takes to (8, 0). The added
    // X8. follows the block's own style, without a blank.
    QTest::newRow("rotate about a point, words without blanks")
        << QByteArray("G0X12.Y2.\nG1Y4.\n") << rotate(180, 10, 2)
        << QByteArray("G0X8.Y2.\nG1X8.Y0.\n");
    // R is a radius in the arc and a height in the cycle, and doubles in both; the feed F100.
    // stays as it is.
    QTest::newRow("scale: R and the cycle's planes with it, the number's own form")
        << QByteArray("G0 X1. Y1.\nG2 X3. Y1. R1.\nG99 G81 X5. Y5. Z-1. R.5 F100.\nX6.\nG80\n")
        << scale(2)
        << QByteArray("G0 X2. Y2.\nG2 X6. Y2. R2.\nG99 G81 X10. Y10. Z-2. R1. F100.\nX12.\nG80\n");
    // 1.2345 times 25.4 is 31.3563, and the feed is a length per minute, so F10. becomes F254. A
    // zero written without a point keeps that form.
    QTest::newRow("inch to mm: lengths and feed, G20 to G21, comments kept")
        << QByteArray("G20 (INCH)\nG1 X1.2345 Y-.5 F10.\nG2 X2. Y0 I.5 J0\n") << units(true)
        << QByteArray("G21 (INCH)\nG1 X31.3563 Y-12.7 F254.\nG2 X50.8 Y0 I12.7 J0\n");
    // The values are taken as inches, the unit being left from, and multiplied by 25.4. G21 goes
    // after the block number, ahead of the first length it governs.
    QTest::newRow("a program without units gets its new one")
        << QByteArray("N10 G0 X1. Y1.\r\nN20 X2.\r\n") << units(true)
        << QByteArray("N10 G21 G0 X25.4 Y25.4\r\nN20 X50.8\r\n");
    // Three fixed decimals in mm become four in inches, trailing zeros included.
    QTest::newRow("mm to inch, fixed decimals kept")
        << QByteArray("G21\nG1 X25.400 Y-12.700 F254.000\n") << units(false)
        << QByteArray("G20\nG1 X1.0000 Y-0.5000 F10.0000\n");
}

void tst_TapeTransform::text() {
    QFETCH(QByteArray, in);
    QFETCH(TapeChange, change);
    QFETCH(QByteArray, out);
    QCOMPARE(apply(in, change), out);
}

void tst_TapeTransform::refused_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<TapeChange>("change");
    QTest::addColumn<int>("line");
    // The turn is about Z, so it would tilt the ZX plane to one that none of G17, G18 and G19 can
    // select.
    QTest::newRow("rotation out of an arc's plane")
        << QByteArray("G0 X1.\nG18\nG2 X10. Z5. I5. K0.\n") << rotate(30) << 2;
    // Only X is to be negated, but its value is not a plain number that could be rewritten; the
    // Y3. beside it does not save the block.
    QTest::newRow("an expression as a coordinate")
        << QByteArray("G0 X1.\nG1 X[#1+2] Y3.\n") << mirror(true, false) << 1;
    QTest::newRow("a variable as a coordinate")
        << QByteArray("G1 X#5\n") << translate(1, 0, 0) << 0;
    QTest::newRow("G92 sets coordinates")
        << QByteArray("G0 X1.\nG92 X0 Y0\n") << translate(1, 0, 0) << 1;
}

void tst_TapeTransform::refused() {
    QFETCH(QByteArray, in);
    QFETCH(TapeChange, change);
    QFETCH(int, line);
    const auto r = TapeTransform::transform(in, change, TapeMachine{});
    QVERIFY(!r.ok());
    QCOMPARE(r.refusals.front().line, line);
    QVERIFY(r.edits.empty()); // never half done
}

void tst_TapeTransform::roundTrips_data() {
    QTest::addColumn<QByteArray>("in");
    for (const auto& [name, text] : kPrograms)
        QTest::newRow(name) << text;
}

void tst_TapeTransform::roundTrips() {
    QFETCH(QByteArray, in);
    // A mirror undoes itself, so the text must return byte for byte, the form of its numbers
    // included.
    for (const auto& m : {mirror(true, false), mirror(false, true), mirror(true, true)})
        QCOMPARE(apply(apply(in, m), m), in);
    // The same program in inches, there and back.
    QByteArray inch = apply(in, units(false));
    // Without this check a refusal could pass below: if the word "refused" is itself refused, both
    // sides would be equal.
    QVERIFY(inch != "refused");
    // The trip starts from inches because the other way loses digits: Z2. in mm is 0.0787 in at
    // four decimals, which is 1.99898 mm.
    QCOMPARE(apply(apply(inch, units(true)), units(false)), inch);
}

void tst_TapeTransform::backplotOfTheResultIsTheMovedBackplot_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<TapeChange>("change");
    for (const auto& [name, text] : kPrograms) {
        const QByteArray n(name);
        QTest::addRow("%s, translate", name) << text << translate(3, -4, 1.5);
        QTest::addRow("%s, mirror X", name) << text << mirror(true, false);
        QTest::addRow("%s, mirror XY", name) << text << mirror(true, true);
        // A peck cycle goes back down to a clearance above the last peck that the machine
        // sets, in its own units: that clearance does not scale with the program.
        if (n != "peck cycle")
            QTest::addRow("%s, scale", name) << text << scale(1.5, 2, 3);
        // To inches and back in the tape is the round trip above; here an inch tape (four
        // decimals) is taken to mm, where every one of its values is exact.
        if (n != "peck cycle")
            QTest::addRow("%s, inch to mm", name) << apply(text, units(false)) << units(true);
        // This program's arcs lie outside XY, so a rotation about Z is refused and there would be
        // no result to run.
        if (n != "ZX and YZ arcs")
            QTest::addRow("%s, rotate", name) << text << rotate(30, 5, -2);
    }
}

void tst_TapeTransform::backplotOfTheResultIsTheMovedBackplot() {
    QFETCH(QByteArray, in);
    QFETCH(TapeChange, change);
    const auto result = TapeTransform::transform(in, change, TapeMachine{});
    QVERIFY(result.ok());
    const QByteArray out = result.applied(in);
    const TapeRun before = TapeInterpreter::run(in, TapeMachine{});
    const TapeRun after = TapeInterpreter::run(out, TapeMachine{});
    // The program has to run without complaint before the change, or a fault found afterwards
    // could not be laid to the change.
    QVERIFY(before.diagnostics.empty());
    // An arc's end may lie 0.0002 in off its circle in inches but not 0.002 mm in mm: the
    // check is the control's own in each unit.
    const bool unitsOnly = change.kind == K::ToMm || change.kind == K::ToInch;
    if (!unitsOnly)
        QCOMPARE(after.diagnostics.size(), before.diagnostics.size());
    // The loop below pairs moves by index, which means nothing unless both runs have the same
    // number; a failed comparison leaves the test here.
    QCOMPARE(after.moves.size(), before.moves.size());
    const auto moved = [&](MoveList::Point p) {
        double x = p.x, y = p.y, z = p.z;
        // A change of units leaves the part where it was, so its points are compared unmapped.
        // This relies on the interpreter giving positions in one unit for G20 and G21 tapes alike.
        if (!unitsOnly)
            TapeTransform::mapPoint(change, x, y, z);
        return MoveList::Point{x, y, z};
    };
    // The tolerance takes up the rounding of the written decimals, as after a rotation by 30
    // degrees.
    const auto near = [](MoveList::Point a, MoveList::Point b) {
        return std::fabs(a.x - b.x) < 1e-4 && std::fabs(a.y - b.y) < 1e-4 &&
               std::fabs(a.z - b.z) < 1e-4;
    };
    for (int i = 0; i < before.moves.size(); ++i) {
        // The interpreter starts every tape at the origin: the first rapid leaves from there.
        const MoveList::Point want = moved(before.moves.to(i));
        const MoveList::Point got = after.moves.to(i);
        QVERIFY2(near(want, got), qPrintable(QStringLiteral("move %1: (%2 %3 %4) for (%5 %6 %7)")
                                                 .arg(i)
                                                 .arg(got.x)
                                                 .arg(got.y)
                                                 .arg(got.z)
                                                 .arg(want.x)
                                                 .arg(want.y)
                                                 .arg(want.z)));
        QCOMPARE(after.moves.isArc(i), before.moves.isArc(i));
        if (!before.moves.isArc(i))
            continue;
        QVERIFY(near(moved(before.moves.centre(i)), after.moves.centre(i)));
        // An arc changes direction when exactly one axis of its own plane is mirrored. With X and
        // Y both mirrored, an XY arc keeps its direction, but a ZX arc flips through X and a YZ
        // arc through Y.
        const bool flips = change.kind == K::Mirror &&
                           (before.moves.plane(i) == ArcPlane::XY ? change.mirrorX != change.mirrorY
                            : before.moves.plane(i) == ArcPlane::ZX ? change.mirrorX
                                                                    : change.mirrorY);
        // For an arc the kind carries its direction, so the two kinds must differ exactly where a
        // flip is due.
        QCOMPARE(after.moves.kind(i) != before.moves.kind(i), flips);
    }
}

void tst_TapeTransform::onlyTheChosenLinesChange() {
    const QByteArray in = "G90\nG0 X1. Y1.\nG1 X2. Y2.\nG1 X3. Y3.\n";
    const auto r = TapeTransform::transform(in, translate(10, 0, 0), TapeMachine{}, 2, 2);
    QVERIFY(r.ok());
    QCOMPARE(r.applied(in), QByteArray("G90\nG0 X1. Y1.\nG1 X12. Y2.\nG1 X3. Y3.\n"));
}

QTEST_GUILESS_MAIN(tst_TapeTransform)
#include "tst_TapeTransform.moc"
