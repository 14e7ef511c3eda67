/*
 * Checks the list of recently used files: newest first, at most 21 entries, one entry for a path
 * however its case is written, and a change handler that is called only when the list really
 * changes. It also covers saving to and loading from the MRU Items section, and the shortening of
 * paths for menu captions. The tests that need a disk share one temporary folder, each with file
 * names of its own.
 */
#include "documents/RecentFiles.h"

#include "settings/SettingsStore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both ends are included. Added in this order, the path numbered `to` ends up in front and the one
// numbered `from` last.
QStringList numbered(int from, int to) {
    QStringList paths;
    for (int i = from; i <= to; ++i)
        paths << QStringLiteral("C:\\parts\\p%1.src").arg(i);
    return paths;
}

// One pixel per character keeps the widths readable in the table.
int charWidth(const QString& text) {
    return int(text.size());
}

} // namespace

class tst_RecentFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twentySecondFileDropsOldest();
    void readdingMovesToFrontWithoutDuplicate();
    void namesDifferingInCaseStayApartWhenBothExist();
    void replaceInPlace_data();
    void replaceInPlace();
    void clearEmpties();
    void changedFiresOnlyOnChange();
    void storedAndReadBackInOrder();
    void emptyListLeavesNoSection();
    void loadTakesStoreOrderAndIgnoresNames();
    void shortenPath_data();
    void shortenPath();
    void menuCaption_data();
    void menuCaption();

private:
    // One test object runs all the slots, so what a slot leaves in this folder is still there for
    // the later ones; a new test needs a file name not used before.
    QTemporaryDir m_dir;
};

void tst_RecentFiles::twentySecondFileDropsOldest() {
    RecentFiles list;
    for (const QString& path : numbered(1, 21))
        list.add(path);
    QCOMPARE(list.count(), 21);
    QCOMPARE(list.entries().last(), QStringLiteral("C:\\parts\\p1.src"));

    // The 22nd path goes in front and pushes out p1, the oldest, so p2 becomes the last entry.
    list.add(QStringLiteral("C:\\parts\\p22.src"));
    QCOMPARE(list.count(), 21);
    QCOMPARE(list.entries().first(), QStringLiteral("C:\\parts\\p22.src"));
    QCOMPARE(list.entries().last(), QStringLiteral("C:\\parts\\p2.src"));
    QCOMPARE(list.indexOf(QStringLiteral("C:\\parts\\p1.src")), -1);
}

void tst_RecentFiles::readdingMovesToFrontWithoutDuplicate() {
    RecentFiles list;
    for (const QString& path : numbered(1, 21))
        list.add(path);
    // p5 is in the middle; re-adding it in another case must not push p1 out.
    list.add(QStringLiteral("c:\\PARTS\\P5.SRC"));
    // The list was full, so the old p5 has to go before room is made; otherwise p1 would drop out.
    // The entry takes the new spelling, and p21, in front until then, moves to second place.
    QCOMPARE(list.count(), 21);
    QCOMPARE(list.entries().first(), QStringLiteral("c:\\PARTS\\P5.SRC"));
    QCOMPARE(list.entries().last(), QStringLiteral("C:\\parts\\p1.src"));
    QCOMPARE(list.entries().filter(QStringLiteral("p5.src"), Qt::CaseInsensitive).size(), 1);
    QCOMPARE(list.entries()[1], QStringLiteral("C:\\parts\\p21.src"));
}

void tst_RecentFiles::namesDifferingInCaseStayApartWhenBothExist() {
    // Opening for writing creates an empty file, which is closed when f goes out of scope. Only
    // the file's existence matters.
    const auto make = [this](const QString& name) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    };
    const QString lower = make(QStringLiteral("a.src"));
    // Only the path is built here; the file is created further down, after the first half of the
    // test.
    const QString upper = m_dir.filePath(QStringLiteral("A.src"));
    RecentFiles list;
    list.add(lower);
    // A.src does not exist: it is a.src written in another case.
    list.add(upper);
    QCOMPARE(list.entries(), QStringList{upper});
    // From here on both files exist, so the same two spellings name different files and lower no
    // longer takes the place of upper.
    make(QStringLiteral("A.src"));
    list.add(lower);
    QCOMPARE(list.entries(), QStringList({lower, upper}));
    // Renaming one entry to a path already in the list must leave that path once, not twice.
    list.replace(upper, lower);
    QCOMPARE(list.entries(), QStringList{lower});
}

