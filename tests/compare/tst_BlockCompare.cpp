/*
 * Checks the compare of two program texts block by block: the hunks found under each switch, the
 * words marked inside them, and how a run stops and reports progress. The table-driven tests send
 * a row's two texts and its switch string through optionsOf() and compare(), then turn the result
 * into short text, so a failing row prints readable positions. The two tests on large texts build
 * BlockCompare themselves, because the stop flag and the progress callback have to be set before
 * run(). Many rows derive from kTape, so their expected line numbers count from its opening %.
 */
#include "compare/BlockCompare.h"

#include <QTest>

namespace {

// A small milling tape, and the same program changed one way at a time.
const QByteArray kTape = "%\n"
                         "O1000\n"
                         "N10 G90 G21\n"
                         "N20 G0 X3.1 Y0.5\n"
                         "N30 G1 Z-1. F100.\n"
                         "N40 X10. (CUT)\n"
                         "N50 M30\n"
                         "%\n";

// Works on its own copy, so the shared tape stays as it is, and changes every occurrence of from.
// If from does not occur, the text comes back unchanged, and a row expecting no hunks would then
// pass without testing its switch, so keep the search strings in step with kTape.
QByteArray replaced(QByteArray text, const char* from, const char* to) {
    return text.replace(from, to);
}

/// "numbers blanks comments value feeds case ends", any of them, and "tol=T".
CompareOptions optionsOf(const QString& switches) {
    CompareOptions o;
    // An empty string yields no parts, which leaves the defaults: the plain compare. "tol=0.01"
    // loses its first four characters and sets only the tolerance, so rows that use it also name
    // "value". An unknown word aborts the run, so a misspelt switch cannot pass as a plain
    // compare.
    for (const QString& w : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (w == QLatin1String("numbers"))
            o.ignoreNumbers = true;
        else if (w == QLatin1String("blanks"))
            o.ignoreBlanks = true;
        else if (w == QLatin1String("comments"))
            o.ignoreComments = true;
        else if (w == QLatin1String("value"))
            o.byValue = true;
        else if (w == QLatin1String("feeds"))
            o.ignoreFeeds = true;
        else if (w == QLatin1String("case"))
            o.ignoreCase = true;
        else if (w == QLatin1String("ends"))
            o.lineEnds = true;
        else if (w.startsWith(QLatin1String("tol=")))
            o.tolerance = w.mid(4).toDouble();
        else
            qFatal("unknown switch %s", qPrintable(w));
    }
    return o;
}

/// Hunks as "aStart,aCount/bStart,bCount", lines from 0, separated by blanks.
QString hunksText(const std::vector<CompareHunk>& hunks) {
    QStringList parts;
    for (const CompareHunk& h : hunks)
        parts << QStringLiteral("%1,%2/%3,%4")
                     .arg(h.aStart)
                     .arg(h.aCount)
                     .arg(h.bStart)
                     .arg(h.bCount);
    return parts.join(QLatin1Char(' '));
}

CompareResult compare(const QByteArray& a, const QByteArray& b, const CompareOptions& o) {
    // Both line tables end with this call, so callers can use only what the result itself holds.
    const TextLines la(a), lb(b);
    return BlockCompare(o).run(la, lb);
}

} // namespace

