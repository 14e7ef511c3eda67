/*
 * Drives the explorer page as a user would, with clicks, keys and hovering, over a temporary
 * folder that is built anew for each test and shown as the one place under the desktop. The tests
 * then look at the tree's model, the status strip, the menu and the list of launched paths.
 * Folders are listed in the background, so entries are fetched through entry(), which waits for
 * them, and changes on disk are checked with the QTRY macros, which keep the event loop running
 * until the value fits or time is up.
 */
#include "explorer/ui/ExplorerPage.h"
#include "support/RecordingShellOpen.h"
#include "views/ui/ShadowLabel.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class tst_ExplorerPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void statusStripCountsAndPath();
    void doubleClickLaunchesByCaption_data();
    void doubleClickLaunchesByCaption();
    void titleLabelHoverAndRefresh();
    void rightClickSelectsAndMenuOpensInEditor();
    void orderAndChangesShowWithoutRefresh();

private:
    // Asked for anew at each use, because a plain QModelIndex must not be kept while the model may
    // change.
    QModelIndex place() const { return m_page->model()->index(0, 0, m_page->model()->desktop()); }
    /// The entry of that name under the place, once the background listing has it.
    QModelIndex entry(const QString& name);
    void write(const QString& name) {
        QFile f(m_dir->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // The page launches through this object and the tests read its opened list. Declared before
    // the page, it also outlives it.
    RecordingShellOpen m_shell;
    std::unique_ptr<ExplorerPage> m_page;
};

void tst_ExplorerPage::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QDir d(m_dir->path());
    d.mkpath(QStringLiteral("programs/a"));
    d.mkpath(QStringLiteral("release.old"));
    d.mkpath(QStringLiteral("Makefile")); // a folder without extension
    write(QStringLiteral("readme.txt"));
    write(QStringLiteral("programs/p1.src"));
    write(QStringLiteral("programs/p2.src"));
    write(QStringLiteral("NOEXT"));
    // One test object serves all tests and data rows, so paths launched in an earlier one would
    // still be in the list.
    m_shell.opened.clear();
    m_page = std::make_unique<ExplorerPage>(m_shell);
    m_page->setPlaces({{QStringLiteral("Jobs"), m_dir->path(), {}}});
    m_page->resize(300, 500);
    // The tree has to be shown and the place unfolded, otherwise the rows have no rectangle that a
    // test could click.
    m_page->show();
    m_page->tree()->expand(place());
}

void tst_ExplorerPage::cleanup() {
    // The page goes first, so that it no longer works on a folder that is being deleted.
    m_page.reset();
    m_dir.reset();
}

QModelIndex tst_ExplorerPage::entry(const QString& name) {
    ShellTreeModel* model = m_page->model();
    QModelIndex found;
    auto look = [&] {
        const QModelIndex parent = place();
        for (int r = 0; r < model->rowCount(parent); ++r) {
            if (model->index(r, 0, parent).data().toString() == name) {
                found = model->index(r, 0, parent);
                return true;
            }
        }
        return false;
    };
    // Runs the event loop between the tries, without which a listing made in the background could
    // not arrive. After five seconds the result is an invalid index.
    if (!QTest::qWaitFor(look, 5000))
        qWarning() << "not listed:" << name;
    return found;
}

void tst_ExplorerPage::statusStripCountsAndPath() {
    QTreeView* tree = m_page->tree();
    // The desktop: one item per place under it, no path.
    tree->setCurrentIndex(m_page->model()->desktop());
    // The number includes the item itself: the desktop and its one place make 2, programs with a,
    // p1.src and p2.src makes 4, and a file alone 1.
    QCOMPARE(m_page->statusText(0), QStringLiteral("2:files"));
    QCOMPARE(m_page->statusText(1), QString());

    const QModelIndex programs = entry(QStringLiteral("programs"));
    QVERIFY(programs.isValid());
    tree->expand(programs);
    QTRY_COMPARE(m_page->model()->rowCount(programs), 3);
    tree->setCurrentIndex(programs);
    QCOMPARE(m_page->statusText(0), QStringLiteral("4:files"));
    QCOMPARE(m_page->statusText(1), m_dir->filePath(QStringLiteral("programs")));

    tree->setCurrentIndex(entry(QStringLiteral("readme.txt")));
    QCOMPARE(m_page->statusText(0), QStringLiteral("1:files"));
    QCOMPARE(m_page->statusText(1), m_dir->filePath(QStringLiteral("readme.txt")));
}