void tst_RecentFiles::replaceInPlace_data() {
    QTest::addColumn<QString>("oldPath");
    QTest::addColumn<QString>("newPath");
    QTest::addColumn<QStringList>("expected");

    const QStringList start = {QStringLiteral("C:\\a.src"), QStringLiteral("C:\\b.src"),
                               QStringLiteral("C:\\c.src")};
    QTest::newRow("middle entry, other case")
        << QStringLiteral("c:\\B.SRC") << QStringLiteral("C:\\renamed.src")
        << QStringList{start[0], QStringLiteral("C:\\renamed.src"), start[2]};
    // An old path that is not in the list changes nothing, and the new one is not added either.
    QTest::newRow("not listed") << QStringLiteral("C:\\x.src") << QStringLiteral("C:\\y.src")
                                << start;
    // The entry keeps its place and the older entry of the new name goes: a, b, c with c renamed
    // to A becomes b, A. The spelling is that of the new path.
    QTest::newRow("new name already listed")
        << QStringLiteral("C:\\c.src") << QStringLiteral("C:\\A.src")
        << QStringList{start[1], QStringLiteral("C:\\A.src")};
}

void tst_RecentFiles::replaceInPlace() {
    QFETCH(QString, oldPath);
    QFETCH(QString, newPath);
    QFETCH(QStringList, expected);
    RecentFiles list;
    // Added from c to a because each add goes to the front; the list then reads a, b, c as in the
    // table.
    for (const char* p : {"C:\\c.src", "C:\\b.src", "C:\\a.src"})
        list.add(QString::fromLatin1(p));
    list.replace(oldPath, newPath);
    QCOMPARE(list.entries(), expected);
}

void tst_RecentFiles::clearEmpties() {
    RecentFiles list;
    list.add(QStringLiteral("C:\\a.src"));
    list.clear();
    QVERIFY(list.isEmpty());
}

void tst_RecentFiles::changedFiresOnlyOnChange() {
    RecentFiles list;
    int changes = 0;
    list.setChangedHandler([&] { ++changes; });
    list.add(QStringLiteral("C:\\a.src"));
    list.add(QStringLiteral("C:\\b.src"));
    QCOMPARE(changes, 2);
    // Neither of these two calls changes the list: b is in front already and none.src is not
    // listed. The count stays at 2.
    list.add(QStringLiteral("C:\\b.src")); // already in front
    list.replace(QStringLiteral("C:\\none.src"), QStringLiteral("C:\\x.src"));
    QCOMPARE(changes, 2);
    // Moving a to the front, renaming it and clearing the list make three more changes, 2 + 3 = 5.
    // The second clear finds the list empty and does not report.
    list.add(QStringLiteral("C:\\a.src"));
    list.replace(QStringLiteral("C:\\a.src"), QStringLiteral("C:\\z.src"));
    list.clear();
    list.clear();
    QCOMPARE(changes, 5);
}

void tst_RecentFiles::storedAndReadBackInOrder() {
    const QString file = m_dir.filePath(QStringLiteral("order.reg"));
    RecentFiles list;
    // With 22 paths added, p1 has dropped out, so p22 is stored as F0 and p2 as F20.
    for (const QString& path : numbered(1, 22))
        list.add(path);
    {
        SettingsStore store(file);
        // Leftovers of a longer list must not survive the save.
        for (int i = 0; i < 30; ++i)
            store.WriteText(QStringLiteral("MRU Items"), QStringLiteral("F%1").arg(i),
                            QStringLiteral("stale"));
        list.save(store);
        const SettingsStore::Values values = store.ListSection(QStringLiteral("MRU Items"));
        QCOMPARE(values.size(), 21);
        QCOMPARE(values.first(),
                 qMakePair(QStringLiteral("F0"), QStringLiteral("C:\\parts\\p22.src")));
        QCOMPARE(values.last(),
                 qMakePair(QStringLiteral("F20"), QStringLiteral("C:\\parts\\p2.src")));
    }
    SettingsStore reopened(file);
    RecentFiles loaded;
    // Loading fills in 21 entries but has to report one change, not one for each path.
    int changes = 0;
    loaded.setChangedHandler([&] { ++changes; });
    loaded.load(reopened);
    QCOMPARE(loaded.entries(), list.entries());
    QCOMPARE(changes, 1);
}

