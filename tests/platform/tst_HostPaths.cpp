/*
 * Checks how paths written with drive letters, backslashes and any letter case are turned into
 * real paths on a case-sensitive system. One temporary tree, filled before the tests, holds names
 * that differ only in case, and a settings store maps the drives D and E into it. The table-driven
 * test asks for both the existence and the host path of each entry. The other tests work without
 * that store, to cover the built-in drive C, an entry that replaces it, and paths relative to the
 * working folder.
 */
#include "platform/HostPaths.h"
#include "settings/SettingsStore.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_HostPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void paths_data();
    void paths();
    void driveTable();
    void workingFolder();

private:
    // Declared before the store so that it is destroyed after it, as the store's file lies in this
    // folder.
    TempTree m_dir;
    std::unique_ptr<SettingsStore> m_settings;
};

void tst_HostPaths::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_dir.write(QStringLiteral("Jobs/part1.SRC"));
    m_dir.write(QStringLiteral("Jobs/tools.USE"));
    m_dir.write(QStringLiteral("Jobs/Lib/A.use"));
    // These three names differ only in case, so the tree needs a file system that tells them
    // apart.
    m_dir.write(QStringLiteral("case/Tools.use"));
    m_dir.write(QStringLiteral("case/tools.use"));
    m_dir.write(QStringLiteral("case/TOOLS.USE"));
    m_dir.write(QStringLiteral("case/X.use"));
    // A folder beside the file X.use, again differing only in case. It lets the test tell a match
    // by exact name from a match by kind.
    QVERIFY(QDir(m_dir.root()).mkpath(QStringLiteral("case/x.use")));
    QVERIFY(QDir(m_dir.root()).mkpath(QStringLiteral("Jobs/sub.use")));
    // On a POSIX system the backslash is an ordinary character in a file name.
    m_dir.write(QStringLiteral("back\\slash.txt"));
    m_settings = std::make_unique<SettingsStore>(m_dir.path(QStringLiteral("settings.reg")));
    // The two entries differ in form on purpose: a small letter without a colon and a folder
    // without a final slash here, a capital with a colon and a final slash below.
    m_settings->WriteText(QStringLiteral("Drives"), QStringLiteral("d"), m_dir.root());
    m_settings->WriteText(QStringLiteral("Drives"), QStringLiteral("E:"),
                          m_dir.path(QStringLiteral("Jobs")) + u'/');
}

// host: the expected toHost relative to the temporary folder ("-" for an empty result).
void tst_HostPaths::paths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("host");

    QTest::newRow("drive table and backslashes")
        << "D:\\Jobs\\tools.USE" << true << "Jobs/tools.USE";
    QTest::newRow("drive letter in lower case, forward slashes")
        << "d:/Jobs/tools.USE" << true << "Jobs/tools.USE";
    // E: stands for the Jobs folder, then LIB finds Lib and a.USE finds A.use.
    QTest::newRow("letter with colon in the table") << "E:\\LIB\\a.USE" << true << "Jobs/Lib/A.use";
    QTest::newRow("every component without regard to case")
        << "D:\\JOBS\\TOOLS.use" << true << "Jobs/tools.USE";
    QTest::newRow("exact name wins") << "D:\\case\\tools.use" << true << "case/tools.use";
    QTest::newRow("exact name wins, other case")
        << "D:\\case\\Tools.use" << true << "case/Tools.use";
    // No name matches exactly. Capitals sort before small letters, so the order is TOOLS.USE,
    // Tools.use, tools.use, and the first is taken.
    QTest::newRow("else the first in name order")
        << "D:\\CASE\\tOOLS.use" << true << "case/TOOLS.USE";
    // The file X.use would match if case were ignored, but the exact name belongs to a folder, so
    // no file is found.
    QTest::newRow("exact folder beats a file in another case")
        << "D:\\case\\x.use" << false << "case/x.use";
    QTest::newRow("folder is not a file") << "D:\\Jobs\\SUB.USE" << false << "Jobs/sub.use";
    QTest::newRow("folder with trailing separator") << "D:\\Jobs\\" << false << "Jobs/";
    QTest::newRow("missing file keeps its name in the found folder")
        << "D:\\JOBS\\NONE.use" << false << "Jobs/NONE.use";
    // Once a folder is not found, the rest of the path is kept as written, with forward slashes.
    QTest::newRow("missing folder") << "D:\\NOPE\\tools.use" << false << "NOPE/tools.use";
    QTest::newRow("file used as a folder")
        << "D:\\Jobs\\tools.USE\\x" << false << "Jobs/tools.USE/x";
    QTest::newRow("drive without a folder") << "F:\\Jobs\\tools.USE" << false << "-";
    // With a '$' in front, the text does not begin with a drive letter. Only its separators are
    // changed.
    QTest::newRow("marked text is no drive path")
        << "$D:\\Jobs\\tools.USE" << false << "$D:/Jobs/tools.USE";
    QTest::newRow("empty path") << "" << false << "-";
    // The NUL is added as a QChar, since a NUL inside a plain C string would end the text.
    QTest::newRow("nul in the path")
        << QStringLiteral("D:\\Jobs\\tools.USE") + QChar(0) << false << "-";
}

