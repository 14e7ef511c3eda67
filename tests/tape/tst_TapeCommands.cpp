/*
 * Runs the command-line program's tape commands on a real file and checks exit code, output bytes
 * and error lines. One machine is stored in the test's settings before the first test; after that
 * each row writes its tape to a file in a temporary folder and passes the path after the options.
 * A good run gives code 0, no error lines and the edited tape on the output. A refused one gives
 * code 2, no output and a single error line.
 */
#include "settings/SettingsStore.h"
#include "support/CliRunner.h"
#include "support/TestSettings.h"
#include "tape/TapeMachineStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_TapeCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The settings hold a machine that reads ";" as the end of a block, not chosen.
    void initTestCase() {
        SettingsStore store(m_home.settingsFile());
        TapeMachine lathe;
        lathe.name = QStringLiteral("Old Lathe");
        lathe.semicolonComment = false;
        QVERIFY(TapeMachineStore::write(store, lathe));
        // The store must be written out before the first command runs, since the commands look the
        // machine up in this settings file.
        QVERIFY(store.flush());
    }
    // QTest calls init before each row as well, and a failure here keeps that row from running
    // with no folder to write to.
    void init() { QVERIFY(m_dir.isValid()); }

    void writesTheEditedTape_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<QByteArray>("expected");
        using L = QStringList;
        // Numbers run 10, 20, 30 by default. The % and O lines get none, and on a block-delete
        // line the number goes behind the slash: /G1 X2 becomes /N20 G1 X2.
        QTest::newRow("renumber, CR LF kept")
            << "renumber" << L{} << QByteArray("%\r\nO1\r\nG0 X1\r\n/G1 X2\r\nM30\r\n%\r\n")
            << QByteArray("%\r\nO1\r\nN10 G0 X1\r\n/N20 G1 X2\r\nN30 M30\r\n%\r\n");
        // A jump follows its target: N1 becomes N005, so GOTO1 turns into GOTO5, without the
        // padding. X2 had no number, gets none and uses up no step, so the next is N010.
        QTest::newRow("renumber with every option")
            << "renumber" << L{"--start", "5", "--step", "5", "--digits", "3", "--only-numbered"}
            << QByteArray("N1 X1\nX2\nN9 GOTO1\n") << QByteArray("N005 X1\nX2\nN010 GOTO5\n");
        QTest::newRow("renumber --remove")
            << "renumber" << L{"--remove"} << QByteArray("N1 X1\n/N2 X2\n")
            << QByteArray("X1\n/X2\n");
        // The empty line stays bare because "empty" is not in the list, and it takes no number
        // from the sequence: N30 is followed by N40.
        QTest::newRow("renumber --also")
            << "renumber" << L{"--also", "comments,assignments,programs"}
            << QByteArray("%\nO1 (A)\n(B)\n#1=2\n\nG0 X1\n%\n")
            << QByteArray("%\nN10 O1 (A)\nN20 (B)\nN30 #1=2\n\nN40 G0 X1\n%\n");
        // This tape has no blanks, and its number is expected right against the word, N10X1; the
        // empty line becomes a bare N20 with its line end kept.
        QTest::newRow("renumber --also empty")
            << "renumber" << L{"--also", "empty"} << QByteArray("X1\n\n")
            << QByteArray("N10X1\nN20\n");
        QTest::newRow("renumber, a semicolon a comment on the chosen machine")
            << "renumber" << L{} << QByteArray("G0 X1; G1 X2\n")
            << QByteArray("N10 G0 X1; G1 X2\n");
        // The semicolon splits the line into two numbered blocks. Nothing follows the last
        // semicolon, so no N30 is written, and the machine is found although its name is given in
        // lower case.
        QTest::newRow("renumber --machine, a semicolon the end of a block")
            << "renumber" << L{"--machine", "old lathe"} << QByteArray("G0 X1; G1 X2;\n")
            << QByteArray("N10 G0 X1; N20 G1 X2;\n");
        // These bytes are not valid UTF-8, so a command that decoded and re-encoded the tape as
        // UTF-8 would damage them.
        QTest::newRow("Windows-1252 bytes and a lone CR kept")
            << "renumber" << L{} << QByteArray("G0 X1 (\xB0 \xE9)\rG1 X2\r")
            << QByteArray("N10 G0 X1 (\xB0 \xE9)\rN20 G1 X2\r");
        // The escape \xBF ends at the G, which is no hex digit, so the tape is the three mark
        // bytes followed by G0. The number has to go behind the mark.
        QTest::newRow("a byte-order mark stays first")
            << "renumber" << L{} << QByteArray("\xEF\xBB\xBFG0 X1\n")
            << QByteArray("\xEF\xBB\xBFN10 G0 X1\n");
        // The blank inside (A B) is comment text; neither inserting nor removing spaces may touch
        // it.
        QTest::newRow("spaces --insert")
            << "spaces" << L{"--insert"} << QByteArray("N10G0X1(A B)\r\n")
            << QByteArray("N10 G0 X1 (A B)\r\n");
        QTest::newRow("spaces --remove")
            << "spaces" << L{"--remove"} << QByteArray("N10 G0 X1 (A B)\n")
            << QByteArray("N10G0X1(A B)\n");
        QTest::newRow("blockdelete --add")
            << "blockdelete" << L{"--add"} << QByteArray("%\nN10 X1\n/2 X2\n")
            << QByteArray("%\n/N10 X1\n/2 X2\n");
        QTest::newRow("blockdelete --remove")
            << "blockdelete" << L{"--remove"} << QByteArray("/N10 X1\n/2 X2\n")
            << QByteArray("N10 X1\nX2\n");
    }
    void writesTheEditedTape() {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, tape);
        QFETCH(QByteArray, expected);
        const QString path = write(tape);
        const CliRun r = runPelmar(command, options + QStringList{path});
        // Checked before the code, so that a failing run reports the program's own error text.
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.err));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.outBytes, expected);
    }

    void refusesInOneLine_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("tape");
        // %1 stands for the tape's path, which is known only once the row runs.
        QTest::addColumn<QString>("error");
        using L = QStringList;
        QTest::newRow("a missing target") << "renumber" << L{} << QByteArray("N10 GOTO30\n")
                                          << "pelmar renumber: %1: line 1: no block N30 for GOTO30";
        QTest::newRow("past 99999")
            << "renumber" << L{"--start", "99995", "--step", "5"} << QByteArray("X1\nX2\nX3\n")
            << "pelmar renumber: %1: line 2 would be numbered 100000, past 99999";
        QTest::newRow("a step of 0") << "renumber" << L{"--step", "0"} << QByteArray("X1\n")
                                     << "pelmar renumber: --step takes a number from 1 to 99999 "
                                        "(see pelmar renumber --help)";
        QTest::newRow("an unknown option")
            << "renumber" << L{"--bogus"} << QByteArray("X1\n")
            << "pelmar renumber: unknown option '--bogus' (see pelmar renumber --help)";
        QTest::newRow("an unknown kind to number")
            << "renumber" << L{"--also", "comments,percent"} << QByteArray("X1\n")
            << "pelmar renumber: --also takes a list of comments, empty, assignments and "
               "programs (see pelmar renumber --help)";
        QTest::newRow("a machine not stored")
            << "renumber" << L{"--machine", "Router"} << QByteArray("X1\n")
            << "pelmar renumber: no machine 'Router' (stored: Old Lathe)";
        // b.tap is taken as the FILE, so the path that the test adds last is the surplus one and
        // the one named.
        QTest::newRow("two files") << "spaces" << L{"--insert", "b.tap"} << QByteArray("X1\n")
                                   << "pelmar spaces: one FILE only, '%1' is another (see pelmar "
                                      "spaces --help)";
        QTest::newRow("spaces without its choice")
            << "spaces" << L{} << QByteArray("X1\n")
            << "pelmar spaces: --insert or --remove is needed (see pelmar spaces --help)";
        QTest::newRow("blockdelete without its choice")
            << "blockdelete" << L{} << QByteArray("X1\n")
            << "pelmar blockdelete: --add, --remove or --toggle is needed (see pelmar "
               "blockdelete --help)";
    }
    void refusesInOneLine() {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, tape);
        QFETCH(QString, error);
        const QString path = write(tape);
        const CliRun r = runPelmar(command, options + QStringList{path});
        QCOMPARE(r.code, 2);
        // No part of a tape may reach the output of a refused run, or a redirected file would hold
        // a broken one.
        QCOMPARE(r.outBytes, QByteArray());
        // arg is called only where the row has a %1, because QString warns about an argument
        // without a place marker.
        QCOMPARE(r.errors,
                 QStringList{error.contains(QLatin1String("%1")) ? error.arg(path) : error});
    }

    void aMissingFileIsOneLine() {
        const CliRun r =
            runPelmar(QStringLiteral("renumber"), {m_dir.filePath(QStringLiteral("no.tap"))});
        QCOMPARE(r.code, 2);
        // The count is checked first: QCOMPARE leaves the test on a mismatch, so first() is not
        // called on an empty list. The rest of the line, with the path, is left open.
        QCOMPARE(r.errors.size(), 1);
        QVERIFY(r.errors.first().startsWith(QLatin1String("pelmar renumber: cannot read '")));
    }

    void aFolderIsRefused() {
        // A path that exists but is no file must also end in code 2 and one line; its wording is
        // not fixed here.
        const CliRun r =
            runPelmar(QStringLiteral("blockdelete"), {QStringLiteral("--add"), m_dir.path()});
        QCOMPARE(r.code, 2);
        QCOMPARE(r.errors.size(), 1);
    }

private:
    QString write(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("a.tap"));
        QFile f(path);
        // QVERIFY returns without a value and so cannot be used in a function that returns the
        // path; qFatal ends the run instead of letting a test go on with a short tape. The file is
        // closed as f goes out of scope, before the command reads it.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the tape");
        return path;
    }
    // Lives as long as the test object, so the machine stored at the start is there for the later
    // rows.
    TestSettingsHome m_home;
    // One folder for the whole run: a.tap is overwritten by each row, and the folder is removed
    // with the object.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_TapeCommands)
#include "tst_TapeCommands.moc"