void tst_ExplorerPage::doubleClickLaunchesByCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("launched");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("file with extension") << QStringLiteral("readme.txt") << true << false;
    // Launched, and not expanded as well: the rule asks for one of the two.
    QTest::newRow("folder with a dot") << QStringLiteral("release.old") << true << false;
    // The dot in the caption decides, not the type of the entry. Without one, a folder unfolds and
    // a file does nothing at all.
    QTest::newRow("file without extension") << QStringLiteral("NOEXT") << false << false;
    QTest::newRow("folder without extension") << QStringLiteral("Makefile") << false << true;
}

// Through the tree: a real double click on the row, then Enter on it, which does the same.
void tst_ExplorerPage::doubleClickLaunchesByCaption() {
    QFETCH(QString, name);
    QFETCH(bool, launched);
    QFETCH(bool, expanded);
    // With something inside, both folders could unfold, so a folder that stays closed does so
    // because of its name.
    write(QStringLiteral("Makefile/inside.txt"));
    write(QStringLiteral("release.old/inside.txt"));
    const QModelIndex item = entry(name);
    QVERIFY(item.isValid());
    QTreeView* tree = m_page->tree();
    // visualRect() counts in viewport coordinates, so the row is scrolled into view before its
    // centre is taken.
    tree->scrollTo(item);
    const QPoint at = tree->visualRect(item).center();
    // A double click begins with a single one. That alone must not launch, or the list below would
    // hold the path twice.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(tree->currentIndex(), item);
    const QStringList once = launched ? QStringList{m_dir->filePath(name)} : QStringList{};
    QCOMPARE(m_shell.opened, once);
    QCOMPARE(tree->isExpanded(item), expanded);

    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(m_shell.opened, once + once);
    QCOMPARE(tree->isExpanded(item), false); // a second time folds it again
}

void tst_ExplorerPage::titleLabelHoverAndRefresh() {
    ShadowLabel* label = m_page->titleLabel();
    QCOMPARE(label->text(), QStringLiteral("Pelmar Explorer"));
    QCOMPARE(label->shadowSize(), 4);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)));
    // The event is sent straight to the label, so the test does not depend on where the mouse
    // pointer is.
    QApplication::sendEvent(label, &enter);
    QCOMPARE(label->text(), QStringLiteral("ReFresh"));
    QCOMPARE(label->shadowSize(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QCOMPARE(label->text(), QStringLiteral("Pelmar Explorer"));
    QCOMPARE(label->shadowSize(), 4);

    // A click with a folder selected shows a file another program added.
    const QModelIndex programs = entry(QStringLiteral("programs"));
    m_page->tree()->expand(programs);
    QTRY_COMPARE(m_page->model()->rowCount(programs), 3);
    m_page->tree()->setCurrentIndex(programs);
    write(QStringLiteral("programs/p3.src"));
    QTest::mouseClick(label, Qt::LeftButton);
    QTRY_COMPARE(m_page->model()->rowCount(programs), 4);
    // The four entries and programs itself. Both values are waited for, as the listing is read in
    // the background.
    QTRY_COMPARE(m_page->statusText(0), QStringLiteral("5:files"));

    // With a file selected the click does nothing.
    m_page->tree()->setCurrentIndex(entry(QStringLiteral("readme.txt")));
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_page->statusText(0), QStringLiteral("1:files"));
}