void tst_RecentFiles::emptyListLeavesNoSection() {
    SettingsStore store(m_dir.filePath(QStringLiteral("empty.reg")));
    // The section must exist beforehand, so that its absence after the save shows it was removed
    // and not merely never written.
    store.WriteText(QStringLiteral("MRU Items"), QStringLiteral("F0"), QStringLiteral("C:\\a.src"));
    RecentFiles().save(store);
    QVERIFY(!store.sectionExists(QStringLiteral("MRU Items")));
}

void tst_RecentFiles::loadTakesStoreOrderAndIgnoresNames() {
    SettingsStore store(m_dir.filePath(QStringLiteral("names.reg")));
    const QString section = QStringLiteral("MRU Items");
    // The values are read in the order they were written, F7, Zed, F0, whatever their names say.
    store.WriteText(section, QStringLiteral("F7"), QStringLiteral("C:\\first.src"));
    store.WriteText(section, QStringLiteral("Zed"), QStringLiteral("C:\\second.src"));
    store.WriteText(section, QStringLiteral("F0"), QStringLiteral("C:\\third.src"));
    // The same path as F7 in another case: the first one read keeps its place and its spelling.
    // The value without a path after it is passed over.
    store.WriteText(section, QStringLiteral("F1"), QStringLiteral("c:\\FIRST.src"));
    store.WriteText(section, QStringLiteral("F2"), QString());
    RecentFiles list;
    // An entry that was there before the load must be gone after it: loading replaces the list and
    // does not add to it.
    list.add(QStringLiteral("C:\\before.src"));
    list.load(store);
    QCOMPARE(list.entries(),
             (QStringList{QStringLiteral("C:\\first.src"), QStringLiteral("C:\\second.src"),
                          QStringLiteral("C:\\third.src")}));
}

void tst_RecentFiles::shortenPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QString>("expected");

    const QString deep = QStringLiteral("C:\\jobs\\mill\\2024\\part1.src"); // 27 characters
    QTest::newRow("fits") << deep << 27 << deep;
    QTest::newRow("first folder goes")
        << deep << 26 << QStringLiteral("C:\\...\\mill\\2024\\part1.src");
    QTest::newRow("two folders go") << deep << 21 << QStringLiteral("C:\\...\\2024\\part1.src");
    QTest::newRow("all folders go") << deep << 16 << QStringLiteral("C:\\...\\part1.src");
    // When even the root with the dots is too wide, the root goes: 16 to 13.
    QTest::newRow("root goes") << deep << 13 << QStringLiteral("...\\part1.src");
    // The name has 9 characters and the limit is 5, yet it comes back whole: a file name is never
    // cut.
    QTest::newRow("name alone") << deep << 5 << QStringLiteral("part1.src");
    // Keeping jobs would take 19 characters, more than 17, so both folders are dropped. The
    // slashes of the path are kept as its separators.
    QTest::newRow("host path") << QStringLiteral("/home/nc/jobs/part1.src") << 17
                               << QStringLiteral("/.../part1.src");
    // Server and share together count as the root and stay, while jobs gives way to the dots: 27
    // characters become 26.
    QTest::newRow("unc root kept") << QStringLiteral("\\\\srv\\share\\jobs\\mill\\p.src") << 26
                                   << QStringLiteral("\\\\srv\\share\\...\\mill\\p.src");
    // With no folder between root and name there is nothing to replace by dots, so the path stays
    // as it is, wider than the limit.
    QTest::newRow("nothing to drop")
        << QStringLiteral("C:\\part1.src") << 4 << QStringLiteral("C:\\part1.src");
}

void tst_RecentFiles::shortenPath() {
    QFETCH(QString, path);
    QFETCH(int, maxWidth);
    QFETCH(QString, expected);
    QCOMPARE(RecentFiles::shortenPath(path, maxWidth, charWidth), expected);
}

void tst_RecentFiles::menuCaption_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first") << 0 << QStringLiteral("C:\\a.src") << QStringLiteral("&1 C:\\a.src");
    QTest::newRow("twenty-first, shortened")
        << 20 << QStringLiteral("C:\\very\\long\\folder\\names\\here\\p.src")
        << QStringLiteral("&21 C:\\...\\here\\p.src");
    // In a Qt menu a single & marks the access key and && shows as one &, so those in the path are
    // doubled while the one before the number is not.
    QTest::newRow("ampersand shown as itself")
        << 1 << QStringLiteral("C:\\R&D\\a.src") << QStringLiteral("&2 C:\\R&&D\\a.src");
}

void tst_RecentFiles::menuCaption() {
    QFETCH(int, position);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(RecentFiles::menuCaption(position, path, 20, charWidth), expected);
}

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
