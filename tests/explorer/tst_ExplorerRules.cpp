/*
 * Checks three explorer rules by table: the text of a file count, whether a double click on a
 * caption launches it, and whether a path can be reloaded. Each function ending in _data fills the
 * rows for the test of the same name. The first two rules get plain values, while the last is
 * tried on real folders in a temporary tree.
 */
#include "explorer/ExplorerRules.h"

#include "support/TempTree.h"

#include <QtTest>

class tst_ExplorerRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countText_data();
    void countText();
    void launchesOnDoubleClick_data();
    void launchesOnDoubleClick();
    void canReload_data();
    void canReload();
};

void tst_ExplorerRules::countText_data() {
    QTest::addColumn<int>("children");
    QTest::addColumn<QString>("text");
    // The item itself is counted along with its children, so 0 gives 1 and 3 gives 4.
    QTest::newRow("a file") << 0 << "1:files";
    QTest::newRow("a folder of three") << 3 << "4:files";
    QTest::newRow("no grouping") << 1499 << "1500:files";
}

void tst_ExplorerRules::countText() {
    QFETCH(int, children);
    QFETCH(QString, text);
    QCOMPARE(ExplorerRules::countText(children), text);
}

// The caption alone decides: a dot in the part after the last separator launches, even for a
// folder.
void tst_ExplorerRules::launchesOnDoubleClick_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("launches");
    QTest::newRow("a file with an extension") << "readme.txt" << true;
    QTest::newRow("a folder whose name holds a dot") << "release.old" << true;
    QTest::newRow("a name without extension") << "Makefile" << false;
    QTest::newRow("a hidden-style name is all extension") << ".profile" << true;
    // The dot belongs to the part before the backslash, and TOOLS has none.
    QTest::newRow("a dot before the separator only") << "v1.2\\TOOLS" << false;
    QTest::newRow("a drive caption") << "C:" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ExplorerRules::launchesOnDoubleClick() {
    QFETCH(QString, caption);
    QFETCH(bool, launches);
    QCOMPARE(ExplorerRules::launchesOnDoubleClick(caption), launches);
}

void tst_ExplorerRules::canReload_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("an existing folder") << "folder" << true;
    // Here the disk decides and not the name, so a dot does not matter.
    QTest::newRow("a folder named like a file") << "release.old" << true;
    QTest::newRow("a file") << "folder/readme.txt" << false;
    QTest::newRow("a folder that no longer exists") << "gone" << false;
    QTest::newRow("an item without a path") << "" << false;
    QTest::newRow("the root") << "/" << true;
}

void tst_ExplorerRules::canReload() {
    QFETCH(QString, path);
    QFETCH(bool, reloads);
    TempTree tree;
    tree.write(QStringLiteral("folder/readme.txt"), "text");
    tree.mkdir(QStringLiteral("release.old"));
    tree.mkdir(QStringLiteral("gone"));
    // Made and then removed, so the path once named a real folder.
    QDir(tree.path(QStringLiteral("gone"))).removeRecursively();
    // An empty path is passed on as it is, since placing it under the tree would make it a real
    // path.
    const QString full = path.isEmpty() ? path : tree.path(path);
    QCOMPARE(ExplorerRules::canReload(full), reloads);
}

QTEST_GUILESS_MAIN(tst_ExplorerRules)
#include "tst_ExplorerRules.moc"
