#include "findfiles/FinderFixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestTRspFind : public QObject {
    Q_OBJECT

    /// Once the finder's thread has finished, every event it posted is queued: this delivers
    /// them all, so what has not arrived afterwards never will.
    static void deliverPosted() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    /// A finder on drive C, mapped to the fixture's folder.
    void onDriveC(TRspFind& finder, FinderFixture& fx) {
        const QString root = fx.tmp.path();
        finder.setDriveRoot([root](QChar c) { return c == QLatin1Char('C') ? root : QString(); });
        finder.setDrives(QStringLiteral("C"));
        fx.record(finder);
    }
    void onHostFolder(TRspFind& finder, FinderFixture& fx, const QString& rel = {}) {
        finder.setHostDirectories({rel.isEmpty() ? fx.tmp.path() : fx.path(rel)});
        fx.record(finder);
    }

private Q_SLOTS:
    void drivesKeepOnlyLetters_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("lower case, colon, digits") << "c:1d"
                                                   << "CD";
        QTest::newRow("blanks and signs") << " a-b z\\"
                                          << "ABZ";
        QTest::newRow("accented letter dropped") << QString::fromUtf8("éx") << "X";
    }
    void drivesKeepOnlyLetters() {
        QFETCH(QString, given);
        QFETCH(QString, kept);
        TRspFind finder;
        finder.setDrives(given);
        QCOMPARE(finder.Drives(), kept);
    }

    void foldersFromDriveAndDirectory_data() {
        QTest::addColumn<QStringList>("directories");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty folder: the drive's root")
            << QStringList{""}
            << QStringList{"dir C:", "file C:\\top.src", "dir C:\\windows",
                           "file C:\\windows\\w.src", "done"};
        QTest::newRow("no folders: the drive's root")
            << QStringList{}
            << QStringList{"dir C:", "file C:\\top.src", "dir C:\\windows",
                           "file C:\\windows\\w.src", "done"};
        QTest::newRow("folder without separator")
            << QStringList{"windows"}
            << QStringList{"dir C:\\windows", "file C:\\windows\\w.src", "done"};
        QTest::newRow("folder with separator")
            << QStringList{"\\windows"}
            << QStringList{"dir C:\\windows", "file C:\\windows\\w.src", "done"};
        QTest::newRow("folder on the same drive, as written")
            << QStringList{"c:\\WINDOWS"}
            << QStringList{"dir c:\\WINDOWS", "file c:\\WINDOWS\\w.src", "done"};
        QTest::newRow("folder on another drive: nothing searched")
            << QStringList{"D:\\windows"} << QStringList{"done"};
        QTest::newRow("colon elsewhere: passed over")
            << QStringList{"win:dows", "windows"}
            << QStringList{"dir C:\\windows", "file C:\\windows\\w.src", "done"};
        QTest::newRow("missing folder: reported, nothing found")
            << QStringList{"nowhere"} << QStringList{"dir C:\\nowhere", "done"};
    }
    void foldersFromDriveAndDirectory() {
        QFETCH(QStringList, directories);
        QFETCH(QStringList, expected);
        FinderFixture fx;
        fx.write("top.src", "x");
        fx.write("windows/w.src", "x");
        TRspFind finder;
        onDriveC(finder, fx);
        finder.setDirectories(directories);
        finder.setFileMask("*.src");
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.events, expected);
    }

    void noDriveCompletesAtOnce() {
        FinderFixture fx;
        TRspFind finder;
        fx.record(finder);
        finder.setDrives("1:");
        finder.setDirectories({"\\windows"});
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.events, QStringList{"done"});
    }

    // Each folder is reported before its entries, its entries come before its first
    // subfolder, and a subfolder is done with before the next one begins.
    void reportOrderIsDepthFirst() {
        FinderFixture fx;
        for (const char* f : {"r1.src", "r2.src", "a/a1.src", "a/a2.src", "a/deep/d.src",
                              "b/b1.src", "b/deep/e.src", "c/c.src"})
            fx.write(f, "x");
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        QVERIFY(fx.runToEnd(finder));

        const QString root = fx.tmp.path();
        QStringList open; // folders entered and not yet left
        QString current;
        for (const QString& e : std::as_const(fx.events)) {
            if (e.startsWith("dir ")) {
                current = e.mid(4);
                while (!open.isEmpty() && !current.startsWith(open.last() + "/"))
                    open.removeLast();
                QVERIFY2(open.isEmpty() ? current == root : true, qPrintable(e));
                open << current;
            } else if (e.startsWith("file ")) {
                QCOMPARE(QFileInfo(e.mid(5)).path(), current);
            }
        }
        QCOMPARE(fx.folders().size(), 6);
        QCOMPARE(fx.found().size(), 8);
        QCOMPARE(fx.events.last(), QString("done"));
    }

    // A FIFO blocks whoever opens it: the walk ending shows that it was never opened.
    void emptyTextReportsFoldersAndOpensNothing() {
        FinderFixture fx;
        fx.write("a.src", "plunge mill");
        fx.mkdir("folder.src");
        fx.write("other.txt", "plunge mill");
        QCOMPARE(::mkfifo(QFile::encodeName(fx.path("pipe.src")).constData(), 0600), 0);
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.SRC  ");
        QVERIFY(fx.runToEnd(finder));
        QStringList found = fx.found();
        found.sort();
        QCOMPARE(found,
                 (QStringList{fx.path("a.src"), fx.path("folder.src"), fx.path("pipe.src")}));

        finder.setContainingText("plunge mill");
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.found(), QStringList{fx.path("a.src")});
    }

    void textAcrossWindows_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("found");
        const int W = 32767, L = 11; // "plunge mill"
        QTest::newRow("at the start") << 70000 << 0 << L << true;
        QTest::newRow("across the first border") << 70000 << W - 5 << L << true;
        QTest::newRow("ending on the first border") << 70000 << W - L << L << true;
        QTest::newRow("across the second border") << 100000 << 2 * W - L - 4 << L << true;
        QTest::newRow("at the very end") << 70000 << 70000 - L << L << true;
        QTest::newRow("one window exactly, at its end") << W << W - L << L << true;
        QTest::newRow("absent") << 70000 << -1 << L << false;
        QTest::newRow("long text across the first border") << 70000 << W - 150 << 300 << true;
        QTest::newRow("long text across the second border")
            << 100000 << 2 * W - 300 - 7 << 300 << true;
        QTest::newRow("long text, only its head") << 70000 << -2 << 300 << false;
    }
    void textAcrossWindows() {
        QFETCH(int, size);
        QFETCH(int, at);
        QFETCH(int, length);
        QFETCH(bool, found);
        FinderFixture fx;
        QByteArray bytes(size, 'p'); // first letters everywhere: many near misses
        for (int i = 0; i < size; i += 7)
            bytes[i] = 'l';
        QByteArray text = "plunge mill";
        for (int i = 0; text.size() < length; ++i)
            text += char('a' + i % 26);
        QByteArray inFile = text.toUpper();
        if (at >= 0)
            bytes.replace(at, length, inFile);
        else if (at == -2)
            bytes.replace(32767 - 100, length - 1, inFile.left(length - 1));
        fx.write("big.src", bytes);
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        finder.setContainingText(QString::fromLatin1(text));
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.found().size(), found ? 1 : 0);
    }

    void caseFolding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("found");
        QTest::newRow("lower text, capitals")
            << "plunge mill" << QByteArray("G1 PLUNGE MILL") << false << true;
        QTest::newRow("capital text, mixed")
            << "PLUNGE MILL" << QByteArray("a Plunge mIll") << false << true;
        QTest::newRow("case heeded") << "plunge mill" << QByteArray("PLUNGE MILL") << true << false;
        QTest::newRow("case heeded, same case") << "Mill" << QByteArray("a Mill") << true << true;
        QTest::newRow("accented capital vs small")
            << QString::fromUtf8("é") << QString::fromUtf8("É").toUtf8() << false << false;
        QTest::newRow("accented same")
            << QString::fromUtf8("É") << QString::fromUtf8("xÉ").toUtf8() << false << true;
        QTest::newRow("bracket is no letter") << "{" << QByteArray("[") << false << false;
        QTest::newRow("at sign is no letter") << "`" << QByteArray("@") << false << false;
        QTest::newRow("file shorter than text")
            << "plunge" << QByteArray("plung") << false << false;
    }
    void caseFolding() {
        QFETCH(QString, text);
        QFETCH(QByteArray, content);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, found);
        FinderFixture fx;
        fx.write("p.src", content);
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        finder.setContainingText(text);
        finder.setCaseSensitive(caseSensitive);
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.found().size(), found ? 1 : 0);
    }

    void hiddenFolderNotEnteredHiddenFileExamined() {
        FinderFixture fx;
        fx.write(".hidden/in.src", "plunge mill");
        fx.write(".dot.src", "plunge mill");
        fx.write("shown/in.src", "plunge mill");
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        finder.setContainingText("plunge mill");
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.folders(), (QStringList{fx.tmp.path(), fx.path("shown")}));
        QStringList found = fx.found();
        found.sort();
        QCOMPARE(found, (QStringList{fx.path(".dot.src"), fx.path("shown/in.src")}));
    }

    void linksWalkedOnce() {
        FinderFixture fx;
        fx.write("a/real.src", "plunge mill");
        QVERIFY(QFile::link(fx.tmp.path(), fx.path("a/loop"))); // back to the root
        QVERIFY(QFile::link(fx.path("a"), fx.path("again")));   // a second way into a
        QVERIFY(QFile::link(fx.path("a/real.src"), fx.path("link.src")));
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        finder.setContainingText("plunge mill");
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.folders().size(), 2); // the root and a, by one of its two ways
        QStringList found = fx.found();
        QCOMPARE(found.size(), 2);
        QVERIFY(found.contains(fx.path("link.src")));
    }

    void refusesTooLongText() {
        FinderFixture fx;
        fx.write("a.src", "x");
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setContainingText(QString(32767, 'x'));
        QVERIFY(!finder.start());
        QVERIFY(!finder.isRunning());
        finder.setContainingText(QString(32766, 'x'));
        QVERIFY(fx.runToEnd(finder));
    }

    /// Fifty folders of one matching file each: long enough to interrupt.
    static void fillWide(FinderFixture& fx) {
        for (int i = 0; i < 50; ++i)
            fx.write(QString("d%1/f.src").arg(i), "x");
    }

    void stopEndsEveryEvent_data() {
        QTest::addColumn<bool>("fromHandler");
        QTest::newRow("from a handler") << true;
        QTest::newRow("between events") << false;
    }
    void stopEndsEveryEvent() {
        QFETCH(bool, fromHandler);
        FinderFixture fx;
        fillWide(fx);
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        int seen = 0;
        connect(&finder, &TRspFind::OnFileFound, this, [&] {
            if (++seen == 3 && fromHandler)
                finder.stop();
        });
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return seen >= 3; }));
        if (!fromHandler)
            finder.stop();
        const int atStop = fx.events.size();
        QVERIFY(waitUntil([&] { return !finder.isRunning(); }));
        deliverPosted();
        QCOMPARE(fx.events.size(), atStop);
        QVERIFY(!fx.events.contains("done"));
    }

    // The page's rule: a stop asked for in OnChangeDirectory comes before that folder's entries.
    void stopInFolderReportExaminesNothing() {
        FinderFixture fx;
        fx.write("a.src", "x");
        TRspFind finder;
        onHostFolder(finder, fx);
        connect(&finder, &TRspFind::OnChangeDirectory, &finder, &TRspFind::stop);
        finder.start();
        QVERIFY(waitUntil([&] { return !finder.isRunning(); }));
        deliverPosted();
        QCOMPARE(fx.events, QStringList{"dir " + fx.tmp.path()});
    }

    void pauseHoldsThenContinueFinishes() {
        FinderFixture fx;
        fillWide(fx);
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        bool paused = false;
        connect(&finder, &TRspFind::OnFileFound, this, [&] {
            if (!paused) {
                finder.pause();
                paused = true;
            }
        });
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return paused; }));
        const int atPause = fx.events.size();
        QTest::qWait(100);
        QCOMPARE(fx.events.size(), atPause);
        QVERIFY(finder.isPaused());
        finder.resume();
        QVERIFY(waitUntil([&] { return fx.events.contains("done"); }));
        QCOMPARE(fx.found().size(), 50);
    }

    void stopWhilePausedThenStartAgain() {
        FinderFixture fx;
        fillWide(fx);
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        connect(&finder, &TRspFind::OnFileFound, &finder, &TRspFind::pause);
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return finder.isPaused(); }));
        finder.stop();
        QVERIFY(waitUntil([&] { return !finder.isRunning(); }));
        const int atStop = fx.events.size();
        deliverPosted();
        QCOMPARE(fx.events.size(), atStop);
        disconnect(&finder, &TRspFind::OnFileFound, &finder, &TRspFind::pause);
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.found().size(), 50);
    }

    // A second start waits for the first walk (held in a handler's wait or paused) and
    // drops what it still had to say; only the second walk's events follow.
    void startWhileAWalkRuns_data() {
        QTest::addColumn<bool>("fromHandler");
        QTest::addColumn<bool>("pausedFirst");
        QTest::newRow("from the first walk's handler") << true << false;
        QTest::newRow("between events") << false << false;
        QTest::newRow("while paused") << false << true;
    }
    void startWhileAWalkRuns() {
        QFETCH(bool, fromHandler);
        QFETCH(bool, pausedFirst);
        FinderFixture fx;
        fillWide(fx);
        fx.write("second/only.src", "x");
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        int seen = 0;
        bool restarted = false;
        auto restart = [&] {
            restarted = true;
            fx.events.clear();
            finder.setHostDirectories({fx.path("second")});
            QVERIFY(finder.start());
        };
        connect(&finder, &TRspFind::OnFileFound, this, [&] {
            if (++seen == 2 && !restarted) {
                if (pausedFirst)
                    finder.pause();
                if (fromHandler)
                    restart();
            }
        });
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return seen >= 2; }));
        if (!fromHandler)
            restart();
        QVERIFY(waitUntil([&] { return fx.events.contains("done"); }));
        QVERIFY(waitUntil([&] { return !finder.isRunning(); }));
        deliverPosted();
        QCOMPARE(fx.events, (QStringList{"dir " + fx.path("second"),
                                         "file " + fx.path("second/only.src"), "done"}));
    }

    void destructionStopsAHeldWorker() {
        FinderFixture fx;
        fillWide(fx);
        auto finder = std::make_unique<TRspFind>();
        onHostFolder(*finder, fx);
        QVERIFY(finder->start());
        QVERIFY(waitUntil([&] { return fx.events.size() >= 2; }));
        finder.reset(); // the worker waits for a handler that will never run
        deliverPosted();
    }
};

QTEST_GUILESS_MAIN(TestTRspFind)
#include "tst_TRspFind.moc"
