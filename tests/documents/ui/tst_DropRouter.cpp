/*
 * Sends made-up drags to the main window, its tab strip and its editors, then checks which
 * documents open, which tab moves and which text stays as it was. Each test starts from a window
 * without documents, builds a payload and hands it to dropOn(), which plays enter, move and drop.
 * A payload holds either file URLs, as from the shell, or data from inside the program marked with
 * a DragSource. For the associated list and the tab strip the mark tells just where the drag
 * began, so the tests must set the current entry or front tab before dropping.
 */
#include "associated/ui/AssociatedPage.h"
#include "associated/ui/AssociatedTreeModel.h"
#include "documents/DragSource.h"
#include "documents/ui/DropRouter.h"
#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "documents/ui/TabStrip.h"
#include "explorer/ui/ExplorerPage.h"
#include "support/MainWindowFixture.h"

#include <QLayout>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

namespace {
/// Sends a drag over and a drop onto a widget, as the platform delivers them.
bool dropOn(QWidget* target, const QPoint& pos, QMimeData* mime) {
    // The order is that of a real drag: a widget has to accept the enter before it gets moves. A
    // refused move ends the drag with false and no drop is sent, so false can mean refused on the
    // way or at the drop itself.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QMimeData* filesFromOutside(const QStringList& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime->setUrls(urls);
    return mime;
}

// The text is bait: an editor that took the drag for ordinary text would insert it, and the buffer
// comparisons would show that.
QMimeData* fromInside(DragSource source) {
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("dragged text"));
    DragSourceTag::mark(mime, source);
    return mime;
}
} // namespace

class tst_DropRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void shellFilesOpenWhereverDropped();
    void longPathOpensWhole();
    void associatedEntryDrops_data();
    void associatedEntryDrops();
    void tabDropsReorder_data();
    void tabDropsReorder();
    void explorerItemOnTabsMovesTabOnEditorOpens();
    void tabOnEditorChangesNothing();

private:
    // The drop goes to the window itself, so the widget's centre is converted to window
    // coordinates.
    QPoint onWindow(QWidget* w) const { return w->mapTo(m_f->form.get(), w->rect().center()); }
    // In a scroll area the viewport is the widget under the mouse. It is looked up at each call
    // because a drop can bring another document to the front; a document must be open.
    QWidget* editorViewport() const { return m_f->active()->editor()->viewport(); }
    void openThree();

    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_DropRouter::init() {
    m_f = std::make_unique<MainWindowFixture>();
    m_f->start();
    m_f->form->resize(1000, 700);
    // Applies the new size at once instead of waiting for a posted layout event, since the drop
    // points are computed from widget geometry. The qualified call picks QWidget's own layout().
    m_f->form->QWidget::layout()->activate();
    m_f->docs().mmCloseAllClick();
}

void tst_DropRouter::cleanup() {
    m_f.reset();
}

// Leaves a.src, b.src and c.src at tab indexes 0, 1 and 2.
void tst_DropRouter::openThree() {
    for (const char* name : {"a.src", "b.src", "c.src"})
        m_f->docs().OpenFile(m_f->write(QString::fromLatin1(name), "X1\r\n"));
}

void tst_DropRouter::shellFilesOpenWhereverDropped() {
    TMainForm& form = *m_f->form;
    form.QWidget::layout()->activate();
    StatusPanels* status = form.statusPanels();
    status->setVisible(true);
    // Showing the status bar changes the layout, so it is applied again before the bar's centre is
    // used as the drop point.
    form.QWidget::layout()->activate();
    const QString one = m_f->write(QStringLiteral("one.src"), "A\r\n");
    const QString two = m_f->write(QStringLiteral("two.use"), "B\r\n");
    // Over the status bar the window itself receives the drop.
    QVERIFY(dropOn(&form, onWindow(status),
                   filesFromOutside({one, m_f->tree.root(), m_f->path("gone.src"), two})));
    // The folder and the missing gone.src are passed over without a message, and the file after
    // them still opens. The last file opened ends up in front.
    QCOMPARE(m_f->captions(), (QStringList{"one.src", "two.use"}));
    QCOMPARE(m_f->active()->path(), two);
    QVERIFY(m_f->prompts.errors.isEmpty());
    QVERIFY(m_f->prompts.notices.isEmpty());

    // Onto an editor: opened, and nothing of the drag lands in the text.
    const QString three = m_f->write(QStringLiteral("three.lst"), "C\r\n");
    // Taken from two.use, which is in front now. The drop puts three.lst in front, so the later
    // comparison reaches two.use through tab index 1.
    const QByteArray before = m_f->active()->editor()->bufferBytes();
    QVERIFY(dropOn(editorViewport(), editorViewport()->rect().center(), filesFromOutside({three})));
    QCOMPARE(m_f->active()->path(), three);
    QCOMPARE(m_f->docs().tab(1)->editor()->bufferBytes(), before);
}