void tst_ExplorerPage::rightClickSelectsAndMenuOpensInEditor() {
    QStringList edited;
    connect(m_page.get(), &ExplorerPage::openInEditorRequested, this,
            [&](const QString& p) { edited << p; });
    const QModelIndex readme = entry(QStringLiteral("readme.txt"));
    QTreeView* tree = m_page->tree();
    tree->scrollTo(readme);
    const QPoint at = tree->visualRect(readme).center();
    // Stands for the right click: the tree's own signal, with a position in viewport coordinates,
    // is what the page answers by selecting the row and showing the menu.
    Q_EMIT tree->customContextMenuRequested(at);
    QCOMPARE(tree->currentIndex(), readme);
    QTRY_VERIFY(m_page->itemMenu()->isVisible());
    m_page->itemMenu()->close();
    const QList<QAction*> items = m_page->itemMenu()->actions();
    QStringList captions;
    for (QAction* a : items)
        if (!a->isSeparator())
            captions << a->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("&Open"), QStringLiteral("Open in &Editor"),
                                    QStringLiteral("Open Containing &Folder"),
                                    QStringLiteral("&Copy Path"), QStringLiteral("&Refresh")}));
    // The index counts separators, unlike captions, so it fits only while none stands above this
    // item.
    items[1]->trigger();
    QCOMPARE(edited, QStringList{m_dir->filePath(QStringLiteral("readme.txt"))});
    items[0]->trigger();
    QCOMPARE(m_shell.opened, QStringList{m_dir->filePath(QStringLiteral("readme.txt"))});
}

void tst_ExplorerPage::orderAndChangesShowWithoutRefresh() {
    ShellTreeModel* model = m_page->model();
    QTreeView* tree = m_page->tree();
    auto names = [model](const QModelIndex& parent) {
        QStringList out;
        for (int r = 0; r < model->rowCount(parent); ++r)
            out << model->index(r, 0, parent).data().toString();
        return out;
    };
    // Folders first, then files, without regard to case; hidden entries too. A file another
    // program adds shows by itself, and the selected row stays selected.
    tree->setCurrentIndex(entry(QStringLiteral("readme.txt")));
    write(QStringLiteral(".hidden"));
    QTRY_COMPARE(names(place()), (QStringList{"Makefile", "programs", "release.old", ".hidden",
                                              "NOEXT", "readme.txt"}));
    // The new row moves readme.txt from row 4 to row 5. The selection has to follow the entry and
    // not stay with the row number.
    QCOMPARE(m_page->selectedPath(), m_dir->filePath(QStringLiteral("readme.txt")));
    QCOMPARE(m_page->statusText(1), m_dir->filePath(QStringLiteral("readme.txt")));

    // Removed, made and renamed entries show too.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral(".hidden"))));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("zeta")));
    QVERIFY(QFile::rename(m_dir->filePath(QStringLiteral("NOEXT")),
                          m_dir->filePath(QStringLiteral("noext.src"))));
    QTRY_COMPARE(names(place()), (QStringList{"Makefile", "programs", "release.old", "zeta",
                                              "noext.src", "readme.txt"}));
    QCOMPARE(m_page->selectedPath(), m_dir->filePath(QStringLiteral("readme.txt")));

    // A folder collapsed while it changed shows the change once expanded again.
    const QModelIndex programs = entry(QStringLiteral("programs"));
    tree->expand(programs);
    QTRY_COMPARE(model->rowCount(programs), 3);
    tree->collapse(programs);
    write(QStringLiteral("programs/p3.src"));
    tree->expand(programs);
    QTRY_COMPARE(names(programs), (QStringList{"a", "p1.src", "p2.src", "p3.src"}));
    QCOMPARE(model->filePath(model->index(3, 0, programs)),
             m_dir->filePath(QStringLiteral("programs/p3.src")));
    QVERIFY(model->isDir(model->index(0, 0, programs)));
    QVERIFY(!model->isDir(model->index(1, 0, programs)));
    // Without this flag a view offers no editing, so a name cannot be changed in place.
    QVERIFY(!(model->flags(programs) & Qt::ItemIsEditable));

    // A place is counted, and kept up to date, while collapsed.
    tree->collapse(place());
    tree->setCurrentIndex(place());
    // Makefile, programs, release.old, zeta, noext.src and readme.txt are six; the place itself is
    // the seventh.
    QCOMPARE(m_page->statusText(0), QStringLiteral("7:files"));
    write(QStringLiteral("later.txt"));
    QTRY_COMPARE(m_page->statusText(0), QStringLiteral("8:files"));
}

// Widgets need a QApplication, so the guiless main would not do here.
QTEST_MAIN(tst_ExplorerPage)
#include "tst_ExplorerPage.moc"
