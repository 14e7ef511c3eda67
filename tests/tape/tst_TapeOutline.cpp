/*
 * Checks the outline built from a tape: programs, tool changes, operations, cycles, stops and
 * ends, each with its lines, kind and text. The rows give a tape and the entries expected, which
 * are compared as whole vectors, so a missing, extra or misplaced entry fails. A last test asks
 * for a stop.
 */
#include "tape/TapeOutline.h"

#include <QTest>

using Entry = TapeOutline::Entry;
using Kind = TapeOutline::Kind;
using Entries = std::vector<Entry>;
// Lets the vector be a column of test data and be fetched by QFETCH.
Q_DECLARE_METATYPE(Entries)

namespace QTest {
// QCOMPARE prints this when two outlines differ, one "first-last kind text;" for each entry with
// the kind as its number. The caller frees the text with delete[], so it must be a copy made by
// qstrdup.
template <> char* toString(const Entries& entries) {
    QByteArray s;
    for (const Entry& e : entries)
        s += QByteArray::number(e.line) + '-' + QByteArray::number(e.endLine) + ' ' +
             QByteArray::number(int(e.kind)) + ' ' + e.text.toUtf8() + "; ";
    return qstrdup(s.constData());
}
} // namespace QTest

class tst_TapeOutline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entries_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<Entries>("expected");
        QTest::newRow("a mill tape with a subprogram")
            << QByteArray("%\r\n"
                          "O1000 (BRACKET)\r\n"
                          "(T1 DRILL)\r\n"
                          "N10 T1 M6 (DRILL 6MM)\r\n"
                          "N20 (SPOT HOLES)\r\n"
                          "N30 G0 X0 Y0 S1000 M3\r\n"
                          "N40 G83 Z-10. R1. Q2. F100\r\n"
                          "N50 X10.\r\n"
                          "N60 G80\r\n"
                          "N70 M01 (CHECK)\r\n"
                          "N80 T2\r\n"
                          "N90 M6\r\n"
                          "N100 (FINISH)\r\n"
                          "N110 M98 P2000\r\n"
                          "N120 M30\r\n"
                          "O2000 (POCKET)\r\n"
                          "G1 X1\r\n"
                          "M99\r\n"
                          "%\r\n")
            << Entries{{1, 14, Kind::Program, "O1000 (BRACKET)"},
                       {3, 3, Kind::ToolChange, "T1 (DRILL 6MM)"},
                       {4, 4, Kind::Operation, "(SPOT HOLES)"},
                       {6, 6, Kind::Cycle, "G83 peck drilling cycle"},
                       {9, 9, Kind::Stop, "M01 optional stop (CHECK)"},
                       {11, 11, Kind::ToolChange, "T2"},
                       {12, 12, Kind::Operation, "(FINISH)"},
                       {14, 14, Kind::End, "M30 program end and rewind"},
                       {15, 17, Kind::Subprogram, "O2000 (POCKET)"}};
        // With no M6 in the tape, a T word is the change itself, so T0101 is entered on its own
        // line.
        QTest::newRow("a lathe tape changes tools with T alone")
            << QByteArray("O0001\nT0101 (OD ROUGH)\nG0 X50 Z2\n(FACE)\nT0202\nM30\n")
            << Entries{{0, 5, Kind::Program, "O0001"},
                       {1, 1, Kind::ToolChange, "T0101 (OD ROUGH)"},
                       {3, 3, Kind::Operation, "(FACE)"},
                       {4, 4, Kind::ToolChange, "T0202"},
                       {5, 5, Kind::End, "M30 program end and rewind"}};
        // The comment shares its line with a move and is still an operation; the move is left out
        // of the text.
        QTest::newRow("T then M6 on the next line")
            << QByteArray("T1\nM6\nG0 X1 (ROUGH)\n")
            << Entries{{1, 1, Kind::ToolChange, "T1"}, {2, 2, Kind::Operation, "(ROUGH)"}};
        // The M30 behind the semicolon is a comment and ends nothing, so the program runs to the
        // last line, 3.
        QTest::newRow("a name, a stop, words in comments are no entries")
            << QByteArray("<PART_A>\n(M00 T5 M6 G81)\nM0\nG81 X1 ; M30\n")
            << Entries{{0, 3, Kind::Program, "<PART_A>"},
                       {2, 2, Kind::Stop, "M0 program stop"},
                       {3, 3, Kind::Cycle, "G81 drilling cycle"}};
        QTest::newRow("a program runs to the next one")
            << QByteArray(":1\nX1\nO2\nX2\n")
            << Entries{{0, 1, Kind::Program, ":1"}, {2, 3, Kind::Program, "O2"}};
    }
    void entries() {
        QFETCH(QByteArray, tape);
        QFETCH(Entries, expected);
        QCOMPARE(TapeOutline::build(tape), expected);
    }

    void stopsWhenAsked() {
        QByteArray tape;
        for (int i = 0; i < 10000; ++i)
            tape += "T1 M6\n";
        // The flag is set before the build begins, and the result must be empty rather than a part
        // of the outline.
        const std::atomic<bool> stop{true};
        QVERIFY(TapeOutline::build(tape, {}, &stop).empty());
    }
};

QTEST_GUILESS_MAIN(tst_TapeOutline)
#include "tst_TapeOutline.moc"
