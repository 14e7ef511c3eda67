/*
 * Tests the associated page on its own, in a two-page tab widget that plays the side panel, with
 * test doubles for prompts, program launches and printers. init() gives the page a document source
 * that reads m_path, m_editor and m_open; open() changes these without telling the page. A test
 * then calls a trigger such as documentsChanged() or AssoFiles() by hand, because no code here
 * connects the panel's signals to the page, and reads the model or the recorded calls to see what
 * happened.
 */
#include "associated/ui/AssociatedPage.h"
#include "associated/ui/AssociatedTreeModel.h"
#include "documents/EditorOps.h"
#include "platform/ui/AppServices.h"
#include "settings/SettingsStore.h"
#include "support/MemoryEditor.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

/// An editor that holds nothing but its text: all the page reads of a document.

QStringList topTexts(const AssociatedTreeModel& model) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data().toString();
    return out;
}

// The row is that of a top-level node. In a full tree the title with its counts is row 0, the
// common files 1, the model files 2 and the use files 3, which is why the tests below ask for 3 to
// see use entries.
QStringList childTexts(const AssociatedTreeModel& model, int row) {
    QStringList out;
    const QModelIndex parent = model.index(row, 0);
    for (int r = 0; r < model.rowCount(parent); ++r)
        out << model.index(r, 0, parent).data().toString();
    return out;
}

} // namespace

class tst_AssociatedPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void initialContentAndFiles();
    void autoUpdateRebuildsOnlyInFront();
    void demandTriggers();
    void noDocumentKeepsLastTree();
    void autoUpdateToggle();
    void doubleClickLaunchesTextUnchanged();
    void ctrlClickMessage_data();
    void ctrlClickMessage();
    void entriesDragTheirText();
    void onlyFileRowsAreDragSources();

private:
    void open(const QString& name, const QString& text);
    QModelIndex entry(int group, int row) const;

    std::unique_ptr<TestSettingsHome> m_home;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedPrompts m_prompts;
    RecordingShellOpen m_shell;
    std::unique_ptr<PdfPrinters> m_printers;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QTabWidget> m_panel;
    // The panel owns both pages once addTab() has taken them, so these pointers dangle from
    // cleanup() until the next init().
    QWidget* m_otherPage = nullptr;
    AssociatedPage* m_page = nullptr;
    MemoryEditor m_editor;
    QString m_path;
    bool m_open = false;
};

void tst_AssociatedPage::init() {
    m_home = std::make_unique<TestSettingsHome>();
    m_settings = std::make_unique<SettingsStore>(m_home->settingsFile());
    // The prompts and shell objects live as long as the test class, so what earlier tests recorded
    // has to be wiped here.
    m_prompts = ScriptedPrompts();
    m_shell.opened.clear();
    m_printers = std::make_unique<PdfPrinters>(m_home->path() + QStringLiteral("/p.pdf"));
    m_services =
        std::make_unique<AppServices>(AppServices{*m_settings, m_prompts, m_shell, *m_printers});
    m_panel = std::make_unique<QTabWidget>();
    m_otherPage = new QWidget;
    m_panel->addTab(m_otherPage, QStringLiteral("Search"));
    m_page = new AssociatedPage(*m_services);
    m_panel->addTab(m_page, AssociatedPage::caption());
    m_panel->setCurrentWidget(m_page);
    // The lambda reads the members at each call, so a test can change the document after the page
    // exists. With m_open false it hands out an empty Document, the state after Close All.
    m_page->setDocumentSource([this] {
        return m_open ? AssociatedPage::Document{m_path, &m_editor} : AssociatedPage::Document{};
    });
    m_panel->resize(400, 500);
    m_panel->show();
    // Some tests send mouse events to row positions, which need a window that is shown and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void tst_AssociatedPage::cleanup() {
    // Deletes the page along with its panel while the services it was given still exist; the next
    // init() replaces those.
    m_panel.reset();
}

