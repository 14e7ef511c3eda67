/*
 * Runs the program's find command over trees built in a temporary folder and checks the printed
 * names, the exit status and the error lines. The tests go through pelmar, which returns a CliRun
 * with the code, the lines and the raw output, except for the two about names that are not UTF-8:
 * those start the program with QProcess and compare bytes, since such names do not survive a
 * passage through text. FinderFixture provides the folder and removes it again at the end of the
 * test or row, so no tree is shared.
 */
#include "findfiles/FinderFixture.h"
#include "settings/SettingsStore.h"
#include "support/TestSettings.h"

#include "support/CliRunner.h"
#include <QtTest>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_FindCommand : public QObject {
    Q_OBJECT

    static CliRun pelmar(const QStringList& args, const QString& workingFolder = {}) {
        return runPelmar(QStringLiteral("find"), args, workingFolder);
    }

private Q_SLOTS:
    void listsWhatThePageLists() {
        FinderFixture fx;
        fx.write("a.src", "G1 PLUNGE MILL");
        // Fails by its text, while c.use holds the text and fails by its name.
        fx.write("b.src", "nothing here");
        fx.write("c.use", "plunge mill");
        fx.write("sub/d.src", "plunge mill");
        fx.write("sub/deeper/e.src", "Plunge Mill");
        const QString root = fx.tmp.path();

        // Without --subdirs only the given folder is searched. Case is ignored by default, so
        // "plunge mill" finds "PLUNGE MILL".
        CliRun top = pelmar({root, "*.src", "plunge mill"});
        QCOMPARE(top.code, 0);
        QCOMPARE(top.lines, QStringList{root + "/a.src"});

        // The slash at the end of the folder must not be doubled in the printed paths.
        CliRun all = pelmar({"--subdirs", root + "/", "*.src", "plunge mill"});
        QCOMPARE(all.code, 0);
        // The fixed order holds because a folder's own files are reported before those of its
        // subfolders.
        QCOMPARE(all.lines,
                 (QStringList{root + "/a.src", root + "/sub/d.src", root + "/sub/deeper/e.src"}));

        // The file a.src has the text in capitals and d.src in small letters, so only e.src is
        // left.
        CliRun heeded = pelmar({"--subdirs", "--case", root, "*.src", "Plunge Mill"});
        QCOMPARE(heeded.lines, QStringList{root + "/sub/deeper/e.src"});

        for (const char* threads : {"1", "3"}) {
            CliRun counted =
                pelmar({"--threads", threads, "--subdirs", root, "*.src", "plunge mill"});
            QCOMPARE(counted.code, 0);
            QCOMPARE(counted.lines, all.lines);
        }
    }

    // More small folders than the walk lists ahead of what it reports, one folder of more
    // entries than it tests ahead, one of more subfolders than the helpers list ahead for it,
    // a hidden folder, a link back to the top, a link to another folder, a link to a file and
    // a dangling one: on any number of threads the same files in the same order.
    void sameListOnAnyNumberOfThreads() {
        FinderFixture fx;
        const QByteArray pad(1500, 'g');
        // 280 files in 140 folders. Those whose a + b + k is divisible by 4 hold the text, behind
        // 1500 bytes of filler; that makes 69.
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 14; ++b)
                for (int k = 0; k < 2; ++k)
                    fx.write(QString("cell%1/job%2/p%3.src").arg(a).arg(b).arg(k),
                             (a + b + k) % 4 ? pad : pad + "Plunge Mill");
        // Every seventh file holds the text, 600 of 4200; the others stop one letter short of it.
        for (int i = 0; i < 4200; ++i)
            fx.write(QString("wide/f%1.src").arg(i, 4, 10, QChar('0')),
                     i % 7 ? "plunge mil" : "plunge mill");
        for (int i = 0; i < 300; ++i)
            fx.write(QString("many/d%1/p.src").arg(i, 3, 10, QChar('0')), "plunge mill");
        fx.write(".old/x.src", "plunge mill");
        // A walk that entered this link without noticing where it leads would go round in circles
        // and list files again under "back".
        QVERIFY(QFile::link(fx.tmp.path(), fx.path("cell3/job5/back")));
        // Named like a matching file but leading to a folder, so it must be entered. There p0.src
        // holds the text (4 + 0 + 0 is divisible by 4) and is listed a second time under this
        // path.
        QVERIFY(QFile::link(fx.path("cell4/job0"), fx.path("cell2/job2/elsewhere.src")));
        // The target matches and holds the text, but the mask goes by the link's own name, "file",
        // which does not end in ".src".
        QVERIFY(QFile::link(fx.path("cell4/job0/p0.src"), fx.path("cell1/job1/file")));
        QVERIFY(QFile::link(fx.path("nowhere"), fx.path("cell1/job1/dangling")));
        const QStringList args{"--subdirs", fx.tmp.path(), "*.src", "plunge mill"};
        const CliRun single = pelmar(QStringList{"--threads", "1"} + args);
        QCOMPARE(single.code, 0);
        // 69 from the cells, 600 from wide, 300 from many and 1 through elsewhere.src. A file
        // listed under "back" or ".old" would raise the sum.
        QCOMPARE(single.lines.size(), 69 + 600 + 300 + 1);
        QCOMPARE(single.lines.filter("/elsewhere.src/").size(), 1);
        QCOMPARE(single.lines.filter("/.old/").size(), 0);
        for (const char* threads : {"2", "8"}) {
            const CliRun r = pelmar(QStringList{"--threads", threads} + args);
            QCOMPARE(r.code, 0);
            QCOMPARE(r.lines, single.lines);
        }
    }

    // Output that takes many writes: every name once, whole, in the folders' listing order.
    void longOutputWhole_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("lines, one thread") << QStringList{"--threads", "1"};
        QTest::newRow("lines, four threads") << QStringList{"--threads", "4"};
        QTest::newRow("NUL-ended, four threads") << QStringList{"--threads", "4", "-0"};
    }
    void longOutputWhole() {
        QFETCH(QStringList, options);
        FinderFixture fx;
        // Makes the names 99 characters long. With the subfolder, a slash and the end byte that is
        // 104 bytes for each of the 2700 hits, or 280800, above the 256 KiB checked below even
        // before the path of the temporary folder is added.
        const QString tail(90, QChar('x'));
        for (const char* sub : {"one", "two"})
            for (int i = 0; i < 1500; ++i)
                fx.write(QString("%1/p%2%3.src").arg(sub).arg(i, 4, 10, QChar('0')).arg(tail),
                         i % 10 ? "plunge mill" : "plunge");
        QByteArrayList expected;
        // The order is read from the folders themselves, since a file system need not list names
        // sorted. The four characters behind "p" are the file's number; those divisible by 10 were
        // written without the full text.
        for (const QString& sub : listedEntries(fx.tmp.path()))
            for (const QString& name : listedEntries(fx.path(sub)))
                if (name.mid(1, 4).toInt() % 10)
                    expected << QFile::encodeName(fx.path(sub + "/" + name));
        // 1350 of the 1500 files in each of the two folders.
        QCOMPARE(expected.size(), 2700);
        const bool nul = options.contains("-0");
        const CliRun r =
            pelmar(options + QStringList{"--subdirs", fx.tmp.path(), "*.src", "plunge mill"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.outBytes.size() > 256 * 1024);
        // join puts the end byte only between names, so one more is added: the last name is ended
        // like the others.
        QCOMPARE(r.outBytes, expected.join(nul ? '\0' : '\n') + (nul ? '\0' : '\n'));
    }

    // A folder that is not a drive form is a host folder as it stands, relative ones too;
    // one that does not exist is an error.
    void hostFoldersAsTheyStand_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("code");
        // The printed paths begin with the folder as it was typed, so a relative folder gives
        // relative names and "." gives names starting with "./".
        QTest::newRow("relative") << "corpus" << QStringList{"corpus/a.src", "corpus/sub/b.src"}
                                  << 0;
        QTest::newRow("relative with separator")
            << "corpus/" << QStringList{"corpus/a.src", "corpus/sub/b.src"} << 0;
        QTest::newRow("relative below") << "corpus/sub" << QStringList{"corpus/sub/b.src"} << 0;
        QTest::newRow("dot") << "." << QStringList{"./corpus/a.src", "./corpus/sub/b.src"} << 0;
        QTest::newRow("absolute") << "<tmp>/corpus"
                                  << QStringList{"<tmp>/corpus/a.src", "<tmp>/corpus/sub/b.src"}
                                  << 0;
        QTest::newRow("missing, relative") << "nowhere" << QStringList{} << 2;
        QTest::newRow("missing, absolute") << "<tmp>/nowhere" << QStringList{} << 2;
        // Something exists under this path, but it cannot be walked, so it counts as an error just
        // like a missing folder.
        QTest::newRow("a file, not a folder") << "corpus/a.src" << QStringList{} << 2;
    }
    void hostFoldersAsTheyStand() {
        QFETCH(QString, folder);
        QFETCH(QStringList, expected);
        QFETCH(int, code);
        FinderFixture fx;
        fx.write("corpus/a.src", "plunge mill");
        fx.write("corpus/sub/b.src", "plunge mill");
        const QString root = fx.tmp.path();
        // The temporary folder is also the working folder, so relative folders resolve inside it.
        // Its path is known only here, which is why the rows carry a marker that is replaced now.
        CliRun r =
            pelmar({"--subdirs", folder.replace("<tmp>", root), "*.src", "plunge mill"}, root);
        QCOMPARE(r.code, code);
        QCOMPARE(r.lines, expected.replaceInStrings("<tmp>", root));
        // A failed run prints exactly one error line, a good one none.
        QCOMPARE(r.errors.size(), code == 0 ? 0 : 1);
    }

    // A program written on the home platform holds its accented letters in Windows-1252.
    void findsTheWindows1252Form() {
        FinderFixture fx;
        // DC is the capital U umlaut in Windows-1252. The literal is split because "B" and "E" are
        // hex digits and would be drawn into the escape.
        fx.write("ansi.src", "G1 \xdc"
                             "BER");
        fx.write("utf8.src", QString::fromUtf8("G1 ÜBER").toUtf8());
        fx.write("other.src", "G1 UBER");
        // The small umlaut has to find the capital one in both encodings, so folding reaches
        // beyond ASCII. A plain "U" is a different letter, and other.src stays out.
        CliRun r = pelmar({fx.tmp.path(), "*.src", QString::fromUtf8("Über")});
        QCOMPARE(r.code, 0);
        QStringList found = r.lines;
        // Both files lie in one folder, whose listing order is up to the file system.
        found.sort();
        QCOMPARE(found, (QStringList{fx.path("ansi.src"), fx.path("utf8.src")}));
    }

    // A folder in drive form is looked up in the Drives section of the settings. With P set to the
    // temporary folder, "p:\Jobs" leads to its folder "jobs" although the case differs in both
    // parts.
    void driveLetterThroughTheDriveTable() {
        FinderFixture fx;
        fx.write("jobs/a.src", "plunge mill");
        fx.write("jobs/sub/b.src", "plunge mill");
        TestSettingsHome home;
        {
            // The block ends the store's life before the program is started and reads the
            // settings.
            SettingsStore settings(home.settingsFile());
            settings.WriteText("Drives", "P", fx.tmp.path());
        }
        // The drive letter comes out as a capital, but the folder keeps the case it was typed in,
        // not the one on disk.
        QCOMPARE(pelmar({"p:\\Jobs", "*.src", "plunge mill"}).lines,
                 QStringList{"P:\\Jobs\\a.src"});
        // Names met on the way are printed as they are on disk, joined with backslashes.
        QCOMPARE(pelmar({"--subdirs", "P:", "*.src", "plunge mill"}).lines,
                 (QStringList{"P:\\jobs\\a.src", "P:\\jobs\\sub\\b.src"}));
    }

    // The names go out as the file system has them: a byte that is no UTF-8 stays that byte,
    // and with -0 each name ends in a NUL byte, so that a line break in a name stays in it.
    void namesAsTheFileSystemHasThem() {
        FinderFixture fx;
        fx.write("plain.src", "plunge mill");
        const QByteArray folder = QFile::encodeName(fx.tmp.path());
        // Created with open and a byte path, because a lone E9 is not valid UTF-8 and would not
        // pass through a QString unharmed.
        for (const QByteArray& name : {QByteArray("caf\xe9.src"), QByteArray("two\nlines.src")}) {
            const int fd = ::open((folder + '/' + name).constData(), O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "plunge mill", 11), ssize_t(11));
            ::close(fd);
        }
        // Listed in byte order, to agree with the sorted output below.
        const QByteArrayList expected{folder + "/caf\xe9.src", folder + "/plain.src",
                                      folder + "/two\nlines.src"};
        for (const bool nul : {false, true}) {
            QProcess p;
            p.start(QStringLiteral(PELMAR_CLI_PATH),
                    QStringList{"find"} + (nul ? QStringList{"-0"} : QStringList{}) +
                        QStringList{fx.tmp.path(), "*.src", "plunge mill"});
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitCode(), 0);
            const QByteArray out = p.readAllStandardOutput();
            QVERIFY(out.endsWith(nul ? '\0' : '\n'));
            // The last end byte is cut first; otherwise split would add an empty name.
            QByteArrayList names = out.chopped(1).split(nul ? '\0' : '\n');
            std::sort(names.begin(), names.end());
            if (nul)
                QCOMPARE(names, expected);
            else // the line break in the name splits it in two lines
                QCOMPARE(names.size(), 4);
            // Looks for the name together with its end byte, so the E9 must come out unchanged in
            // both forms of output.
            QVERIFY(out.contains(expected.first() + (nul ? '\0' : '\n')));
        }
    }

    // A folder whose name holds such a byte is walked and its files' text searched, whether it
    // is met on the way or given on the line (here relative, through the shell's printf).
    void foldersWithBytesThatAreNotUtf8() {
        FinderFixture fx;
        const QByteArray root = QFile::encodeName(fx.tmp.path());
        QVERIFY(::mkdir((root + "/sub\xfe").constData(), 0700) == 0);
        for (const QByteArray& name :
             {QByteArray("/sub\xfe/part\xff.src"), QByteArray("/sub\xfe/b.src")}) {
            const int fd = ::open((root + name).constData(), O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "plunge mill", 11), ssize_t(11));
            ::close(fd);
        }
        QProcess walk;
        walk.start(QStringLiteral(PELMAR_CLI_PATH),
                   {"find", "--subdirs", fx.tmp.path(), "*.src", "plunge mill"});
        QVERIFY(walk.waitForFinished(10000));
        QCOMPARE(walk.exitCode(), 0);
        QCOMPARE(walk.readAllStandardOutput(),
                 root + "/sub\xfe/b.src\n" + root + "/sub\xfe/part\xff.src\n");

        QProcess given;
        given.setWorkingDirectory(fx.tmp.path());
        // The shell builds the folder's name, since a QString argument cannot carry the byte FE
        // (octal 376). The program's path is the first argument after the script and so becomes
        // $0; exec puts the program in the shell's place, so the exit status read below is its
        // own.
        given.start(QStringLiteral("/bin/sh"),
                    {"-c", "exec \"$0\" find \"$(printf 'sub\\376')\" 'part*' 'plunge'",
                     QStringLiteral(PELMAR_CLI_PATH)});
        QVERIFY(given.waitForFinished(10000));
        QCOMPARE(given.readAllStandardError(), QByteArray());
        QCOMPARE(given.exitCode(), 0);
        // The mask "part*" leaves out b.src, which holds the text too.
        QCOMPARE(given.readAllStandardOutput(), QByteArray("sub\xfe/part\xff.src\n"));
    }

    // As grep's: 0 when something was found, 1 when nothing was, 2 for a wrong line.
    void exitStatusSaysWhetherAnythingWasFound_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lines");
        QTest::newRow("found") << QStringList{"<tmp>", "*.src", "plunge"} << 0 << 1;
        // Without a third argument no text is searched and the name alone decides.
        QTest::newRow("no name matches") << QStringList{"<tmp>", "*.tap"} << 1 << 0;
        QTest::newRow("no file holds the text") << QStringList{"<tmp>", "*.src", "drill"} << 1 << 0;
        QTest::newRow("empty folder") << QStringList{"<tmp>/empty", "*"} << 1 << 0;
        // The folder is relative to the working folder, which the test sets to the temporary one.
        QTest::newRow("two dashes, then a folder named like an option")
            << QStringList{"--", "--odd", "*.src"} << 0 << 1;
        // The two dashes end the options only for what follows them; -0 in front still takes
        // effect.
        QTest::newRow("-0 before the two dashes")
            << QStringList{"-0", "--", "--odd", "*.src"} << 0 << 1;
        QTest::newRow("without the two dashes it is an option")
            << QStringList{"--odd", "*.src"} << 2 << 0;
    }
    void exitStatusSaysWhetherAnythingWasFound() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(int, lines);
        FinderFixture fx;
        fx.write("a.src", "plunge mill");
        fx.write("--odd/b.src", "plunge mill");
        QVERIFY(QDir(fx.tmp.path()).mkdir("empty"));
        const CliRun r = pelmar(args.replaceInStrings("<tmp>", fx.tmp.path()), fx.tmp.path());
        QCOMPARE(r.code, code);
        // Counts end bytes instead of lines, so one check serves both forms of output.
        QCOMPARE(r.out.count(QLatin1Char(args.contains("-0") ? '\0' : '\n')), lines);
        // Finding nothing gives status 1 but no message; only a wrong line is reported.
        QCOMPARE(r.errors.size(), code == 2 ? 1 : 0);
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("folder only") << QStringList{"/tmp"};
        // A folder, a mask and a text are the most the command takes.
        QTest::newRow("too many") << QStringList{"/tmp", "*", "a", "b"};
        QTest::newRow("unknown option") << QStringList{"--deep", "/tmp", "*"};
        // 32767 characters are already refused.
        QTest::newRow("text too long") << QStringList{"/tmp", "*", QString(32767, 'x')};
        // The argument behind --threads is the folder here, which is no number.
        QTest::newRow("no thread count") << QStringList{"--threads", "/tmp", "*"};
        QTest::newRow("no threads") << QStringList{"--threads", "0", "/tmp", "*"};
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QCOMPARE(pelmar(args).code, 2);
    }
};

QTEST_GUILESS_MAIN(tst_FindCommand)
#include "tst_FindCommand.moc"
