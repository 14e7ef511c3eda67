/*
 * Checks how a typed start text becomes the finder's drives, directories and host directories,
 * whether a reported folder lies away from that start, and how a folder and an entry name are
 * joined. Each test runs once per row of the slot with the same name plus _data. The settings test
 * only reads the finder back after applyTo; no search is started here.
 */
#include "findfiles/FindStart.h"
#include "findfiles/TRspFind.h"

#include <QDir>
#include <QtTest>

class tst_FindStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsOfTheFinder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drives");
        QTest::addColumn<QStringList>("directories");
        QTest::addColumn<QStringList>("hostDirectories");
        QTest::newRow("drive and folder") << "C:\\windows"
                                          << "C" << QStringList{"\\windows"} << QStringList{};
        // A drive with nothing after it gives a list holding one empty string, which QCOMPARE
        // tells apart from the empty list of the host rows.
        QTest::newRow("drive letter alone") << "C"
                                            << "C" << QStringList{""} << QStringList{};
        QTest::newRow("drive and colon") << "c:"
                                         << "C" << QStringList{""} << QStringList{};
        QTest::newRow("second character skipped whatever it is")
            << "Dxparts"
            << "D" << QStringList{"parts"} << QStringList{};
        // The two leading characters are dropped even when the first is no letter: "1:\x" leaves
        // no drive but still the directory "\x".
        QTest::newRow("no letter first") << "1:\\x"
                                         << "" << QStringList{"\\x"} << QStringList{};
        QTest::newRow("host folder") << "/home/ann/parts"
                                     << "" << QStringList{} << QStringList{"/home/ann/parts"};
        // The expected path is built at run time, so the row holds for whichever account runs it.
        QTest::newRow("home folder")
            << "~/parts"
            << "" << QStringList{} << QStringList{QDir::homePath() + "/parts"};
    }
    void settingsOfTheFinder() {
        QFETCH(QString, text);
        QFETCH(QString, drives);
        QFETCH(QStringList, directories);
        QFETCH(QStringList, hostDirectories);
        TRspFind finder;
        // A folder set beforehand shows that applyTo replaces the list: in the drive rows, which
        // expect an empty one, a surviving "/left/over" would fail the test.
        finder.setHostDirectories({"/left/over"});
        FindStart(text).applyTo(finder);
        QCOMPARE(finder.Drives(), drives);
        QCOMPARE(finder.Directories(), directories);
        QCOMPARE(finder.hostDirectories(), hostDirectories);
    }

    void leavesStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("same folder") << "C:\\windows"
                                     << "C:\\windows" << false;
        QTest::newRow("subfolder") << "C:\\windows"
                                   << "C:\\windows\\system" << true;
        // Drive paths are compared without regard to case, unlike the host paths further down.
        QTest::newRow("drive path, other case") << "c:\\Windows"
                                                << "C:\\windows" << false;
        QTest::newRow("trailing separator") << "C:\\windows\\"
                                            << "C:\\windows" << false;
        QTest::newRow("drive root with colon") << "C:"
                                               << "C:" << false;
        QTest::newRow("drive root with separator") << "C:\\"
                                                   << "C:" << false;
        QTest::newRow("bare letter differs from its root") << "C"
                                                           << "C:" << true;
        QTest::newRow("host folder") << "/tmp/parts/"
                                     << "/tmp/parts" << false;
        QTest::newRow("host folder heeds case") << "/tmp/Parts"
                                                << "/tmp/parts" << true;
        // Here the trailing separator is the whole path, so stripping it as in the rows above must
        // not make the start differ from "/".
        QTest::newRow("host root") << "/"
                                   << "/" << false;
        QTest::newRow("home folder") << "~/parts" << QDir::homePath() + "/parts" << false;
    }
    void leavesStart() {
        QFETCH(QString, text);
        QFETCH(QString, reported);
        QFETCH(bool, leaves);
        QCOMPARE(FindStart(text).leavesStart(reported), leaves);
    }

    void entryPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("drive root") << "C:"
                                    << "C:\\a.src";
        QTest::newRow("drive folder") << "C:\\parts"
                                      << "C:\\parts\\a.src";
        QTest::newRow("host folder") << "/tmp/parts"
                                     << "/tmp/parts/a.src";
        // The root already ends in its separator, so joining must not give "//a.src".
        QTest::newRow("host root") << "/"
                                   << "/a.src";
    }
    void entryPath() {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QCOMPARE(FindStart::entryPath(folder, "a.src"), path);
    }
};

QTEST_GUILESS_MAIN(tst_FindStart)
#include "tst_FindStart.moc"