// Makes a document current without saving it: the path need not exist on disk, and the page is not
// told, so a trigger must follow before the tree changes.
void tst_AssociatedPage::open(const QString& name, const QString& text) {
    m_path = m_home->path() + u'/' + name;
    m_editor.setBytes(text.toUtf8(), true);
    m_open = true;
}

QModelIndex tst_AssociatedPage::entry(int group, int row) const {
    const auto& model = m_page->model();
    return model.index(row, 0, model.index(group, 0));
}

void tst_AssociatedPage::initialContentAndFiles() {
    QCOMPARE(topTexts(m_page->model()), (QStringList{"Common Files", "Model Files", "Use Files"}));
    QCOMPARE(m_page->model().node(m_page->model().index(0, 0))->selectedIcon,
             AssociatedIcon::Marked);

    // Unsaved text counts; existence goes through the host paths, letter case aside.
    QFile(m_home->path() + QStringLiteral("/Tools.USE")).open(QIODevice::WriteOnly);
    // The file on disk is Tools.USE while the entry becomes TOOLS.use, so finding it needs a
    // lookup that ignores case. GONE carries the mark, NONE does not, and neither exists, which
    // gives one entry for each of the three icons.
    open(QStringLiteral("PART1.SRC"), QStringLiteral("USE(TOOLS)\r\n$USE(GONE)\r\nUSE(NONE)"));
    m_page->AssoFiles(m_path, &m_editor);
    const QString dir = m_home->path() + u'/';
    QCOMPARE(childTexts(m_page->model(), 3),
             (QStringList{dir + "TOOLS.use", "$" + dir + "GONE.use", dir + "NONE.use"}));
    QCOMPARE(m_page->model().node(entry(3, 0))->icon, AssociatedIcon::Present);
    QCOMPARE(m_page->model().node(entry(3, 1))->icon, AssociatedIcon::Marked);
    QCOMPARE(m_page->model().node(entry(3, 2))->icon, AssociatedIcon::Missing);
    for (int row = 0; row < 4; ++row)
        QVERIFY(m_page->fileList()->isExpanded(m_page->model().index(row, 0)));
}

void tst_AssociatedPage::autoUpdateRebuildsOnlyInFront() {
    m_page->autoUpdateAction()->trigger();
    open(QStringLiteral("A.src"), QStringLiteral("USE(X)"));
    m_page->documentsChanged();
    QCOMPARE(topTexts(m_page->model()).value(0), QStringLiteral("Associated FileList"));
    QCOMPARE(childTexts(m_page->model(), 3), QStringList{m_home->path() + "/X.use"});

    open(QStringLiteral("A.tap"), QString());
    m_page->documentsChanged();
    QCOMPARE(topTexts(m_page->model()), QStringList{"Associated Files"});
    QCOMPARE(childTexts(m_page->model(), 0), QStringList{"Not Availible"});

    // Another page in front: no rebuild until the Associated page is chosen again.
    m_panel->setCurrentWidget(m_otherPage);
    open(QStringLiteral("B.use"), QString());
    m_page->documentsChanged();
    m_page->sidePanelPageChanged();
    QCOMPARE(topTexts(m_page->model()), QStringList{"Associated Files"});
    m_panel->setCurrentWidget(m_page);
    m_page->sidePanelPageChanged();
    // Row 1 is the common files group, and its first companion B.src shows that a full tree was
    // built for B.use.
    QCOMPARE(childTexts(m_page->model(), 1).value(0), m_home->path() + "/B.src");

    // Hidden side panel, page still in front: the automatic update still runs.
    m_panel->hide();
    open(QStringLiteral("C.lst"), QString());
    m_page->documentsChanged();
    QCOMPARE(childTexts(m_page->model(), 1).value(0), m_home->path() + "/C.src");
}