// Qt Test runs a slot once for each row built by the slot of the same name plus _data; a slot
// without such a partner runs once.
class tst_BlockCompare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hunksUnderEachSwitch_data() {
        // Each row streams its values in the order of these columns, and QFETCH finds them by name
        // and type. A bare literal is stored as a QString, so the byte columns need QByteArray
        // spelled out.
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("hunks");
        const QByteArray renumbered =
            replaced(replaced(replaced(replaced(replaced(kTape, "N10", "N100"), "N20", "N110"),
                                       "N30", "N120"),
                              "N40", "N130"),
                     "N50", "N140");
        QTest::newRow("identical, plain") << kTape << kTape << ""
                                          << "";
        QTest::newRow("renumbered, plain: every numbered block") << kTape << renumbered << ""
                                                                 << "2,5/2,5";
        QTest::newRow("renumbered, numbers ignored") << kTape << renumbered << "numbers"
                                                     << "";
        // Dropping N5 leaves the blank before X1 behind, so the blocks differ until blanks are
        // ignored too, as in the next row.
        QTest::newRow("numbers ignored: the blank after N still counts")
            << QByteArray("N5 X1\n") << QByteArray("X1\n") << "numbers"
            << "0,1/0,1";
        QTest::newRow("numbers and blanks ignored on a block without N")
            << QByteArray("N5 X1\n") << QByteArray("X1\n") << "numbers blanks"
            << "";
        // Three changes in one block: a blank removed, a blank doubled and a blank turned into a
        // tab.
        const QByteArray respaced = replaced(kTape, "N20 G0 X3.1 Y0.5", "N20G0  X3.1\tY0.5");
        QTest::newRow("re-spaced, plain") << kTape << respaced << ""
                                          << "3,1/3,1";
        QTest::newRow("re-spaced, blanks ignored") << kTape << respaced << "blanks"
                                                   << "";
        QTest::newRow("re-spaced, blanks ignored as tape words")
            << kTape << respaced << "blanks numbers"
            << "";
        QTest::newRow("blank inside a word, blanks ignored")
            << QByteArray("X 3.1\n") << QByteArray("X3.1\n") << "blanks"
            << "";
        const QByteArray recommented = replaced(kTape, "(CUT)", "(ROUGH CUT)");
        QTest::newRow("comment changed, plain") << kTape << recommented << ""
                                                << "5,1/5,1";
        QTest::newRow("comment changed, blanks ignored") << kTape << recommented << "blanks"
                                                         << "5,1/5,1";
        QTest::newRow("comment changed, comments ignored") << kTape << recommented << "comments"
                                                           << "";
        // The blank before the comment is taken out with it, so the texts differ by more than the
        // comment and the row asks for both switches.
        QTest::newRow("comment removed, comments and blanks ignored")
            << kTape << replaced(kTape, " (CUT)", "") << "comments blanks"
            << "";
        QTest::newRow("semicolon comment, comments ignored")
            << QByteArray("G0 X1 ; rapid\n") << QByteArray("G0 X1 ; fast\n") << "comments"
            << "";
        const QByteArray reformatted =
            replaced(replaced(replaced(kTape, "X3.1 Y0.5", "X03.100 Y.5"), "G0 ", "G00 "), "F100.",
                     "F100.0");
        QTest::newRow("number format changed, plain") << kTape << reformatted << ""
                                                      << "3,2/3,2";
        QTest::newRow("number format changed, by value") << kTape << reformatted << "value"
                                                         << "";
        QTest::newRow("G1 against G01, by value")
            << QByteArray("G1 X1\n") << QByteArray("G01 X1.\n") << "value"
            << "";
        // This row and the next two fix the default tolerance from both sides: 3.102 lies 0.002
        // from 3.1 and differs, while 3.1009 and 3.101, at 0.0009 and 0.001, count as equal.
        QTest::newRow("value beyond the tolerance")
            << kTape << replaced(kTape, "X3.1 ", "X3.102 ") << "value"
            << "3,1/3,1";
        QTest::newRow("value within the tolerance")
            << kTape << replaced(kTape, "X3.1 ", "X3.1009 ") << "value"
            << "";
        QTest::newRow("value at the tolerance's edge")
            << kTape << replaced(kTape, "X3.1 ", "X3.101 ") << "value"
            << "";
        // 3.1004 and 3.1011 round to different thousandths, yet lie 0.0007 apart.
        QTest::newRow("values either side of a step, within the tolerance")
            << replaced(kTape, "X3.1 ", "X3.1004 ") << replaced(kTape, "X3.1 ", "X3.1011 ")
            << "value"
            << "";
        QTest::newRow("value beyond the default, within a wider tolerance")
            << kTape << replaced(kTape, "X3.1 ", "X3.108 ") << "value tol=0.01"
            << "";
        QTest::newRow("a zero tolerance: only equal values")
            << kTape << replaced(kTape, "X3.1 ", "X3.1001 ") << "value tol=0"
            << "3,1/3,1";
        // Each switch is needed here: N0040 goes with the numbers, the blank before F with the
        // blanks, and 3.100 against 3.1 and 30.0 against 030. agree only by value.
        QTest::newRow("by value with numbers ignored: the issue's example")
            << QByteArray("N0040 X3.100 F30.0\n") << QByteArray("X3.1F030.\n")
            << "numbers blanks value"
            << "";
        QTest::newRow("a letter changed is no number change")
            << QByteArray("X3.1\n") << QByteArray("Y3.1\n") << "value"
            << "0,1/0,1";
        const QByteArray refed =
            replaced(replaced(kTape, "F100.", "F250."), "N50 M30", "N50 S1200 M30");
        QTest::newRow("feed and speed changed, plain") << kTape << refed << ""
                                                       << "4,1/4,1 6,1/6,1";
        QTest::newRow("feed and speed changed, feeds ignored") << kTape << refed << "feeds blanks"
                                                               << "";
        const QByteArray lower = replaced(kTape, "N20 G0 X3.1 Y0.5", "n20 g0 x3.1 y0.5");
        QTest::newRow("lower case, plain") << kTape << lower << ""
                                           << "3,1/3,1";
        QTest::newRow("lower case, case ignored") << kTape << lower << "case"
                                                  << "";
        QTest::newRow("lower case, case ignored, by value") << kTape << lower << "case value"
                                                            << "";
        const QByteArray inserted = replaced(kTape, "N40", "N35 G1 X5.\nN40");
        QTest::newRow("block inserted") << kTape << inserted << ""
                                        << "5,0/5,1";
        QTest::newRow("block deleted") << inserted << kTape << ""
                                       << "5,1/5,0";
        QTest::newRow("block inserted into a renumbered tape")
            << kTape << replaced(renumbered, "N130", "N125 G1 X5.\nN130") << "numbers"
            << "5,0/5,1";
        // A move shows as a removal and an insertion. Keeping A, B, C and M30 changes one line on
        // each side; keeping X9 in place of A, B and C would change three.
        QTest::newRow("block moved down past three")
            << QByteArray("X9\nA\nB\nC\nM30\n") << QByteArray("A\nB\nC\nX9\nM30\n") << ""
            << "0,1/0,0 4,0/3,1";
        QTest::newRow("two blocks moved up")
            << QByteArray("A\nB\nC\nD\nX1\nX2\n") << QByteArray("X1\nX2\nA\nB\nC\nD\n") << ""
            << "0,0/0,2 4,2/6,0";
        // A repeated block inserted shows after the copy it repeats.
        QTest::newRow("repeated block inserted: the later copy")
            << QByteArray("G1 X1\nG1 X2\nM30\n") << QByteArray("G1 X1\nG1 X2\nG1 X2\nM30\n") << ""
            << "2,0/2,1";
        // The final line end of the tape opens no ninth line, so the whole tape counts 8. An empty
        // text has no lines at all, yet a lone line end makes one empty line, as the last of these
        // four rows expects.
        QTest::newRow("empty against a program") << QByteArray() << kTape << ""
                                                 << "0,0/0,8";
        QTest::newRow("a program against empty") << kTape << QByteArray() << ""
                                                 << "0,8/0,0";
        QTest::newRow("empty against empty") << QByteArray() << QByteArray() << ""
                                             << "";
        QTest::newRow("empty against one line end") << QByteArray() << QByteArray("\n") << ""
                                                    << "0,0/0,1";
        const QByteArray noFinalEnd = kTape.chopped(1);
        QTest::newRow("no final line end") << kTape << noFinalEnd << ""
                                           << "";
        QTest::newRow("no final line end, tape switches") << kTape << noFinalEnd << "numbers value"
                                                          << "";
        QTest::newRow("no final line end, line ends asked") << kTape << noFinalEnd << "ends"
                                                            << "7,1/7,1";
        // Every line gets another end, so asking for line ends turns all 8 lines into one hunk,
        // while the other switches must find nothing.
        QByteArray crlf = kTape;
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF against LF") << kTape << crlf << ""
                                          << "";
        QTest::newRow("CR LF against LF, tape switches") << kTape << crlf << "numbers blanks value"
                                                         << "";
        QTest::newRow("CR LF against LF, line ends asked") << kTape << crlf << "ends"
                                                           << "0,8/0,8";
        QByteArray cr = kTape;
        cr.replace("\n", "\r");
        QTest::newRow("CR against LF") << kTape << cr << ""
                                       << "";
        QTest::newRow("mixed line ends, one changed block")
            << QByteArray("A\r\nB\nC\rD\n") << QByteArray("A\nB\r\nX\r\nD") << ""
            << "2,1/2,1";
        // A part program in Compac II is plain text: the tape switches are left off for it.
        QTest::newRow("a .src program, plain")
            << QByteArray("PARTNO TEST\nDCIR 1, 2, 3\nFINI\n")
            << QByteArray("PARTNO TEST\nDCIR 1,2,3\nFINI\n") << ""
            << "1,1/1,1";
    }
    void hunksUnderEachSwitch() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, switches);
        QFETCH(QString, hunks);
        const CompareResult r = compare(a, b, optionsOf(switches));
        // A stopped run has no hunks either, so without this check it could pass for a pair of
        // equal texts in the rows that expect none.
        QVERIFY(!r.stopped);
        QCOMPARE(hunksText(r.hunks), hunks);
        QCOMPARE(r.equal(), hunks.isEmpty());
    }

    void changedWordsAreMarked_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("marksA"); // "line:start+length"
        QTest::addColumn<QString>("marksB");
        // X3.1 starts at character 7 and is marked as a whole word of four characters, though only
        // its last digit differs. In b, G00 is one character longer and pushes X3.2 to 8. The N, G
        // and Y words are equal under these switches and get no mark.
        QTest::newRow("one number changed, by value")
            << QByteArray("N20 G0 X3.1 Y0.5\n") << QByteArray("N25 G00 X3.2 Y.5\n")
            << "numbers blanks value"
            << "0:7+4"
            << "0:8+4";
        // Z5 starts at character 6 and the mark covers just its two characters. Nothing of a is
        // lost, so that side has no marks.
        QTest::newRow("a word inserted, plain: blanks are never marked")
            << QByteArray("G1 X1 Y2\n") << QByteArray("G1 X1 Z5 Y2\n") << ""
            << ""
            << "0:6+2";
        QTest::newRow("a word inserted, blanks ignored")
            << QByteArray("G1 X1 Y2\n") << QByteArray("G1 X1 Z5 Y2\n") << "blanks"
            << ""
            << "0:6+2";
        // The comment counts as one word: it is marked from its bracket at character 3 over all
        // three characters.
        QTest::newRow("comment changed, as tape words")
            << QByteArray("X1 (A)\n") << QByteArray("X1 (B)\n") << "blanks value"
            << "0:3+3"
            << "0:3+3";
        QTest::newRow("marks across the lines of a changed block")
            << QByteArray("A\nX1\nX2\nB\n") << QByteArray("A\nX1\nX3\nB\n") << "value"
            << "2:0+2"
            << "2:0+2";
    }
    void changedWordsAreMarked() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, switches);
        QFETCH(QString, marksA);
        QFETCH(QString, marksB);
        const CompareResult r = compare(a, b, optionsOf(switches));
        auto text = [](const std::vector<WordMark>& marks) {
            QStringList parts;
            for (const WordMark& m : marks)
                parts << QStringLiteral("%1:%2+%3").arg(m.line).arg(m.start).arg(m.length);
            return parts.join(QLatin1Char(' '));
        };
        QCOMPARE(text(r.marksA), marksA);
        QCOMPARE(text(r.marksB), marksB);
    }

    void aSetStopEndsTheCompareStopped() {
        // With N shifted by one and X left alone, the texts share no line: N1 stands with X1 in a
        // but with X0 in b.
        QByteArray a, b;
        for (int i = 0; i < 200000; ++i) {
            a += "N" + QByteArray::number(i) + " X" + QByteArray::number(i % 977) + "\n";
            b += "N" + QByteArray::number(i + 1) + " X" + QByteArray::number(i % 977) + "\n";
        }
        // Raised before run() starts, so the outcome does not depend on timing or a second thread.
        // The compare gets the flag's address, so the flag has to outlive the run.
        std::atomic<bool> stop{true};
        const TextLines la(a), lb(b);
        BlockCompare c(optionsOf(""));
        c.setStop(&stop);
        const CompareResult r = c.run(la, lb);
        QVERIFY(r.stopped);
        QVERIFY(r.hunks.empty());
        // The hunk list is empty here, so equal() must not go by the hunks alone: a stopped
        // compare has not shown the texts to be equal.
        QVERIFY(!r.equal());
    }

    void progressRisesToTheEnd() {
        QByteArray a;
        for (int i = 0; i < 300000; ++i)
            a += "G1 X" + QByteArray::number(i) + "\n";
        QByteArray b = a;
        b.replace("G1 X150000\n", "G1 X7\n");
        // The callback writes here through a reference, so the vector has to live until the run is
        // over.
        std::vector<int> seen;
        const TextLines la(a), lb(b);
        BlockCompare c(optionsOf("value"));
        c.setProgress([&seen](int p) { seen.push_back(p); });
        const CompareResult r = c.run(la, lb);
        QCOMPARE(hunksText(r.hunks), QStringLiteral("150000,1/150000,1"));
        // Asks for at least one report besides the opening 0 and the closing 100. The order check
        // below lets a value repeat but not fall.
        QVERIFY(seen.size() >= 3);
        QCOMPARE(seen.front(), 0);
        QCOMPARE(seen.back(), 100);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_BlockCompare)
#include "tst_BlockCompare.moc"