void tst_HostPaths::paths() {
#ifdef Q_OS_WIN
    QSKIP("the mapping is the identity on Windows");
#endif
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QFETCH(QString, host);
    const HostPaths paths(m_settings.get());
    QCOMPARE(paths.fileExists(path), exists);
    const QString root = m_dir.root() + u'/';
    // The root is put in front here because the temporary folder's name is not known when the
    // table is written.
    QString expected = host == u'-' ? QString() : root + host;
    if (host.startsWith(u'$'))
        expected = host; // not a drive path: a relative path, kept relative
    QCOMPARE(paths.toHost(path), expected);
    // A lookup that has already seen the folders gives the same answers.
    static HostPaths::Lookup shared(paths);
    QCOMPARE(shared.fileExists(path), exists);
    QCOMPARE(shared.toHost(path), expected);
}

void tst_HostPaths::driveTable() {
#ifdef Q_OS_WIN
    QSKIP("the mapping is the identity on Windows");
#endif
    // Without a store, C is the root of the file system and D has no folder.
    const HostPaths builtIn;
    QCOMPARE(builtIn.driveRoot(u'C'), QStringLiteral("/"));
    QCOMPARE(builtIn.driveRoot(u'c'), QStringLiteral("/"));
    QVERIFY(builtIn.driveRoot(u'D').isEmpty());
    // Builds a drive path to a real file: C: before the full host path, the case of the last two
    // parts changed, and each slash turned into a backslash.
    QString onC = QStringLiteral("C:") + m_dir.path(QStringLiteral("jobs/PART1.src"));
    onC.replace(u'/', u'\\');
    QVERIFY(builtIn.fileExists(onC));
    QCOMPARE(builtIn.toHost(onC), m_dir.path(QStringLiteral("Jobs/part1.SRC")));
    QVERIFY(!builtIn.fileExists(QStringLiteral("D:\\Jobs\\tools.USE")));

    // A host path that exists as written comes back unchanged, backslash and all.
    const QString odd = m_dir.path(QStringLiteral("back\\slash.txt"));
    QVERIFY(builtIn.fileExists(odd));
    QCOMPARE(builtIn.toHost(odd), odd);

    // An entry for C in the table takes the place of the built-in root.
    SettingsStore store(m_dir.path(QStringLiteral("c.reg")));
    store.WriteText(QStringLiteral("Drives"), QStringLiteral("C"), m_dir.root());
    const HostPaths moved(&store);
    QVERIFY(moved.fileExists(QStringLiteral("C:\\jobs\\PART1.SRC")));
    QCOMPARE(moved.driveRoot(u'C'), m_dir.root());
}

void tst_HostPaths::workingFolder() {
#ifdef Q_OS_WIN
    QSKIP("the mapping is the identity on Windows");
#endif
    // The working folder belongs to the whole process. A failing check returns at once, so the
    // answers are collected first and checked only after the old folder is set again.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path(QStringLiteral("Jobs"))));
    const HostPaths paths;
    const bool found = paths.fileExists(QStringLiteral("TOOLS.use"));
    const bool inFolder = paths.fileExists(QStringLiteral("lib\\a.USE"));
    const QString host = paths.toHost(QStringLiteral("LIB\\A.USE"));
    QDir::setCurrent(before);
    QVERIFY(found);
    QVERIFY(inFolder);
    // A relative path stays relative and only takes on the real spelling of its parts.
    QCOMPARE(host, QStringLiteral("Lib/A.use"));
}

QTEST_GUILESS_MAIN(tst_HostPaths)
#include "tst_HostPaths.moc"