void tst_AssociatedPage::demandTriggers() {
    open(QStringLiteral("A.src"), QString());
    m_page->documentsChanged(); // AutoUpdate off
    // Row 1 is still Model Files from the initial content; a full tree would have Common Files
    // there.
    QCOMPARE(topTexts(m_page->model()).value(1), QStringLiteral("Model Files"));
    m_page->sidePanelTabPressed();
    QCOMPARE(topTexts(m_page->model()).value(0), QStringLiteral("Associated FileList"));

    open(QStringLiteral("B.tap"), QString());
    // The Associated button brings the page to the front by program: no trigger runs.
    m_panel->setCurrentWidget(m_otherPage);
    m_panel->setCurrentWidget(m_page);
    // B.tap would give the reduced tree, so the full tree's title proves that nothing was rebuilt
    // for it.
    QCOMPARE(topTexts(m_page->model()).value(0), QStringLiteral("Associated FileList"));
    m_page->refreshAction()->trigger();
    QCOMPARE(topTexts(m_page->model()), QStringList{"Associated Files"});

    // A disabled tab (no document open) neither rebuilds on a press nor on a page change.
    open(QStringLiteral("C.src"), QString());
    m_panel->setTabEnabled(1, false);
    m_page->sidePanelTabPressed();
    m_page->sidePanelPageChanged();
    // C.src would give a full tree, so the reduced one is still that of B.tap.
    QCOMPARE(topTexts(m_page->model()), QStringList{"Associated Files"});
}

void tst_AssociatedPage::noDocumentKeepsLastTree() {
    m_page->autoUpdateAction()->trigger();
    open(QStringLiteral("A.src"), QStringLiteral("USE(X)"));
    m_page->documentsChanged();
    const AssociatedTree before = m_page->model().tree();
    m_open = false; // Close All
    // Three ways to ask for a rebuild without a document: the automatic one, the refresh action
    // and a direct call with a null editor. The last tree must survive them all.
    m_page->documentsChanged();
    m_page->refreshAction()->trigger();
    m_page->AssoFiles(QString(), nullptr);
    QCOMPARE(m_page->model().tree(), before);
}

void tst_AssociatedPage::autoUpdateToggle() {
    // The spy has to exist before the first toggle, as the list compared below must hold both
    // signals.
    QSignalSpy images(m_page, &AssociatedPage::tabImageChanged);
    open(QStringLiteral("A.src"), QString());
    QCOMPARE(m_page->autoUpdateAction()->objectName(), QStringLiteral("AutoUpdate1"));
    QVERIFY(!m_page->autoUpdate());
    QCOMPARE(m_page->tabImageIndex(), 40);
    m_page->autoUpdateAction()->trigger();
    QVERIFY(m_page->autoUpdate());
    QCOMPARE(m_page->tabImageIndex(), 43);
    // Toggling does not rebuild.
    QCOMPARE(topTexts(m_page->model()).value(1), QStringLiteral("Model Files"));
    m_page->autoUpdateAction()->trigger();
    QVERIFY(!m_page->autoUpdate());
    // One signal per toggle, carrying the new picture's index: 43 for on, then 40 for off.
    QCOMPARE(images, (QList<QList<QVariant>>{{43}, {40}}));
    // The window-state store restores the picture through the property.
    m_page->setProperty("ImageIndex", 43);
    QCOMPARE(images.last().value(0).toInt(), 43);
}

void tst_AssociatedPage::doubleClickLaunchesTextUnchanged() {
    open(QStringLiteral("P.src"), QStringLiteral("$USE(A)\nUSE(B)"));
    m_page->AssoFiles();
    QTreeView* view = m_page->fileList();
    const QString dir = m_home->path() + u'/';

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(200, 480));
    QVERIFY(m_shell.opened.isEmpty()); // nothing selected

    for (const QModelIndex& index : {entry(3, 0), entry(3, 1), m_page->model().index(0, 0)}) {
        // visualRect() is relative to the viewport, so the row is scrolled into view before its
        // centre is clicked. The single click selects the row ahead of the double click.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    QCOMPARE(m_shell.opened,
             (QStringList{"$" + dir + "A.use", dir + "B.use", "Associated FileList"}));
    // Neither A.use nor B.use exists, and launching them must still raise no message from the
    // page.
    QVERIFY(m_prompts.notices.isEmpty());
    QVERIFY(m_prompts.errors.isEmpty());
}

