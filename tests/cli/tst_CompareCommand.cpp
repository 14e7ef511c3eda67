/*
 * Runs the compare command through runPelmar and checks its output, error lines and exit status.
 * The first test takes the system's diff as its reference, so its rows hold pairs of inputs and no
 * expected text. The later tests keep the expected lines or messages in their rows and run the
 * command inside the test's temporary folder, so that bare file names resolve there. Exit status 0
 * stands for no difference, 1 for differences and 2 for a command line or a file that cannot be
 * used.
 */
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray numbered(int from, int to, const char* prefix = "G1 X") {
    QByteArray out;
    for (int i = from; i <= to; ++i)
        out += prefix + QByteArray::number(i) + "\n";
    return out;
}

} // namespace

class tst_CompareCommand : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Opening with WriteOnly truncates, so each data row can reuse the same names. The file closes
    // when f goes out of scope, before the caller starts a process that reads it. A failure ends
    // the run with qFatal, because QVERIFY uses a plain return, which does not fit a function with
    // a result.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    // A plain compare prints what diff -u prints for the same two files, byte for byte, with
    // the same exit status.
    void plainCompareIsWhatDiffPrints_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        // Seven lines, with a percent sign as the first and the last; the rows below cut and edit
        // the text by that layout.
        const QByteArray tape = "%\nO1000\nN10 G90\nN20 G0 X3.1\nN30 G1 Z-1. F100.\nN40 M30\n%\n";
        QTest::newRow("equal") << tape << tape;
        QTest::newRow("one block changed") << tape << QByteArray(tape).replace("X3.1", "X3.2");
        QTest::newRow("a block inserted at the top") << tape << "(PART 7)\n" + tape;
        // Cuts the closing percent sign together with its line feed, so the shorter file still
        // ends in a complete line.
        QTest::newRow("a block deleted at the end") << tape << tape.chopped(2);
        QTest::newRow("empty against a program") << QByteArray() << tape;
        QTest::newRow("a program against empty") << tape << QByteArray();
        QTest::newRow("changes far apart: two hunks")
            << numbered(1, 40)
            << numbered(1, 40).replace("X5\n", "X5.5\n").replace("X30\n", "Y30\n");
        QTest::newRow("changes six lines apart: one hunk")
            << numbered(1, 40)
            << numbered(1, 40).replace("X5\n", "X5.5\n").replace("X12\n", "Y12\n");
        QTest::newRow("changes seven lines apart: two hunks")
            << numbered(1, 40)
            << numbered(1, 40).replace("X5\n", "X5.5\n").replace("X13\n", "Y13\n");
        // The opening percent sign has no line feed before it, so only the closing one matches,
        // and M2 goes in ahead of it. That last line is then context in the hunk, and diff marks
        // its missing line end.
        QTest::newRow("both without a final line end, last line changed")
            << tape.chopped(1) << QByteArray(tape.chopped(1)).replace("\n%", "\nM2\n%");
        QTest::newRow("both without a final line end, last line kept")
            << tape.chopped(1) << QByteArray(tape.chopped(1)).replace("N10", "N11");
        QTest::newRow("CR LF on both sides")
            << QByteArray(tape).replace("\n", "\r\n")
            << QByteArray(tape).replace("X3.1", "X4").replace("\n", "\r\n");
        // The removal has to come first, since replace changes every match: done second, it would
        // also take out the copy placed after X15.
        QTest::newRow("a block moved")
            << numbered(1, 20)
            << numbered(1, 20).replace("G1 X3\n", "").replace("G1 X15\n", "G1 X15\nG1 X3\n");
        // Two more B lines could go in at several places with an equally short result. The row
        // holds the command to the place that diff chooses.
        QTest::newRow("repeated lines inserted")
            << QByteArray("A\nB\nB\nC\n") << QByteArray("A\nB\nB\nB\nB\nC\n");
    }
    void plainCompareIsWhatDiffPrints() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        const QString diffProgram = QStandardPaths::findExecutable(QStringLiteral("diff"));
        if (diffProgram.isEmpty())
            QSKIP("no diff on this system");
        // Both programs read these same two files, so the names and times in the header lines can
        // agree. The files are written once, before either program runs.
        const QString pa = write(QStringLiteral("a.tap"), a);
        const QString pb = write(QStringLiteral("b.tap"), b);
        QProcess diff;
        diff.setWorkingDirectory(m_dir.path());
        diff.start(diffProgram,
                   {QStringLiteral("-u"), QStringLiteral("a.tap"), QStringLiteral("b.tap")});
        QVERIFY(diff.waitForFinished());
        const CliRun ours =
            runPelmar(QStringLiteral("compare"), {QStringLiteral("a.tap"), QStringLiteral("b.tap")},
                      m_dir.path());
        QCOMPARE(ours.err, QString());
        QCOMPARE(ours.out, QString::fromUtf8(diff.readAllStandardOutput()));
        QCOMPARE(ours.code, diff.exitCode());
        Q_UNUSED(pa);
        Q_UNUSED(pb);
    }

    void switchesDecideWhatDiffers_data() {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("lines"); // the lines after the two headers
        const QStringList none;
        // Without switches the block numbers alone make each of the three lines differ.
        QTest::newRow("plain") << none << 1
                               << QStringList{
                                      "@@ -1,3 +1,3 @@", "-N10 G0 X3.1 F100.",     "-N20 G1 Z-1.",
                                      "-N30 M30",        "+N100 G00 X3.100 F200.", "+N110 G1 Z-1.",
                                      "+N120 M30"};
        // Lines that match only under a switch are printed as context in the old file's wording:
        // N20 and N30, not N110 and N120.
        QTest::newRow("numbers ignored")
            << QStringList{"--ignore-numbers"} << 1
            << QStringList{"@@ -1,3 +1,3 @@", "-N10 G0 X3.1 F100.", "+N100 G00 X3.100 F200.",
                           " N20 G1 Z-1.", " N30 M30"};
        // By value G0 equals G00 and X3.1 equals X3.100, but F100 against F200 still keeps the
        // first line apart.
        QTest::newRow("numbers ignored, by value")
            << QStringList{"--ignore-numbers", "--by-value"} << 1
            << QStringList{"@@ -1,3 +1,3 @@", "-N10 G0 X3.1 F100.", "+N100 G00 X3.100 F200.",
                           " N20 G1 Z-1.", " N30 M30"};
        QTest::newRow("numbers and feeds ignored, by value")
            << QStringList{"--ignore-numbers", "--by-value", "--ignore-feeds"} << 0 << none;
        // Carries the file names itself, to place them before the switches; the test sees old.tap
        // in the list and adds no names.
        QTest::newRow("switches after the files")
            << QStringList{"old.tap", "new.tap", "--ignore-numbers", "--by-value", "--ignore-feeds"}
            << 0 << none;
        // The feeds differ by 200 - 100 = 100, so a difference as large as the tolerance still
        // counts as equal.
        QTest::newRow("a tolerance that takes the feed in")
            << QStringList{"--ignore-numbers", "--by-value", "--tolerance", "100"} << 0 << none;
    }
    void switchesDecideWhatDiffers() {
        QFETCH(QStringList, switches);
        QFETCH(int, code);
        QFETCH(QStringList, lines);
        write(QStringLiteral("old.tap"), "N10 G0 X3.1 F100.\nN20 G1 Z-1.\nN30 M30\n");
        write(QStringLiteral("new.tap"), "N100 G00 X3.100 F200.\nN110 G1 Z-1.\nN120 M30\n");
        QStringList args = switches;
        if (!args.contains(QStringLiteral("old.tap")))
            args << QStringLiteral("old.tap") << QStringLiteral("new.tap");
        const CliRun r = runPelmar(QStringLiteral("compare"), args, m_dir.path());
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.code, code);
        // Files that count as equal print nothing at all, not even the two header lines.
        if (lines.isEmpty()) {
            QCOMPARE(r.out, QString());
            return;
        }
        // Only the part up to the tab is compared, because what follows it changes from run to
        // run. value(0) gives an empty string when there is no output, so the check fails without
        // reading past the end.
        QVERIFY(r.lines.value(0).startsWith(QStringLiteral("--- old.tap\t")));
        QVERIFY(r.lines.value(1).startsWith(QStringLiteral("+++ new.tap\t")));
        QCOMPARE(r.lines.mid(2), lines);
    }

    // Files a and b are not created, so the rows naming them also show that a bad option is
    // reported before a file is read.
    void aWrongCommandLineIsOneLineAndExitTwo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        using L = QStringList;
        QTest::newRow("unknown option")
            << L{"--bogus", "a", "b"}
            << "pelmar compare: unknown option '--bogus' (see pelmar compare --help)";
        QTest::newRow("one file") << L{"a.tap"}
                                  << "usage: pelmar compare [--ignore-numbers] [--ignore-blanks] "
                                     "[--ignore-comments] [--by-value [--tolerance T]] "
                                     "[--ignore-feeds] [--ignore-case] [--line-ends] A B";
        QTest::newRow("tolerance without a number")
            << L{"--by-value", "--tolerance"}
            << "pelmar compare: --tolerance takes a number of 0 or more";
        QTest::newRow("a negative tolerance")
            << L{"--by-value", "--tolerance", "-1", "a", "b"}
            << "pelmar compare: --tolerance takes a number of 0 or more";
        QTest::newRow("tolerance without by value")
            << L{"--tolerance", "0.01", "a", "b"}
            << "pelmar compare: --tolerance goes with --by-value";
        QTest::newRow("a missing file")
            << L{"present.tap", "missing.tap"}
            << "pelmar compare: cannot read 'missing.tap': No such file or directory";
        QTest::newRow("a file named like an option, after --")
            << L{"present.tap", "--", "--x"}
            << "pelmar compare: cannot read '--x': No such file or directory";
        QTest::newRow("a folder") << L{"present.tap", "."}
                                  << "pelmar compare: cannot read '.': It is not a regular file.";
    }
    void aWrongCommandLineIsOneLineAndExitTwo() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // Gives the file rows one readable file, so the other argument is the one the error must
        // name.
        write(QStringLiteral("present.tap"), "G1 X1\n");
        const CliRun r = runPelmar(QStringLiteral("compare"), args, m_dir.path());
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.errors, QStringList{error});
    }

    void theHelpNamesEverySwitch() {
        const CliRun r = runPelmar(QStringLiteral("help"), {QStringLiteral("compare")});
        QCOMPARE(r.code, 0);
        // The same eight switches stand in the usage text of the "one file" row, so a new switch
        // belongs in both places.
        for (const char* s :
             {"--ignore-numbers", "--ignore-blanks", "--ignore-comments", "--by-value",
              "--tolerance", "--ignore-feeds", "--ignore-case", "--line-ends"})
            QVERIFY2(r.out.contains(QLatin1String(s)), s);
    }
};

QTEST_GUILESS_MAIN(tst_CompareCommand)
#include "tst_CompareCommand.moc"
