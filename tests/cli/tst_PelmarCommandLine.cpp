/*
 * Checks the part of the command line that commands have in common: help, version, unknown options
 * and unknown commands. Each data row holds the whole argument list, and the test gives its first
 * entry to runPelmar as the command and the rest as arguments. Help and version must go to
 * standard output with status 0, while mistakes give one line on standard error and status 2.
 */
#include "support/CliRunner.h"

#include <QTest>

class tst_PelmarCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersionGoToStandardOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("firstLine");
        using L = QStringList;
        const QString usage = QStringLiteral("usage: pelmar COMMAND [ARGUMENTS...]");
        QTest::newRow("--help") << L{"--help"} << usage;
        QTest::newRow("-h") << L{"-h"} << usage;
        QTest::newRow("help") << L{"help"} << usage;
        // The version is a string literal joined on at compile time, so PELMAR_VERSION must be
        // defined as a quoted string for this test.
        QTest::newRow("--version") << L{"--version"} << "pelmar (Pelmar Editor) " PELMAR_VERSION;
        QTest::newRow("help scan") << L{"help", "scan"} << "usage: pelmar scan [--] ITEM FILE...";
        QTest::newRow("scan --help")
            << L{"scan", "--help"} << "usage: pelmar scan [--] ITEM FILE...";
        QTest::newRow("scan -h") << L{"scan", "-h"} << "usage: pelmar scan [--] ITEM FILE...";
        // No a.src is created, so the row passes only if --help is acted on before the file is
        // read.
        QTest::newRow("--help after the arguments")
            << L{"associated", "a.src", "--help"} << "usage: pelmar associated [--json] FILE...";
        QTest::newRow("help find")
            << L{"help", "find"}
            << "usage: pelmar find [--subdirs] [--case] [--threads N] [-0] [--] FOLDER MASK [TEXT]";
    }
    void helpAndVersionGoToStandardOutput() {
        QFETCH(QStringList, args);
        QFETCH(QString, firstLine);
        // first() needs a list that is not empty, so every row has to give at least one argument.
        const CliRun r = runPelmar(args.first(), args.mid(1));
        QCOMPARE(r.code, 0);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.err));
        // Only the first line is fixed here, which leaves the rest of the help text free to
        // change.
        QCOMPARE(r.lines.value(0), firstLine);
    }

    void everyCommandHasItsHelp() {
        const CliRun all = runPelmar(QStringLiteral("--help"), {});
        for (const char* command :
             {"scan", "associated", "find", "renumber", "spaces", "blockdelete"}) {
            // The two blanks before the name and the one after it match the command's entry in the
            // list, so that a word such as find inside a sentence is less likely to pass for it.
            QVERIFY2(all.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(command))),
                     command);
            const CliRun one = runPelmar(QStringLiteral("help"), {QLatin1String(command)});
            QCOMPARE(one.code, 0);
            // More than two lines means that the help says something beyond its usage line.
            QVERIFY(one.lines.size() > 2);
            // Both ways of asking for help must give the same text in full, not just the same
            // first line.
            QCOMPARE(runPelmar(QLatin1String(command), {QStringLiteral("--help")}).out, one.out);
        }
    }

    void aWrongLineIsOneLineOnStandardErrorAndExitTwo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        using L = QStringList;
        QTest::newRow("unknown option")
            << L{"--bogus"} << "pelmar: unknown option '--bogus' (see pelmar --help)";
        // An unknown word in place of a command and an unknown word after help get different
        // messages, so the two rows are not interchangeable.
        QTest::newRow("unknown command")
            << L{"bogus"} << "pelmar: unknown command 'bogus' (see pelmar --help)";
        QTest::newRow("help on no such command")
            << L{"help", "bogus"} << "pelmar: no command 'bogus' (see pelmar --help)";
        // The item and the files are missing as well, yet the unknown option is what gets
        // reported. The message names the command and points to that command's own help.
        QTest::newRow("scan's unknown option")
            << L{"scan", "--bogus"}
            << "pelmar scan: unknown option '--bogus' (see pelmar scan --help)";
        QTest::newRow("associated's unknown option")
            << L{"associated", "--bogus", "a.src"}
            << "pelmar associated: unknown option '--bogus' (see pelmar associated --help)";
        // The folder and the mask are given properly, so the option is the only thing wrong.
        QTest::newRow("find's unknown option")
            << L{"find", "--bogus", ".", "*"}
            << "pelmar find: unknown option '--bogus' (see pelmar find --help)";
    }
    void aWrongLineIsOneLineOnStandardErrorAndExitTwo() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const CliRun r = runPelmar(args.first(), args.mid(1));
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.errors, QStringList{error});
    }

    void afterTwoDashesHelpIsAnArgument() {
        // "--" ends the options: a file named --help is looked at, not the help shown.
        const CliRun r = runPelmar(QStringLiteral("associated"),
                                   {QStringLiteral("--"), QStringLiteral("--help")});
        // The status is 2 because there is no file called --help where the command runs; a help
        // page would have given 0.
        QCOMPARE(r.code, 2);
        QVERIFY(!r.out.contains(QStringLiteral("usage:")));
        QCOMPARE(r.errors,
                 QStringList{"pelmar associated: cannot read '--help': No such file or directory"});
    }
};

QTEST_GUILESS_MAIN(tst_PelmarCommandLine)
#include "tst_PelmarCommandLine.moc"