void tst_DropRouter::longPathOpensWhole() {
    QString folder = m_f->tree.root();
    // Each round adds 26 characters, so every folder name stays short while the whole path grows
    // to at least 300.
    while (folder.size() < 300)
        folder += QStringLiteral("/a_rather_long_folder_name");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/deep.src");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("DEEP\r\n");
    // Closing writes the buffered bytes out before the program opens the file.
    f.close();
    QVERIFY(path.size() > 259);
    QVERIFY(dropOn(m_f->form.get(), onWindow(m_f->form->pageControl()), filesFromOutside({path})));
    QVERIFY(m_f->active());
    QCOMPARE(m_f->active()->path(), path);
}

void tst_DropRouter::associatedEntryDrops_data() {
    // Group and row are positions in the associated tree; row -1 stands for the group's heading
    // itself.
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("opened");  // file name opened, empty for none
    QTest::addColumn<QString>("message"); // the notice, "%1" for the folder
    QTest::newRow("marked entry opens without the $") << 3 << 0 << "PROBE.use" << QString();
    QTest::newRow("missing file named")
        << 3 << 1 << QString() << "The file \r%1GONE.use\r\t\t does not exist";
    // A heading names no file, so nothing opens and no notice appears.
    QTest::newRow("heading silent") << 3 << -1 << QString() << QString();
}

void tst_DropRouter::associatedEntryDrops() {
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    m_f->write(QStringLiteral("PROBE.use"), "P\r\n");
    // PROBE.use exists on disk while GONE.use is never written, which gives the list one entry
    // that can open and one that cannot.
    m_f->docs().OpenFile(m_f->write(QStringLiteral("part.src"), "$USE(PROBE)\r\nUSE(GONE)\r\n"));
    AssociatedPage* page = m_f->form->associatedPage();
    m_f->form->sidePanel()->setVisible(true);
    m_f->form->sidePanel()->setCurrentWidget(page);
    // Fills the list from the document in front, so it must run before model indexes are taken.
    page->AssoFiles();
    const AssociatedTreeModel& model = page->model();
    const QModelIndex groupIndex = model.index(group, 0);
    page->fileList()->setCurrentIndex(row < 0 ? groupIndex : model.index(row, 0, groupIndex));
    // Without this check a missing row would leave no current entry, and the silent case could
    // pass for the wrong reason.
    QVERIFY(page->fileList()->currentIndex().isValid());

    QVERIFY(dropOn(editorViewport(), editorViewport()->rect().center(),
                   fromInside(DragSource::AssociatedList)));
    // The slash belongs to the folder, because the message puts %1 directly before GONE.use.
    const QString folder = m_f->tree.root() + u'/';
    QCOMPARE(m_f->active()->path(), opened.isEmpty() ? folder + "part.src" : folder + opened);
    QCOMPARE(m_f->prompts.notices,
             message.isEmpty() ? QStringList{} : QStringList{message.arg(folder)});
    // part.src stays at tab 0 whether or not a file opened, and the dragged text must not have
    // landed in it.
    QCOMPARE(m_f->docs().tab(0)->editor()->bufferBytes(),
             QByteArray("$USE(PROBE)\r\nUSE(GONE)\r\n"));
}

void tst_DropRouter::tabDropsReorder_data() {
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("dropOver"); // tab index, -1 for the strip beyond the last tab
    QTest::addColumn<QStringList>("order");
    QTest::newRow("onto the next tab swaps") << 0 << 1 << QStringList{"b.src", "a.src", "c.src"};
    QTest::newRow("onto itself nothing") << 1 << 1 << QStringList{"a.src", "b.src", "c.src"};
    // Shows a move and not a swap: from 2 to 0 gives c, a, b, where a swap would give c, b, a.
    QTest::newRow("onto the first") << 2 << 0 << QStringList{"c.src", "a.src", "b.src"};
    QTest::newRow("over no tab nothing") << 0 << -1 << QStringList{"a.src", "b.src", "c.src"};
}

