/*
 * Runs the finder over small trees in a temporary folder and compares its reports, recorded as
 * "dir ...", "file ..." and "done", with what the walk must say. A test usually fills the tree,
 * points the finder at it through onDriveC or onHostFolder, sets mask and text, and then either
 * runs to the end or steps in with stop, pause or a second start. Reports are made on a worker
 * thread and delivered through the event loop of the test's thread, so a test has to keep that
 * loop turning while it waits.
 */
#include "findfiles/ContentSearch.h"
#include "findfiles/FinderFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Twenty folders of ten files with the text make 200; the eleventh file of each folder, other.src,
// holds only blanks. The number must follow the loops in searchWide.
constexpr int WideMatches = 200; ///< the matches of searchWide's tree
} // namespace

// QtTest runs the private slots that take no parameters, so helpers with arguments may stand among
// the tests, while deliverPosted, which has none, must stay outside the slots section or it would
// run as a test. Each test makes its own fixture and finder, so nothing carries over from one row
// to the next.
class tst_TRspFind : public QObject {
    Q_OBJECT

    /// Once the finder's thread has finished, every event it posted is queued: this delivers
    /// them all, so what has not arrived afterwards never will.
    static void deliverPosted() {
        // This call delivers what is already queued for the thread; processEvents then also
        // handles what those handlers may have posted in turn.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    /// A finder on drive C, mapped to the fixture's folder.
    void onDriveC(TRspFind& finder, FinderFixture& fx) {
        const QString root = fx.tmp.path();
        // The lambda keeps its own copy of the path. Each letter other than C gets a null string,
        // so no other drive has a root here.
        finder.setDriveRoot([root](QChar c) { return c == QLatin1Char('C') ? root : QString(); });
        finder.setDrives(QStringLiteral("C"));
        fx.record(finder);
    }
    // An empty rel stands for the fixture's top folder. With folders false the folder reports go
    // unheard, which lets the walk run ahead of its reports.
    void onHostFolder(TRspFind& finder, FinderFixture& fx, const QString& rel = {},
                      bool folders = true) {
        finder.setHostDirectories({rel.isEmpty() ? fx.tmp.path() : fx.path(rel)});
        fx.record(finder, folders);
    }

private Q_SLOTS:
    void drivesKeepOnlyLetters_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        // The letters are put in capitals and the rest is dropped without ending the list: from
        // "c:1d" the colon and the digit go, and C and D stay.
        QTest::newRow("lower case, colon, digits") << "c:1d"
                                                   << "CD";
        QTest::newRow("blanks and signs") << " a-b z\\"
                                          << "ABZ";
        // The accented letter is a letter to Unicode but names no drive, so a plain isLetter test
        // would not be enough.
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
        // The path is reported as it was typed, although the folder on disk is called windows: the
        // lookup ignores case and the spelling is left alone.
        QTest::newRow("folder on the same drive, as written")
            << QStringList{"c:\\WINDOWS"}
            << QStringList{"dir c:\\WINDOWS", "file c:\\WINDOWS\\w.src", "done"};
        QTest::newRow("folder on another drive: nothing searched")
            << QStringList{"D:\\windows"} << QStringList{"done"};
        // Only a colon in second place can mark a drive. An entry with one elsewhere is skipped,
        // and the entries after it are still searched.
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
        // With at most one file and one subfolder on a level, the expected order rests only on
        // entries coming before subfolders, not on how the file system lists names.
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
        // No letter is left of "1:", so there is no drive to join the directory to: no folder is
        // reported, yet the run must still end with "done".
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
                // Drops the folders the walk has left. The added "/" matters: without it, a folder
                // named ab would pass for a subfolder of a.
                while (!open.isEmpty() && !current.startsWith(open.last() + "/"))
                    open.removeLast();
                // The root lies above every other folder and so stays at the bottom of the stack;
                // the stack may be empty only when the root itself is reported.
                QVERIFY2(open.isEmpty() ? current == root : true, qPrintable(e));
                open << current;
            } else if (e.startsWith("file ")) {
                // A file must lie directly in the folder reported last. An entry of a folder that
                // came after its first subfolder's report would fail here.
                QCOMPARE(QFileInfo(e.mid(5)).path(), current);
            }
        }
        // The root, a, a/deep, b, b/deep and c make six folders.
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
        // Neither the capitals nor the trailing blanks may matter: the mask still has to match all
        // three names ending in .src.
        finder.setFileMask("*.SRC  ");
        QVERIFY(fx.runToEnd(finder));
        QStringList found = fx.found();
        // The order within a folder is that of its listing, so the names are sorted before they
        // are compared.
        found.sort();
        QCOMPARE(found,
                 (QStringList{fx.path("a.src"), fx.path("folder.src"), fx.path("pipe.src")}));

        // Once a text is set only something with readable content can match, so the folder and the
        // FIFO drop out. The comparison also needs the second run's record to hold none of the
        // first run's files.
        finder.setContainingText("plunge mill");
        QVERIFY(fx.runToEnd(finder));
        QCOMPARE(fx.found(), QStringList{fx.path("a.src")});
    }

    void textAcrossWindows_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("found");
        // W is the length of a search window. The rows place the text against the window borders,
        // where a search reading one window at a time could miss it.
        const int W = 32767, L = 11; // "plunge mill"
        QTest::newRow("at the start") << 70000 << 0 << L << true;
        // The text takes bytes 32762 to 32772: five in the first window and six beyond it.
        QTest::newRow("across the first border") << 70000 << W - 5 << L << true;
        // The last byte of the text is byte 32766, the last one of the first window.
        QTest::newRow("ending on the first border") << 70000 << W - L << L << true;
        // If each window repeats the last L - 1 = 10 bytes of the one before, the second ends at 2
        // * 32767 - 10 = 65524. The text starts at 65519, so five of its bytes lie before that
        // border and six after it.
        QTest::newRow("across the second border") << 100000 << 2 * W - L - 4 << L << true;
        QTest::newRow("at the very end") << 70000 << 70000 - L << L << true;
        QTest::newRow("one window exactly, at its end") << W << W - L << L << true;
        // In this column -1 means that the text is not put into the file at all, and -2 in the
        // last row that all but its final letter is.
        QTest::newRow("absent") << 70000 << -1 << L << false;
        // A text of 300 bytes, half on each side of the border.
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
        // An l at every seventh byte makes "pl" recur throughout: the p at 6 and the l at 7 match
        // the start of the text, and the p at 8 breaks it off.
        for (int i = 0; i < size; i += 7)
            bytes[i] = 'l';
        QByteArray text = "plunge mill";
        // Lengthens the text with the alphabet over and over; with a length of 11 the loop does
        // nothing.
        for (int i = 0; text.size() < length; ++i)
            text += char('a' + i % 26);
        // The file gets capitals while the text sought is in small letters, so each row that
        // expects a match depends on case folding as well.
        QByteArray inFile = text.toUpper();
        // Both replacements keep the file's size. For -2, 299 bytes go in, 100 of them before the
        // first border. The missing last letter is a c (288 % 26 = 2), and the byte that follows
        // is a p or an l, so the whole text never arises.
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
        // Folding covers A to Z only, so an accented capital and its small letter stay different.
        QTest::newRow("accented capital vs small")
            << QString::fromUtf8("é") << QString::fromUtf8("É").toUtf8() << false << false;
        QTest::newRow("accented same")
            << QString::fromUtf8("É") << QString::fromUtf8("xÉ").toUtf8() << false << true;
        // "[" and "{" are 0x5B and 0x7B, "@" and "`" are 0x40 and 0x60. Each pair differs in the
        // bit 0x20, as a capital and its small letter do, so folding by that bit alone would
        // wrongly match them.
        QTest::newRow("bracket is no letter") << "{" << QByteArray("[") << false << false;
        QTest::newRow("at sign is no letter") << "`" << QByteArray("@") << false << false;
        QTest::newRow("file shorter than text")
            << "plunge" << QByteArray("plung") << false << false;
        // The text is looked for as UTF-8 and, where it has one, in its Windows-1252 form.
        QTest::newRow("accented capital, Windows-1252 file") << QString::fromUtf8("ÜBER")
                                                             << QByteArray("G1 \xdc"
                                                                           "BER")
                                                             << false << true;
        QTest::newRow("accented capital, UTF-8 file")
            << QString::fromUtf8("ÜBER") << QString::fromUtf8("G1 ÜBER").toUtf8() << false << true;
        // The first byte is the same on both sides and only "ber" needs folding. The literal is
        // split because B and E are hex digits and would otherwise be read as part of the escape.
        QTest::newRow("Windows-1252 file, letters A to Z folded") << QString::fromUtf8("Über")
                                                                  << QByteArray("\xdc"
                                                                                "BER")
                                                                  << false << true;
        // The two forms of the letter are 0xDC and 0xFC in Windows-1252. They too differ only in
        // the bit 0x20, and must not be folded.
        QTest::newRow("Windows-1252 file, accented small letter differs")
            << QString::fromUtf8("ÜBER")
            << QByteArray("\xfc"
                          "ber")
            << false << false;
        // The Greek letter has no place in Windows-1252. The UTF-8 search must still run, with
        // "mill" folded as usual.
        QTest::newRow("no Windows-1252 form: UTF-8 only")
            << QString::fromUtf8("Ω mill") << QString::fromUtf8("Ω MILL").toUtf8() << false << true;
        // Windows-1252 has the euro sign at 0x80 while Latin-1 has none, so converting the text to
        // Latin-1 would not find this.
        QTest::newRow("euro sign, Windows-1252 file")
            << QString::fromUtf8("5 €") << QByteArray("5 \x80") << true << true;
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
        // The hidden folder is neither reported nor searched. No sorting is needed here, as the
        // top folder comes first and has just one subfolder to enter.
        QCOMPARE(fx.folders(), (QStringList{fx.tmp.path(), fx.path("shown")}));
        QStringList found = fx.found();
        found.sort();
        QCOMPARE(found, (QStringList{fx.path(".dot.src"), fx.path("shown/in.src")}));
    }

    // A folder is left out only when it is already being walked (a link to an ancestor):
    // the cycle ends, and a link read before the real folder hides neither of them.
    void linksEndAtAnAncestorOnly() {
        FinderFixture fx;
        fx.write("a/real.src", "plunge mill");
        QVERIFY(QFile::link(fx.tmp.path(), fx.path("a/loop"))); // back to the root
        QVERIFY(QFile::link(fx.path("a"), fx.path("again")));   // a second way into a
        QVERIFY(QFile::link(fx.path("a/real.src"), fx.path("link.src")));
        QVERIFY(QFile::link(fx.path("again"), fx.path("a/inner"))); // into a from a itself
        TRspFind finder;
        onHostFolder(finder, fx);
        finder.setFileMask("*.src");
        finder.setContainingText("plunge mill");
        QVERIFY(fx.runToEnd(finder));
        QStringList folders = fx.folders();
        folders.sort();
        // Whether the walk came in by a or by again, a/loop leads to the root and a/inner to a
        // itself, both being walked at that moment, so neither is entered. The link again is
        // entered, since a is not above it.
        QCOMPARE(folders, (QStringList{fx.tmp.path(), fx.path("a"), fx.path("again")}));
        QStringList found = fx.found();
        found.sort();
        // real.src is reported once under each way in, and once more through the link to the file
        // itself.
        QCOMPARE(found, (QStringList{fx.path("a/real.src"), fx.path("again/real.src"),
                                     fx.path("link.src")}));
    }

    void refusesTooLongText() {
        FinderFixture fx;
        fx.write("a.src", "x");
        TRspFind finder;
        onHostFolder(finder, fx);
        // An x is one byte, so the longest text accepted is 32766 bytes, one less than the window
        // of 32767 in textAcrossWindows. A refused start leaves the finder idle and ready for
        // another try.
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
    /// Twenty folders of ten files holding the text and one without: the content tests of a
    /// folder keep several threads busy at once.
    /// folders: whether the folder reports are heard; unheard, the walk runs ahead of them.
    void searchWide(TRspFind& finder, FinderFixture& fx, int threads, bool folders = true) {
        for (int i = 0; i < 20; ++i) {
            for (int k = 0; k < 10; ++k)
                fx.write(QString("d%1/f%2.src").arg(i).arg(k),
                         QByteArray(3000, ' ') + "plunge mill");
            fx.write(QString("d%1/other.src").arg(i), QByteArray(3000, ' '));
        }
        // This connects the recording, so a handler that a test connects afterwards runs when its
        // event is already in fx.events.
        onHostFolder(finder, fx, {}, folders);
        finder.setFileMask("*.src");
        finder.setContainingText("plunge mill");
        finder.setThreads(threads);
    }

    void stopEndsEveryEvent_data() {
        QTest::addColumn<bool>("fromHandler");
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("folders");
        QTest::newRow("from a handler, one thread") << true << 1 << true;
        QTest::newRow("between events, one thread") << false << 1 << true;
        QTest::newRow("from a handler, four threads") << true << 4 << true;
        QTest::newRow("between events, four threads") << false << 4 << true;
        QTest::newRow("from a handler, four threads ahead") << true << 4 << false;
        QTest::newRow("between events, four threads ahead") << false << 4 << false;
    }
    void stopEndsEveryEvent() {
        QFETCH(bool, fromHandler);
        QFETCH(int, threads);
        QFETCH(bool, folders);
        // Between events, the walk may end while the test waits for the third result; such a
        // run never asked a running walk to stop, so it is tried again on a fresh tree.
        for (int attempt = 0;; ++attempt) {
            QVERIFY2(attempt < 20, "the walk always ended before it could be stopped");
            // Declared before the finder, so the finder is destroyed first, while the tree it
            // walks still exists.
            FinderFixture fx;
            TRspFind finder;
            searchWide(finder, fx, threads, folders);
            int seen = 0;
            connect(&finder, &TRspFind::OnFileFound, this, [&] {
                if (++seen == 3 && fromHandler)
                    finder.stop();
            });
            QVERIFY(finder.start());
            // Several reports can arrive in one turn of the event loop, so the count may already
            // be past three when it is looked at.
            QVERIFY(waitUntil([&] { return seen >= 3; }));
            if (!fromHandler) {
                // The walk ended by itself, so this attempt shows nothing about stop. It is
                // drained before the next one builds a new tree and finder.
                if (fx.events.contains("done")) {
                    QVERIFY(drainEnded(finder));
                    continue;
                }
                finder.stop();
            }
            // Reports may still be queued at this point. Draining must not add any of them to the
            // record, and "done" must stay out too: a stopped walk does not announce its end.
            const int atStop = fx.events.size();
            QVERIFY(drainEnded(finder));
            QCOMPARE(fx.events.size(), atStop);
            QVERIFY(!fx.events.contains("done"));
            break;
        }
    }

    // The page's rule: a stop asked for in OnChangeDirectory comes before that folder's entries.
    void stopInFolderReportExaminesNothing() {
        FinderFixture fx;
        fx.write("a.src", "x");
        TRspFind finder;
        onHostFolder(finder, fx);
        // Connected after the recording, so the folder's own report is kept before stop runs, and
        // the file in it must never follow.
        connect(&finder, &TRspFind::OnChangeDirectory, &finder, &TRspFind::stop);
        finder.start();
        QVERIFY(drainEnded(finder));
        QCOMPARE(fx.events, QStringList{"dir " + fx.tmp.path()});
    }

    void pauseHoldsThenContinueFinishes_data() {
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("folders");
        QTest::newRow("one thread") << 1 << true;
        QTest::newRow("four threads") << 4 << true;
        QTest::newRow("four threads ahead") << 4 << false;
    }
    void pauseHoldsThenContinueFinishes() {
        QFETCH(int, threads);
        QFETCH(bool, folders);
        FinderFixture fx;
        TRspFind finder;
        searchWide(finder, fx, threads, folders);
        bool paused = false;
        connect(&finder, &TRspFind::OnFileFound, this, [&] {
            // Pauses at the first file only. Without the flag each later report would pause again
            // after resume, and "done" would not come.
            if (!paused) {
                finder.pause();
                paused = true;
            }
        });
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return paused; }));
        // The loop turns for another 100 ms below, time enough for a report that slipped past the
        // pause to raise this count.
        const int atPause = fx.events.size();
        QTest::qWait(100);
        QCOMPARE(fx.events.size(), atPause);
        QVERIFY(finder.isPaused());
        finder.resume();
        QVERIFY(waitUntil([&] { return fx.events.contains("done"); }));
        // The exact number shows that the pause neither lost a report nor repeated one.
        QCOMPARE(fx.found().size(), WideMatches);
    }

    // The same thread counts and folder settings apply, so the rows are borrowed from the pause
    // test.
    void stopWhilePausedThenStartAgain_data() { pauseHoldsThenContinueFinishes_data(); }
    void stopWhilePausedThenStartAgain() {
        QFETCH(int, threads);
        QFETCH(bool, folders);
        FinderFixture fx;
        TRspFind finder;
        searchWide(finder, fx, threads, folders);
        connect(&finder, &TRspFind::OnFileFound, &finder, &TRspFind::pause);
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return finder.isPaused(); }));
        // The worker is held by the pause at this point. Stop has to release it, or drainEnded
        // would wait for a walk that cannot end.
        finder.stop();
        const int atStop = fx.events.size();
        QVERIFY(drainEnded(finder));
        QCOMPARE(fx.events.size(), atStop);
        // Left connected, this would pause the second run at its first file and runToEnd would not
        // see it finish.
        disconnect(&finder, &TRspFind::OnFileFound, &finder, &TRspFind::pause);
        QVERIFY(fx.runToEnd(finder));
        // Exactly 200, so nothing of the stopped run is counted in the second one.
        QCOMPARE(fx.found().size(), WideMatches);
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
            // The record is emptied before the new start, so anything the first walk still
            // delivers after that would show up in the final comparison.
            fx.events.clear();
            finder.setHostDirectories({fx.path("second")});
            QVERIFY(finder.start());
        };
        // In the paused row nobody calls resume: the second start has to free the paused walk by
        // itself, and the new walk must not begin paused, or "done" would not arrive.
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
        // Draining before the comparison gives late reports of the first walk their chance to
        // arrive and spoil it.
        QVERIFY(drainEnded(finder));
        QCOMPARE(fx.events, (QStringList{"dir " + fx.path("second"),
                                         "file " + fx.path("second/only.src"), "done"}));
    }

    // What the walk reports, and in what order, is the same for any number of threads: over
    // hidden folders and files, links to files and folders, a cycle, a dangling link, a FIFO,
    // texts across window borders, and files that vanish or appear while the walk runs.
    void sameReportOnAnyNumberOfThreads() {
        // The check macros return from the function they stand in, so the lambda has to return
        // void, and a failed check in it leaves only the lambda.
        auto build = [](FinderFixture& fx) {
            const QByteArray pad(2000, 'p');
            // Where i is a multiple of three, the file lacks the last letter of the text; the
            // other twenty hold it in capitals.
            for (int i = 0; i < 30; ++i)
                fx.write(QString("a%1.src").arg(i, 2, 10, QChar('0')),
                         pad + (i % 3 ? "PLUNGE MILL" : "plunge mil"));
            QByteArray big(300000, 'l');
            // Five bytes of the text lie before offset ReadSize and six after it, so reading in
            // pieces of that size would cut it in two.
            big.replace(ContentSearch::ReadSize - 5, 11, "Plunge Mill");
            fx.write("big.src", big);
            QByteArray border(70000, 'l');
            // Four bytes of the text lie in the first window of 32767 and seven beyond it.
            border.replace(32767 - 4, 11, "plunge mill");
            fx.write("border.src", border);
            fx.write(".dot.src", "plunge mill");
            fx.write(".hid/in.src", "plunge mill");
            QVERIFY(QFile::link(fx.path("nowhere"), fx.path("gone.src")));
            QVERIFY(QFile::link(fx.path("a01.src"), fx.path("alias.src")));
            QCOMPARE(::mkfifo(QFile::encodeName(fx.path("pipe.src")).constData(), 0600), 0);
            for (int d = 0; d < 6; ++d)
                for (int i = 0; i < 25; ++i)
                    fx.write(QString("d%1/f%2.src").arg(d).arg(i),
                             i % 2 ? pad + "plunge mill" : pad);
            // This link closes a cycle back to the root. The next one is a second way into d3, so
            // the files of d3 are expected under both paths.
            QVERIFY(QFile::link(fx.tmp.path(), fx.path("d1/up")));
            QVERIFY(QFile::link(fx.path("d3"), fx.path("d2/toD3")));
        };
        // Heard, the folder reports change the tree as the walk goes; unheard, the walk lists
        // and tests ahead across folders.
        for (bool folders : {true, false}) {
            QStringList single;
            // One thread has to come first: its report becomes the measure for the runs with two
            // and eight.
            for (int threads : {1, 2, 8}) {
                FinderFixture fx;
                build(fx);
                TRspFind finder;
                onHostFolder(finder, fx, {}, folders);
                finder.setFileMask("*.src");
                finder.setContainingText("plunge mill");
                finder.setThreads(threads);
                // On entering the first of the d folders, a file of each other one vanishes
                // and another appears there.
                QString first;
                if (folders)
                    connect(&finder, &TRspFind::OnChangeDirectory, &finder, [&](const QString& d) {
                        const QString name = QFileInfo(d).fileName();
                        // Acts once, on the first folder directly under the root whose name starts
                        // with d, whichever the listing puts first.
                        if (!first.isEmpty() || QFileInfo(d).path() != fx.tmp.path() ||
                            !name.startsWith('d'))
                            return;
                        first = name;
                        for (int k = 0; k < 6; ++k) {
                            if (QString("d%1").arg(k) == name)
                                continue;
                            // f1.src holds the text, since its number is odd, so removing it takes
                            // a match away from each of the five other folders, and late.src adds
                            // one.
                            QVERIFY(QFile::remove(fx.path(QString("d%1/f1.src").arg(k))));
                            fx.write(QString("d%1/late.src").arg(k), "plunge mill");
                        }
                    });
                QVERIFY(fx.runToEnd(finder));
                QStringList events = fx.events;
                // Each run has a temporary folder of its own, so its path is replaced before the
                // reports can be compared.
                events.replaceInStrings(fx.tmp.path(), "<root>");
                if (threads > 1) {
                    QCOMPARE(events, single);
                    continue;
                }
                single = events;
                QVERIFY(single.contains("file <root>/big.src"));
                QVERIFY(single.contains("file <root>/border.src"));
                QVERIFY(single.contains("file <root>/alias.src"));
                QVERIFY(single.contains("file <root>/d2/toD3/f3.src"));
                QVERIFY(single.contains("file <root>/d3/f3.src"));
                // When the folders are heard, five late.src appear and only the first folder keeps
                // its f1.src. This holds only if the worker lists the other folders after that
                // handler has run. Unheard, nothing is changed: no late.src and all six f1.src.
                // The patterns leave out d2/toD3, which lies one level deeper.
                QCOMPARE(single.filter(QRegularExpression("^file <root>/d./late.src$")).size(),
                         folders ? 5 : 0);
                QCOMPARE(single.filter(QRegularExpression("^file <root>/d./f1.src$")).size(),
                         folders ? 1 : 6);
                QCOMPARE(single.filter("<root>/.hid").size(), 0);
                QCOMPARE(single.filter("pipe.src").size(), 0);
                QCOMPARE(single.filter(QRegularExpression("^dir ")).isEmpty(), !folders);
            }
        }
    }

    /// Two folders of 1500 matching files each, and files that do not match: more reports than
    /// the worker hands over in one batch. expected: the events in the walk's order, each
    /// folder's entries as its listing gives them.
    static void fillBatches(FinderFixture& fx, QStringList& expected, bool folders) {
        const QString root = fx.tmp.path();
        if (folders)
            expected << "dir " + root;
        for (const char* sub : {"a", "b"})
            for (int i = 0; i < 1500; ++i) {
                fx.write(QString("%1/f%2.src").arg(sub).arg(i, 4, 10, QChar('0')),
                         "G1 plunge mill");
                // Every hundredth turn adds a file that the mask takes but that lacks the text,
                // and one that has the text but not the extension: fifteen of each per folder,
                // none of which may be reported.
                if (i % 100 == 0) {
                    fx.write(QString("%1/n%2.src").arg(sub).arg(i), "G1 plunge");
                    fx.write(QString("%1/m%2.txt").arg(sub).arg(i), "plunge mill");
                }
            }
        // The listing is read only after all files are written, so that it gives the order the
        // walk will meet. Only names starting with f are expected, which leaves out the n and m
        // files.
        for (const QString& sub : listedEntries(root)) {
            if (folders)
                expected << "dir " + root + "/" + sub;
            for (const QString& name : listedEntries(root + "/" + sub))
                if (name.startsWith('f'))
                    expected << "file " + root + "/" + sub + "/" + name;
        }
    }

    // The first handler holds the finder's thread up while the worker fills its queue; then,
    // in the middle of that batch, a handler stops, pauses or runs an event loop of its own
    // (as a message box does). A stop holds back every report after it, a pause every one
    // until resume, and a nested event loop delivers nothing of the batch out of its turn.
    void handlersRulesHoldWithinABatch_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("folders");
        for (const bool folders : {true, false})
            for (const char* action : {"stop", "pause", "event loop"})
                QTest::addRow("%s, folder reports %s", action, folders ? "heard" : "unheard")
                    << QString(action) << folders;
    }
    void handlersRulesHoldWithinABatch() {
        QFETCH(QString, action);
        QFETCH(bool, folders);
        constexpr int At = 700; // the report whose handler acts
        FinderFixture fx;
        QStringList expected;
        fillBatches(fx, expected, folders);
        TRspFind finder;
        onHostFolder(finder, fx, {}, folders);
        finder.setFileMask("*.src");
        finder.setContainingText("plunge mill");
        finder.setThreads(4);
        int seen = 0;
        // Starts at -1, so the last check also fails if the handler never got as far as its nested
        // event loop.
        int duringLoop = -1;
        connect(&finder, &TRspFind::OnFileFound, this, [&] {
            ++seen;
            if (seen == 1)
                QThread::msleep(300);
            if (seen != At)
                return;
            if (action == "stop") {
                finder.stop();
            } else if (action == "pause") {
                finder.pause();
            } else {
                // This report is already recorded, so the difference counts only what arrives
                // while the nested loop runs.
                const int before = fx.events.size();
                QTest::qWait(200);
                duringLoop = fx.events.size() - before;
            }
        });
        QVERIFY(finder.start());
        QVERIFY(waitUntil([&] { return seen >= At; }));
        // Report 700 still falls among the 1500 files of the first subfolder, so the second has
        // not been reported yet. Heard, the record holds 702 events at that point; unheard, 700.
        const int reportsBefore = folders ? 2 : 0; // the top folder's and the first subfolder's
        if (action == "stop") {
            QVERIFY(drainEnded(finder));
            // The record must end with the very report whose handler called stop, with no "done"
            // after it.
            QCOMPARE(fx.events, expected.mid(0, reportsBefore + At));
            return;
        }
        if (action == "pause") {
            QTest::qWait(150);
            QCOMPARE(fx.events, expected.mid(0, reportsBefore + At));
            finder.resume();
        }
        QVERIFY(waitUntil([&] { return fx.events.contains("done"); }));
        QVERIFY(drainEnded(finder));
        // After a pause or a nested loop the whole sequence must still come in the walk's order,
        // each report once, with "done" last.
        QCOMPARE(fx.events, expected + QStringList{"done"});
        if (action == "event loop")
            QCOMPARE(duringLoop, 0);
    }

    void destructionStopsAHeldWorker() {
        FinderFixture fx;
        fillWide(fx);
        // Held by pointer so that the test can destroy the finder in the middle of a walk while
        // the fixture lives on.
        auto finder = std::make_unique<TRspFind>();
        onHostFolder(*finder, fx);
        QVERIFY(finder->start());
        // Two events out of some fifty folders: the walk is under way and far from its end when
        // the finder goes.
        QVERIFY(waitUntil([&] { return fx.events.size() >= 2; }));
        finder.reset(); // the worker waits for a handler that will never run
        // Delivers what is still queued once the finder is gone: no report left behind may reach a
        // handler on its behalf.
        deliverPosted();
    }
};

// Creates an application object without a GUI, which the event loop and the delivery between
// threads need; no display is required.
QTEST_GUILESS_MAIN(tst_TRspFind)
#include "tst_TRspFind.moc"
