/*
 * Runs small G-code tapes through the interpreter and compares the moves, diagnostics, tools,
 * ranges and times with values worked out by hand. Moves and diagnostics are turned into short
 * strings first, so a row reads like a listing and a mismatch shows as text. The same rows run
 * twice: once in the plain way, and once with the main program cut into pieces read on several
 * threads, which must change nothing. Lines count from 0, and results are in millimetres even for
 * inch tapes.
 */
#include "tape/TapeInterpreter.h"
#include "tape/TapeRunner.h"

#include <QtTest>

namespace {

// Four fixed decimals guarantee a point, so stripping zeros stops there: 100.0000 becomes "100."
// and then "100", not "1". A tiny negative such as -0.00001 ends as "-0" and is written "0", so
// rounding noise does not fail a row.
QString num(double v) {
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString point(const MoveList::Point& p) {
    return num(p.x) + QLatin1Char(',') + num(p.y) + QLatin1Char(',') + num(p.z);
}

/// A move as the rows write it: "LINE: G0 x,y,z", feeds and arcs "LINE: G1 x,y,z F.." and
/// "LINE: G2 x,y,z @cx,cy,cz PLANE F.." with "+N" for the extra turns of a helix.
QStringList written(const MoveList& moves) {
    // Indexed by the value of MoveKind, so the order must match that enum; the planes below depend
    // on theirs in the same way.
    static const char* kinds[] = {"G0", "G1", "G2", "G3"};
    static const char* planes[] = {"XY", "ZX", "YZ"};
    QStringList out;
    for (int i = 0; i < moves.size(); ++i) {
        // The first arg fills %1 with the line; the second call fills %2 and %3 together.
        QString s = QStringLiteral("%1: %2 %3")
                        .arg(moves.line(i))
                        .arg(QLatin1String(kinds[int(moves.kind(i))]), point(moves.to(i)));
        if (moves.isArc(i)) {
            s += QStringLiteral(" @%1 %2").arg(point(moves.centre(i)),
                                               QLatin1String(planes[int(moves.plane(i))]));
            // Counts whole turns beyond the first sweep, so a plain arc or a single full circle
            // shows nothing.
            if (moves.turns(i))
                s += QStringLiteral(" +%1").arg(moves.turns(i));
        }
        // A rapid runs at the machine's rate, so it has no feed to show.
        if (moves.kind(i) != MoveKind::Rapid)
            s += QStringLiteral(" F") + num(moves.feed(i));
        out << s;
    }
    return out;
}

QStringList diagnostics(const TapeRun& run) {
    QStringList out;
    for (const auto& d : run.diagnostics)
        out << QStringLiteral("%1: %2").arg(d.line).arg(d.message);
    return out;
}

/// The tape run with its main program read on three threads in pieces of about pieceBytes
/// (a piece ends at the first line end after that many bytes).
TapeRun runInPieces(const QByteArray& tape, const TapeMachine& machine, qsizetype pieceBytes) {
    TapeRunner runner(tape, machine, nullptr);
    // The reading has to be set up before run, and take collects the result after it.
    runner.setReading(3, pieceBytes);
    runner.run();
    return runner.take();
}

TapeMachine machineWith(const QString& options) {
    // Options are looked for as plain substrings, and one that is misspelt leaves its default
    // without a word. An empty string gives a machine where a semicolon starts a comment.
    TapeMachine m;
    m.blockDelete = options.contains(QLatin1String("blockDelete"));
    m.semicolonComment = !options.contains(QLatin1String("semicolonEndsBlock"));
    m.leastIncrement = options.contains(QLatin1String("leastIncrement"));
    m.latheDiameter = options.contains(QLatin1String("lathe"));
    return m;
}

} // namespace

class tst_TapeInterpreter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each tape with the moves it must make, worked out from the G-code's meaning. The tool
    // starts at the origin; a peck clears by 0.5 mm.
    void makesTheMoves_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("G17 centre form, both ways round the origin")
            << QString() << QByteArray("G0 X10 Y0\nG3 X0 Y10 I-10 J0 F100\nG2 X10 Y0 I0 J-10\n")
            << QStringList{"0: G0 10,0,0", "1: G3 0,10,0 @0,0,0 XY F100",
                           "2: G2 10,0,0 @0,0,0 XY F100"};
        // Two circles of radius 10 pass through 10,0 and 0,10, with centres 0,0 and 10,10. A
        // positive R takes the short arc round 0,0; the negative one takes the long way round
        // 10,10.
        QTest::newRow("G17 R form, positive and negative")
            << QString() << QByteArray("G0 X10 Y0\nG3 X0 Y10 R10 F100\nG2 X10 Y0 R-10\n")
            << QStringList{"0: G0 10,0,0", "1: G3 0,10,0 @0,0,0 XY F100",
                           "2: G2 10,0,0 @10,10,0 XY F100"};
        // In ZX the turn from +Z to +X is counter-clockwise, so G3 leads from Z10 to X10. K is the
        // offset along Z: 10 - 10 puts the centre at 0.
        QTest::newRow("G18 arcs in ZX, seen from +Y")
            << QString()
            << QByteArray("G18\nG0 X0 Y0 Z10\nG3 X10 Z0 I0 K-10 F100\nG2 X0 Z10 R-10\n")
            << QStringList{"1: G0 0,0,10", "2: G3 10,0,0 @0,0,0 ZX F100",
                           "3: G2 0,0,10 @10,0,10 ZX F100"};
        QTest::newRow("G19 arcs in YZ")
            << QString() << QByteArray("G19 G0 Y10 Z0\nG3 Y0 Z10 J-10 K0 F100\nG2 Y10 Z0 R-10\n")
            << QStringList{"0: G0 0,10,0", "1: G3 0,0,10 @0,0,0 YZ F100",
                           "2: G2 0,10,0 @0,10,10 YZ F100"};
        // An end equal to the start with a centre given means a whole turn, not a move of no
        // length.
        QTest::newRow("full circle") << QString() << QByteArray("G0 X10\nG2 X10 Y0 I-10 J0 F100\n")
                                     << QStringList{"0: G0 10,0,0", "1: G2 10,0,0 @0,0,0 XY F100"};
        // The centre is listed at the height where the arc starts, 0 and then -5. P3 asks for
        // three turns, which shows as +2 over the first.
        QTest::newRow("helix, a quarter and three turns")
            << QString()
            << QByteArray("G0 X10\nG3 X0 Y10 Z-5 I-10 F100\nG2 X0 Y10 Z-11 I0 J-10 P3\n")
            << QStringList{"0: G0 10,0,0", "1: G3 0,10,-5 @0,0,0 XY F100",
                           "2: G2 0,10,-11 @0,0,-5 XY +2 F100"};
        QTest::newRow("G81 at repeated positions under G98, then G99")
            << QString()
            << QByteArray("G0 X0 Y0 Z10\nG98 G81 X10 Y0 Z-5 R2 F100\nX20\nG99 X30\nY10\nG80\n"
                          "G0 Z10\n")
            << QStringList{"0: G0 0,0,10",       "1: G0 10,0,10",      "1: G0 10,0,2",
                           "1: G1 10,0,-5 F100", "1: G0 10,0,10",      "2: G0 20,0,10",
                           "2: G0 20,0,2",       "2: G1 20,0,-5 F100", "2: G0 20,0,10",
                           "3: G0 30,0,10",      "3: G0 30,0,2",       "3: G1 30,0,-5 F100",
                           "3: G0 30,0,2",       "4: G0 30,10,2",      "4: G1 30,10,-5 F100",
                           "4: G0 30,10,2",      "6: G0 30,10,10"};
        // The first peck ends at R1 - Q2 = -1. The tool clears to R, comes back to 0.5 above that
        // depth, -0.5, and feeds on to -3, the bottom.
        QTest::newRow("G83 pecks under G98 at a later position")
            << QString() << QByteArray("G0 X0 Y0 Z5\nG98 G83 X1 Z-3 R1 Q2 F100\nX2\nG80\n")
            << QStringList{"0: G0 0,0,5",       "1: G0 1,0,5",       "1: G0 1,0,1",
                           "1: G1 1,0,-1 F100", "1: G0 1,0,1",       "1: G0 1,0,-0.5",
                           "1: G1 1,0,-3 F100", "1: G0 1,0,5",       "2: G0 2,0,5",
                           "2: G0 2,0,1",       "2: G1 2,0,-1 F100", "2: G0 2,0,1",
                           "2: G0 2,0,-0.5",    "2: G1 2,0,-3 F100", "2: G0 2,0,5"};
        // K2 under G91 drills at X5 and X10, while depth and R stay where G90 had set them. The
        // second peck would reach -3 but is cut at the depth, -2.
        QTest::newRow("G83 under G99, repeated by K in G91")
            << QString() << QByteArray("G0 X0 Y0 Z5\nG99 G83 Z-2 R1 Q2 F100\nG91 X5 K2\nG80 G90\n")
            << QStringList{"0: G0 0,0,5",  "1: G0 0,0,1",     "1: G1 0,0,-1 F100",
                           "1: G0 0,0,1",  "1: G0 0,0,-0.5",  "1: G1 0,0,-2 F100",
                           "1: G0 0,0,1",  "2: G0 5,0,1",     "2: G1 5,0,-1 F100",
                           "2: G0 5,0,1",  "2: G0 5,0,-0.5",  "2: G1 5,0,-2 F100",
                           "2: G0 5,0,1",  "2: G0 10,0,1",    "2: G1 10,0,-1 F100",
                           "2: G0 10,0,1", "2: G0 10,0,-0.5", "2: G1 10,0,-2 F100",
                           "2: G0 10,0,1"};
        // Unlike G83, the tool does not go back to R between pecks: from -1 it rises only to -0.5.
        QTest::newRow("G73 backs off by the clearance")
            << QString() << QByteArray("G0 Z2\nG99 G73 Z-3 R1 Q2 F50\n")
            << QStringList{"0: G0 0,0,2",    "1: G0 0,0,1",      "1: G1 0,0,-1 F50",
                           "1: G0 0,0,-0.5", "1: G1 0,0,-3 F50", "1: G0 0,0,1"};
        // M30 ends the main program before it can run into O1000. Moves made in the subprogram
        // carry its own line, 6, not that of the call.
        QTest::newRow("M98 with L repeats, the body after M30")
            << QString()
            << QByteArray("O0001\nG0 X0 Y0 Z0\nM98 P1000 L2\nG0 X0 Y0\nM30\nO1000\n"
                          "G91 G1 X10 F100\nG90\nM99\n")
            << QStringList{"1: G0 0,0,0", "6: G1 10,0,0 F100", "6: G1 20,0,0 F100", "3: G0 0,0,0"};
        // The feed is converted along with the lengths, 10 in/min to 254 mm/min, and keeps that
        // value after G21.
        QTest::newRow("G20 switching to G21 mid-way")
            << QString() << QByteArray("G21 G0 X10\nG20 G1 X1 Y.5 F10\nG21 G1 X30\n")
            << QStringList{"0: G0 10,0,0", "1: G1 25.4,12.7,0 F254", "2: G1 30,12.7,0 F254"};
        // The arc starts at 8,5, so X-4 ends it at 4,5, and I-2 puts the centre at 6,5.
        QTest::newRow("G91 lines and an arc")
            << QString() << QByteArray("G91 G0 X10 Y5\nG1 X-2 Z-1 F50\nG3 X-4 Y0 I-2 J0\n")
            << QStringList{"0: G0 10,5,0", "1: G1 8,5,-1 F50", "2: G3 4,5,-1 @6,5,-1 XY F50"};
        QTest::newRow("block delete off: the block runs")
            << QString() << QByteArray("/G1 X5 F100\n/2 G0 X3\nG0 Y1\n")
            << QStringList{"0: G1 5,0,0 F100", "1: G0 3,0,0", "2: G0 3,1,0"};
        QTest::newRow("block delete on: skipped")
            << QStringLiteral("blockDelete") << QByteArray("/G1 X5 F100\n/2 G0 X3\nG0 Y1\n")
            << QStringList{"2: G0 0,1,0"};
        QTest::newRow("; starts a comment") << QString() << QByteArray("G0 X1 ; G0 X99\nG0 Y2;Y3\n")
                                            << QStringList{"0: G0 1,0,0", "1: G0 1,2,0"};
        QTest::newRow("; ends a block on that machine")
            << QStringLiteral("semicolonEndsBlock") << QByteArray("G0 X1;X2;\nY3;\n")
            << QStringList{"0: G0 1,0,0", "0: G0 2,0,0", "1: G0 2,3,0"};
        QTest::newRow("tape start, leader and end")
            << QString() << QByteArray("%  PART G0 X99\nG0 X1\n%\nG0 X2\n")
            << QStringList{"1: G0 1,0,0"};
        // Blocks above the first % still run. The rest of that % line is leader and is skipped, so
        // X99 makes no move, and the next % ends the tape.
        QTest::newRow("the first % further down, with its leader")
            << QString() << QByteArray("G0 X1\n(START)\n% PART X99\nG0 X2\n%\nG0 X3\n")
            << QStringList{"0: G0 1,0,0", "3: G0 2,0,0"};
        QTest::newRow("line ends CR, CR LF and LF CR CR")
            << QString() << QByteArray("G0 X1\rG0 X2\r\nG0 X3\n\r\rG0 X4")
            << QStringList{"0: G0 1,0,0", "1: G0 2,0,0", "2: G0 3,0,0", "5: G0 4,0,0"};
        // Only a number without a decimal point counts in thousandths: X12345 is 12.345 and Z-50
        // is -0.05, while Y1.5 stays.
        QTest::newRow("least input increment")
            << QStringLiteral("leastIncrement") << QByteArray("G0 X12345 Y1.5 Z-50\n")
            << QStringList{"0: G0 12.345,1.5,-0.05"};
        // X is given as a diameter and listed as a radius: X20 becomes 10.
        QTest::newRow("lathe diameter under G18")
            << QStringLiteral("lathe") << QByteArray("G18 G0 X20 Z5\nG1 X30 Z0 F100\n")
            << QStringList{"0: G0 10,0,5", "1: G1 15,0,0 F100"};
        // G92 makes 10,10 read as 0,0 without a move, so X5 is 15 in the listing. G28 Z5 then
        // rises by 5 in G91 and takes only the Z axis home.
        QTest::newRow("G92 renames the position, G28 goes home through a point")
            << QString() << QByteArray("G0 X10 Y10\nG92 X0 Y0\nG0 X5\nG91 G28 Z5\n")
            << QStringList{"0: G0 10,10,0", "2: G0 15,10,0", "3: G0 15,10,5", "3: G0 15,10,0"};
    }
    void makesTheMoves() {
        QFETCH(QString, options);
        QFETCH(QByteArray, tape);
        QFETCH(QStringList, moves);
        const TapeRun run = TapeInterpreter::run(tape, machineWith(options));
        QCOMPARE(written(run.moves), moves);
    }

    // Read in pieces on threads of their own, the tapes give the same moves: the modal state,
    // a subprogram's body, a cycle's positions and the lines run on across the pieces' ends.
    void makesTheMovesReadInPieces_data() { makesTheMoves_data(); }
    void makesTheMovesReadInPieces() {
        QFETCH(QString, options);
        QFETCH(QByteArray, tape);
        QFETCH(QStringList, moves);
        // Size 1 cuts at about every line end, while 7 and 40 put the cuts elsewhere, so a cycle
        // or a subprogram is split at different places.
        for (qsizetype piece : {1, 7, 40}) {
            const TapeRun run = runInPieces(tape, machineWith(options), piece);
            QCOMPARE(written(run.moves), moves);
        }
    }

    // Each fault is listed with its line, and the run goes on past it.
    void listsTheDiagnostics_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<QStringList>("diagnostics");
        QTest::newRow("a first rapid from the origin is no fault")
            << QByteArray("G0 X10 Y10\nG1 X0 F100\n") << QStringList{};
        QTest::newRow("arc without I, J, K or R")
            << QByteArray("G0 X10\nG2 X0 Y10 F100\n") << QStringList{"1: arc without I, J, K or R"};
        QTest::newRow("arc in the wrong plane's words")
            << QByteArray("G18 G0 X10\nG2 X0 Y10 J5 F100\n")
            << QStringList{"1: arc without I, J, K or R"};
        // With radius 10 round the origin, Y10.01 misses the circle by 0.01 mm and is told;
        // Y10.001 misses by 0.001 mm and passes.
        QTest::newRow("arc end off its circle, and one within 0.002 mm")
            << QByteArray("G0 X10\nG3 X0 Y10.01 I-10 F100\nG0 X10 Y0\nG3 X0 Y10.001 I-10\n")
            << QStringList{"1: the arc's end point is 0.0100 mm off its circle"};
        // 0.0001 in is 0.00254 mm, more than the 0.002 mm allowed in metric, yet passes here.
        // 0.0003 in, or 0.0076 mm, is over the inch limit.
        QTest::newRow("inch arcs: 0.0002 in is the limit")
            << QByteArray("G20 G0 X1\nG3 X0 Y1.0001 I-1 F10\nG0 X1 Y0\nG3 X0 Y1.0003 I-1\n")
            << QStringList{"3: the arc's end point is 0.0076 mm off its circle"};
        // With start and end the same, R leaves the centre open, as any direction would fit; the
        // centre form can close a circle.
        QTest::newRow("an R arc cannot close")
            << QByteArray("G0 X10\nG2 X10 Y0 R10 F100\n")
            << QStringList{"1: an arc in R form cannot make a full circle"};
        // The chord from 10 to -10 is 20 long, and a circle of radius 5 spans 10 at most.
        QTest::newRow("radius too small for the chord")
            << QByteArray("G0 X10\nG2 X-10 R5 F100\n")
            << QStringList{"1: the arc's radius R5 is too small for its end point"};
        QTest::newRow("unknown words")
            << QByteArray("G0 X1 E5\nG1 A90 F10 @\n")
            << QStringList{"0: unknown word \"E5\"", "1: unknown word \"A90\"",
                           "1: unknown word \"@\""};
        QTest::newRow("unsupported G codes, named")
            << QByteArray("G68 X0 Y0 R45\nG54.1 P2\n")
            << QStringList{"0: G68 is not supported", "1: G54.1 is not supported"};
        QTest::newRow("unclosed comment")
            << QByteArray("G0 X1 (NOTE\n") << QStringList{"0: comment not closed"};
        QTest::newRow("values out of range")
            << QByteArray("N123456 G0 X1\nG1 X2 F-5\nT-1\nG0 X200000\n")
            << QStringList{"0: value out of range: N123456", "1: value out of range: F-5",
                           "1: feed move without a feed rate (F)", "2: value out of range: T-1",
                           "3: value out of range: X200000"};
        // K-10 is a valid offset on the G2 block, but K-2 is no valid count in G81. K10000 is
        // beyond the largest count, and outside a cycle K200000 fails as too large a length.
        QTest::newRow("K: an arc centre's offset under G18, a count in a cycle")
            << QByteArray("G18 G0 X70. Z0\nG2 X80. Z-10. I0. K-10. F100\n"
                          "G17 G81 X1 Y1 Z-1 R1 K-2\nX2 K10000\nG80\nG19 G0 Y0 K200000\n")
            << QStringList{"2: value out of range: K-2", "3: value out of range: K10000",
                           "5: value out of range: K200000"};
        QTest::newRow("a call to a program not in the tape")
            << QByteArray("M98 P2000\nG0 X1\nM30\n")
            << QStringList{"0: M98 calls O2000, which is not in the tape"};
        // The number does not fit in 32 bits; it must be told as out of range and not wrap round
        // to some other program.
        QTest::newRow("a call's number beyond any program number")
            << QByteArray("M98 P30010000000\nG0 X1\nM30\nO888888888888\nM99\n")
            << QStringList{"0: value out of range: P3.001e+10"};
        // An O number this large must not be cut down to one that a call could match, so O0005
        // stays missing.
        QTest::newRow("a program number beyond any call's")
            << QByteArray("M98 P5\nM30\nO888888888888\nM99\n")
            << QStringList{"0: M98 calls O0005, which is not in the tape"};
        // Eleven calls deep the twelfth is refused, told once; the repeats above it would run
        // 9999 to the tenth power blocks, so the run stops at its limit of blocks run in
        // subprograms, and says so.
        QTest::newRow("a subprogram that calls itself, repeated")
            << QByteArray("M98 P1\nM30\nO1\nG4 X0\nM98 P1 L9999\nM99\n")
            << QStringList{"4: subprograms nested deeper than 10: O0001 is not called",
                           "3: the subprograms run more than 10000000 blocks: the rest is not run"};
        // The fault is told on the last line read, 3, not on the call or the O line.
        QTest::newRow("a subprogram without M99")
            << QByteArray("M98 P5\nM30\nO5\nG0 X1\n")
            << QStringList{"3: the subprogram ends without M99"};
        QTest::newRow("a feed move without F, told once")
            << QByteArray("G1 X5\nX6\nF10\nG1 X7\n")
            << QStringList{"0: feed move without a feed rate (F)"};
        QTest::newRow("macro statements are not evaluated")
            << QByteArray("#1=5\nG0 X#1\n")
            << QStringList{"0: macro statement not evaluated", "1: macro statement not evaluated"};
        QTest::newRow("a canned cycle without its depth")
            << QByteArray("G81 X1 R1 F100\n") << QStringList{"0: canned cycle without a depth (Z)"};
        QTest::newRow("a word given twice")
            << QByteArray("G0 X1 X2\n") << QStringList{"0: X given twice; the last one counts"};
    }
    void listsTheDiagnostics() {
        QFETCH(QByteArray, tape);
        QFETCH(QStringList, diagnostics);
        const TapeRun run = TapeInterpreter::run(tape, TapeMachine());
        // The row's local variable hides the helper of the same name; the leading :: reaches the
        // helper.
        QCOMPARE(::diagnostics(run), diagnostics);
    }

    void listsTheDiagnosticsReadInPieces_data() { listsTheDiagnostics_data(); }
    void listsTheDiagnosticsReadInPieces() {
        QFETCH(QByteArray, tape);
        QFETCH(QStringList, diagnostics);
        for (qsizetype piece : {1, 7, 40})
            QCOMPARE(::diagnostics(runInPieces(tape, TapeMachine(), piece)), diagnostics);
    }

    // The range takes an arc's bulge, not only its ends.
    void rangeHoldsTheArcsBulge() {
        // Both ends of the half circle lie on Y0, and the top at Y10 comes from the arc between
        // them. Z goes down to 0 because the starting point at the origin counts too.
        const TapeRun run =
            TapeInterpreter::run("G0 X10 Y0 Z2\nG3 X-10 Y0 I-10 J0 F100\n", TapeMachine());
        QVERIFY(run.x.set && run.y.set && run.z.set);
        QCOMPARE(run.x.min, -10.0);
        QCOMPARE(run.x.max, 10.0);
        QCOMPARE(run.y.min, 0.0);
        QCOMPARE(run.y.max, 10.0);
        QCOMPARE(run.z.min, 0.0);
        QCOMPARE(run.z.max, 2.0);
        const TapeRun circle = TapeInterpreter::run("G0 X10\nG2 X10 I-10 F100\n", TapeMachine());
        QCOMPARE(circle.y.min, -10.0);
        QCOMPARE(circle.y.max, 10.0);
        // A tape without moves leaves the ranges unset, so set has to be asked before min and max
        // are used.
        QVERIFY(!TapeInterpreter::run("(NOTHING)\n", TapeMachine()).x.set);
    }

    // A lathe changes tools on T; an M6 beside the T is the same change, one on a later
    // block a change of its own.
    void aLatheChangesToolsOnT_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<QList<int>>("toolLines");
        QTest::newRow("T alone") << QByteArray("T1 (TURN)\nG0 X10\n") << QList<int>{0};
        QTest::newRow("T with M6") << QByteArray("T1 M6 (TURN)\nG0 X10\n") << QList<int>{0};
        QTest::newRow("M6 on the next block") << QByteArray("T1\nM6\nG0 X10\n") << QList<int>{0, 1};
    }
    void aLatheChangesToolsOnT() {
        QFETCH(QByteArray, tape);
        QFETCH(QList<int>, toolLines);
        const TapeRun run = TapeInterpreter::run(tape, machineWith(QStringLiteral("lathe")));
        QList<int> lines;
        for (const auto& t : run.tools)
            lines << t.line;
        QCOMPARE(lines, toolLines);
    }

    // Tools with their line's comment, the feeds and speeds used, the time from feeds and
    // the rapid rate of each axis.
    void tellsToolsFeedsAndTime() {
        TapeMachine machine;
        // Different rates for X and Z, so that the time shows which axis a rapid was charged to.
        machine.rapidX = 6000;
        machine.rapidZ = 3000;
        const QByteArray tape("T1 M6 (FACE MILL D50)\nS1000 M3\nG0 X100\nG1 X200 F100\n"
                              "G1 X300 F200\nT2\nM6 (DRILL 5)\nS2000\nG1 X400 F100\n"
                              "G0 Z-50\nG4 P1500\nG20 G1 X0 F10\n");
        const TapeRun run = TapeInterpreter::run(tape, machine);
        QCOMPARE(int(run.tools.size()), 2);
        QCOMPARE(run.tools[0].tool, 1);
        QCOMPARE(run.tools[0].line, 0);
        QCOMPARE(run.tools[0].comment, QStringLiteral("FACE MILL D50"));
        QCOMPARE(run.tools[1].tool, 2);
        QCOMPARE(run.tools[1].line, 6);
        QCOMPARE(run.tools[1].comment, QStringLiteral("DRILL 5"));
        QCOMPARE(run.moves.tool(0), 1);
        QCOMPARE(run.moves.tool(3), 2);
        // F100 is given twice but listed once, and the F10 under G20 is listed as 254 mm/min.
        QCOMPARE(run.feeds, (std::vector<double>{100, 200, 254}));
        QCOMPARE(run.speeds, (std::vector<double>{1000, 2000}));
        // 100 mm at 6000 mm/min 1 s; 100 mm at 100, 100 at 200, 100 at 100: 60 + 30 + 60 s;
        // 50 mm at 3000 mm/min 1 s; dwell 1.5 s; 400 mm at 254 mm/min.
        QCOMPARE(run.seconds, 1 + 60 + 30 + 60 + 1 + 1.5 + 400.0 / 254 * 60);
        // A switch to G20 in the last block does not make this an inch tape; one that begins with
        // G20 is.
        QVERIFY(!run.inch);
        QVERIFY(TapeInterpreter::run("G20\nG0 X1\n", machine).inch);
    }

    // A run asked to stop returns what it has, without finishing a long tape.
    void stopsWhenAsked() {
        QByteArray tape;
        for (int i = 0; i < 20000; ++i)
            tape += "G1 X" + QByteArray::number(i) + " F100\n";
        // The flag is set before the run starts, so the result does not depend on timing.
        std::atomic<bool> stop{true};
        const TapeRun run = TapeInterpreter::run(tape, TapeMachine(), &stop);
        QVERIFY(run.moves.size() < 20000);
        // The same tape without a flag gives a move per line, even for G1 X0 from the origin,
        // which shows that the short count above came from the flag.
        QCOMPARE(TapeInterpreter::run(tape, TapeMachine()).moves.size(), 20000);
    }

    // A tape large enough to be read on a thread of its own runs as a small one does: its
    // subprogram, a line of two blocks, its end, the state before a line far down.
    void runsALargeTapeAlike() {
        QByteArray tape("M98 P9\n");
        for (int i = 1; i <= 30000; ++i)
            tape += "G1 X" + QByteArray::number(i) + " F100\n";
        tape += "M30\nO9\nG0 Y5\nM99\n";
        // Keeps the test honest: a tape below this size would not take the path meant here.
        QVERIFY(tape.size() > 256 * 1024);
        TapeMachine machine;
        machine.semicolonComment = false;
        tape.replace("X30000 F100\n", "X30000 F100;Z-1\n");
        const TapeRun run = TapeInterpreter::run(tape, machine);
        QCOMPARE(run.moves.size(), 30002);
        QCOMPARE(written(run.moves).first(), QStringLiteral("30003: G0 0,5,0"));
        QCOMPARE(written(run.moves).last(), QStringLiteral("30000: G1 30000,5,-1 F100"));
        QCOMPARE(run.diagnostics.size(), size_t(0));
        const TapeModalState s = TapeInterpreter::stateBeforeLine(tape, machine, 15001);
        QCOMPARE(s.position.x, 15000.0);
        QCOMPARE(s.position.y, 5.0);
        std::atomic<bool> stop{true};
        QVERIFY(TapeInterpreter::run(tape, machine, &stop).moves.size() < 30002);
    }

    // The caret's look-ups, for a tape in order and for one whose subprogram runs twice.
    void findsTheMovesOfALine() {
        const TapeRun plain = TapeInterpreter::run("G0 X1\n(C)\nG81 X2 Z-1 R1 F9\n", TapeMachine());
        QCOMPARE(plain.moves.firstMoveAtOrAfterLine(1), 1);
        QCOMPARE(plain.moves.movesOfLine(2), (std::vector<int>{1, 2, 3, 4}));
        QCOMPARE(plain.moves.firstMoveAtOrAfterLine(3), plain.moves.size());
        const TapeRun sub =
            TapeInterpreter::run("M98 P7 L2\nG0 X9\nM30\nO7\nG91 G0 X1\nM99\n", TapeMachine());
        // G91 set in the subprogram stays in force after its return, so X9 adds to 2 and gives 11.
        QCOMPARE(written(sub.moves), (QStringList{"4: G0 1,0,0", "4: G0 2,0,0", "1: G0 11,0,0"}));
        QCOMPARE(sub.moves.movesOfLine(4), (std::vector<int>{0, 1}));
        QCOMPARE(sub.moves.firstMoveAtOrAfterLine(1), 2);
        QCOMPARE(sub.moves.firstMoveAtOrAfterLine(2), 0);
        QCOMPARE(sub.moves.firstMoveAtOrAfterLine(5), sub.moves.size());
    }
};

QTEST_GUILESS_MAIN(tst_TapeInterpreter)
#include "tst_TapeInterpreter.moc"
