/*
 * Checks the modal state a tape has built up before a given line, and the blocks that bring a
 * machine back to it. Each test runs a short tape through stateBeforeLine, then compares the text
 * of preamble, whose argument is put after each block.
 */
#include "tape/TapeInterpreter.h"

#include <QtTest>

class tst_TapeModalState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The state the main program has made before a line, and the blocks that restore it.
    void restoresTheStateBeforeALine() {
        const QByteArray tape("G21 G17 G90 G55\n"
                              "T3 M6 (DRILL)\n"
                              "S1200 M3\n"
                              "M8\n"
                              "G0 X10 Y20 Z50\n"
                              "G1 Z-2 F300\n"
                              "G91 G1 X5\n"
                              "X5\n"
                              "M30\n");
        const TapeModalState s = TapeInterpreter::stateBeforeLine(tape, TapeMachine(), 7);
        QVERIFY(!s.inch);
        QCOMPARE(s.plane, 17);
        QVERIFY(s.incremental);
        QCOMPARE(s.workOffset, 55);
        QCOMPARE(s.tool, 3);
        QCOMPARE(s.spindleSpeed, 1200.0);
        QCOMPARE(s.spindle, 3);
        QCOMPARE(s.coolant, 8);
        QCOMPARE(s.feed, 300.0);
        QCOMPARE(s.motion, 1);
        QCOMPARE(s.position.x, 15.0);
        QCOMPARE(s.position.y, 20.0);
        QCOMPARE(s.position.z, -2.0);
        QCOMPARE(s.safeZ, 50.0);
        // The order matters: Z goes up to the safe 50 before X and Y move, and only then down to
        // -2. These moves are written with G90 because their positions are absolute; G91 and G1
        // come last, so the program goes on in its own modes.
        QCOMPARE(s.preamble("\r\n"), QByteArray("G21\r\nG17\r\nG91\r\nG55\r\nT3 M6\r\n"
                                                "S1200 M3\r\nM8\r\nG94 F300.\r\n"
                                                "G90 G0 Z50.\r\nG90 G0 X15. Y20.\r\n"
                                                "G90 G0 Z-2.\r\nG91\r\nG1\r\n"));
    }

    // An inch program is restored in inches (the arc stays below its start); a line before any
    // block gives the start state.
    void writesTheProgramsOwnUnits() {
        const QByteArray tape("G20 G18\nG0 X1.5 Y0 Z.25\nG2 X2. Z0 R.5 F12.5\nM5 M9\n");
        const TapeModalState s = TapeInterpreter::stateBeforeLine(tape, TapeMachine(), 3);
        QVERIFY(s.inch);
        QCOMPARE(s.preamble("\n"), QByteArray("G20\nG18\nG90\nG54\nM5\nM9\nG94 F12.5\n"
                                              "G0 Z0.25\nG0 X2. Y0.\nG0 Z0.\nG2\n"));
        const TapeModalState start = TapeInterpreter::stateBeforeLine(tape, TapeMachine(), 0);
        QCOMPARE(start.preamble(";"),
                 QByteArray("G21;G17;G90;G54;M5;M9;G94;G0 Z0.;G0 X0. Y0.;G0 Z0.;G0;"));
    }
};

QTEST_GUILESS_MAIN(tst_TapeModalState)
#include "tst_TapeModalState.moc"