void tst_DropRouter::tabDropsReorder() {
    QFETCH(int, front);
    QFETCH(int, dropOver);
    QFETCH(QStringList, order);
    openThree();
    m_f->docs().bringToFront(front);
    DocumentTab* moving = m_f->active();
    // An unsaved edit makes it visible if the move reloaded the document instead of carrying its
    // editor along.
    m_f->type(QStringLiteral("edited "));
    TabStrip* strip = m_f->form->pageControl()->strip();
    const QPoint at = dropOver >= 0 ? strip->tabRect(dropOver).center()
                                    : QPoint(strip->width() - 3, strip->height() / 2);
    // Confirms the aim first: near the right edge this has to be -1, which would fail if the tabs
    // filled the strip.
    QCOMPARE(strip->tabAt(at), dropOver);
    // The result is not checked, since some rows expect no effect; the payload names no tab, so
    // the front one is what moves.
    dropOn(strip, at, fromInside(DragSource::TabStrip));
    QCOMPARE(m_f->captions(), order);
    QCOMPARE(m_f->active(), moving);
    QVERIFY(m_f->active()->editor()->isModified());
    QCOMPARE(m_f->active()->editor()->text(), QStringLiteral("edited X1\r\n"));
    // The undo history has to move with the tab too; one step removes the typed text.
    m_f->active()->editor()->undo();
    QCOMPARE(m_f->active()->editor()->text(), QStringLiteral("X1\r\n"));
}

void tst_DropRouter::explorerItemOnTabsMovesTabOnEditorOpens() {
    openThree();
    // With c.src in front at index 2, a drop on the first tab gives an order that cannot be
    // mistaken for the old one.
    m_f->docs().bringToFront(2);
    ExplorerPage* explorer = m_f->form->explorerPage();
    const QString file = m_f->write(QStringLiteral("from_tree.src"), "T\r\n");
    explorer->setPlaces({{QStringLiteral("Jobs"), m_f->tree.root(), {}}});
    ShellTreeModel* model = explorer->model();
    const QModelIndex place = model->index(0, 0, model->desktop());
    explorer->tree()->expand(place);
    QModelIndex item;
    // The folder's rows may appear some time after expand(), so the search is repeated with events
    // running until the file shows up or the wait times out.
    QVERIFY(QTest::qWaitFor([&] {
        for (int r = 0; r < model->rowCount(place); ++r)
            if (model->index(r, 0, place).data().toString() == QStringLiteral("from_tree.src"))
                item = model->index(r, 0, place);
        return item.isValid();
    }));
    explorer->tree()->setCurrentIndex(item);
    QScopedPointer<QMimeData> mime(model->mimeData({item}));

    TabStrip* strip = m_f->form->pageControl()->strip();
    // On the strip the dragged file is not opened: the front tab moves to the first place, just as
    // with a dragged tab.
    dropOn(strip, strip->tabRect(0).center(), model->mimeData({item}));
    QCOMPARE(m_f->captions(), (QStringList{"c.src", "a.src", "b.src"}));

    // The same item dropped on an editor opens its file as the fourth document.
    QVERIFY(dropOn(editorViewport(), editorViewport()->rect().center(), model->mimeData({item})));
    QCOMPARE(m_f->active()->path(), file);
    QCOMPARE(m_f->docs().count(), 4);
}

void tst_DropRouter::tabOnEditorChangesNothing() {
    openThree();
    const QByteArray before = m_f->active()->editor()->bufferBytes();
    // What counts here is the absence of effects, so the drop's own result is left unchecked:
    // order, text, modified flag and notices must stay as they were.
    dropOn(editorViewport(), editorViewport()->rect().center(), fromInside(DragSource::TabStrip));
    QCOMPARE(m_f->captions(), (QStringList{"a.src", "b.src", "c.src"}));
    QCOMPARE(m_f->active()->editor()->bufferBytes(), before);
    QVERIFY(!m_f->active()->editor()->isModified());
    QVERIFY(m_f->prompts.notices.isEmpty());
}

QTEST_MAIN(tst_DropRouter)
#include "tst_DropRouter.moc"