void tst_AssociatedPage::ctrlClickMessage_data() {
    // Button and modifiers travel as int and are cast back in the test. The messages column is how
    // often the notice must appear: once for Ctrl with the left button, and not at all in the
    // other rows, which each change one of the two.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("messages");
    QTest::newRow("ctrl with the left button")
        << int(Qt::LeftButton) << int(Qt::ControlModifier) << 1;
    QTest::newRow("left button alone") << int(Qt::LeftButton) << int(Qt::NoModifier) << 0;
    QTest::newRow("ctrl with the right button")
        << int(Qt::RightButton) << int(Qt::ControlModifier) << 0;
    QTest::newRow("shift with the left button")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier) << 0;
}

void tst_AssociatedPage::ctrlClickMessage() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, messages);
    QTreeView* view = m_page->fileList();
    QTest::mousePress(view->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                      view->visualRect(m_page->model().index(0, 0)).center());
    QTest::mouseRelease(view->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                        view->visualRect(m_page->model().index(0, 0)).center());
    // A right click can bring up the popup menu; closing it keeps it from staying open into the
    // next row.
    m_page->popupMenu()->close();
    QCOMPARE(m_prompts.notices,
             QStringList(messages, QStringLiteral("This feature is not avalible yet")));
}

void tst_AssociatedPage::entriesDragTheirText() {
    open(QStringLiteral("P.src"), QStringLiteral("$USE(A)"));
    m_page->AssoFiles();
    const auto& model = m_page->model();
    const QModelIndex index = entry(3, 0);
    QVERIFY(model.flags(index) & Qt::ItemIsDragEnabled);
    QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
    QCOMPARE(model.mimeTypes(), QStringList{"text/plain"});
    // mimeData() hands a new object to the caller, who has to delete it.
    std::unique_ptr<QMimeData> mime(model.mimeData({index}));
    QCOMPARE(mime->text(), "$" + m_home->path() + "/A.use");
    QVERIFY(m_page->fileList()->dragEnabled());
    QCOMPARE(m_page->fileList()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m_page->fileList()->toolTip(), QStringLiteral("Click the tab to refresh list."));
}

// The titles, the groups and the count rows ("2 File(s) with same name.") drag nothing: on the
// editor they would be taken for a missing file's name.
void tst_AssociatedPage::onlyFileRowsAreDragSources() {
    QFile(m_home->path() + QStringLiteral("/P.lst")).open(QIODevice::WriteOnly);
    open(QStringLiteral("P.src"), QStringLiteral("USE(A)\r\n$USE(B)"));
    m_page->AssoFiles();
    const auto& model = m_page->model();
    int files = 0;
    int others = 0;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex i = model.index(r, 0, parent);
            const QString text = i.data().toString();
            // File rows are told apart by the slash in their home-folder path; the title, groups
            // and counts hold none.
            const bool file = text.contains(u'/');
            const bool drags = model.flags(i).testFlag(Qt::ItemIsDragEnabled);
            QVERIFY2(drags == file, qPrintable(text));
            std::unique_ptr<QMimeData> mime(model.mimeData({i}));
            QCOMPARE(bool(mime), file);
            ++(file ? files : others);
            walk(i);
        }
    };
    walk(QModelIndex());
    // The lower bounds guard against a walk that finds nothing. This document gives six file rows,
    // four companions and two use entries, and seven others: the title, three counts and three
    // groups.
    QVERIFY(files >= 3);  // P.lst, A.use (missing), $B.use (marked)
    QVERIFY(others >= 4); // the title, the groups, the counts
    bool countSeen = false;
    // Makes sure the tree has count rows at all, since the title and three groups alone would
    // already reach the bound of 4 above.
    for (int g = 0; g < model.rowCount(); ++g)
        for (int r = 0; r < model.rowCount(model.index(g, 0)); ++r)
            countSeen |= entry(g, r).data().toString().contains(QStringLiteral("File(s)"));
    QVERIFY(countSeen);
}

QTEST_MAIN(tst_AssociatedPage)
#include "tst_AssociatedPage.moc"
