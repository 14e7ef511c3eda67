/*
 * Shows the associated files of the active document and keeps the list current. The menu's
 * refresh, the side panel's triggers and document changes all lead to AssoFiles, which gets the
 * document from a callback, resolves it and passes the new tree to the model. Without an editor,
 * or while the page is not in front, the list stays as it was. Mouse input is watched through an
 * event filter on the list's viewport, and a double click opens the selected entry. Ticking
 * AutoUpdate changes the tab's picture and leaves the list alone.
 */
#include "associated/ui/AssociatedPage.h"

#include "associated/ReferenceResolver.h"
#include "associated/ui/AssociatedTreeModel.h"
#include "documents/EditorOps.h"
#include "platform/HostPaths.h"
#include "platform/Prompts.h"
#include "platform/ShellOpen.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"
#include "views/ui/PathElideDelegate.h"
#include "views/ui/SideListIcons.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

AssociatedPage::AssociatedPage(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("AssTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    FileList1 = new QTreeView(this);
    FileList1->setObjectName(QStringLiteral("FileList1"));
    FileList1->setHeaderHidden(true);
    // A path too wide for the panel keeps its file name and gives up the middle of its
    // folders; the whole text is the item's tooltip.
    FileList1->setItemDelegate(new PathElideDelegate(FileList1));
    FileList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FileList1->setSelectionMode(QAbstractItemView::SingleSelection);
    FileList1->setDragEnabled(true);
    FileList1->setDragDropMode(QAbstractItemView::DragOnly);
    // A double click opens the entry through FileList1DblClick, so it must not also fold or unfold
    // the row.
    FileList1->setExpandsOnDoubleClick(false);
    FileList1->setUniformRowHeights(true);
    FileList1->setToolTip(QStringLiteral("Click the tab to refresh list."));
    FileList1->setStatusTip(QStringLiteral("Click the tab to refresh list."));
    FileList1->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model = new AssociatedTreeModel(this);
    m_model->setTree(ReferenceResolver::initialTree());
    FileList1->setModel(m_model);
    // The filter sits on the viewport because an item view gets its mouse events there, not on the
    // view itself.
    FileList1->viewport()->installEventFilter(this);
    layout->addWidget(FileList1);

    PopupMenu5 = new QMenu(this);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    Refresh1 = PopupMenu5->addAction(QStringLiteral("Refresh"));
    Refresh1->setObjectName(QStringLiteral("Refresh1"));
    AutoUpdate1 = PopupMenu5->addAction(QStringLiteral("AutoUpdate"));
    AutoUpdate1->setObjectName(QStringLiteral("AutoUpdate1"));
    AutoUpdate1->setCheckable(true);

    connect(Refresh1, &QAction::triggered, this, &AssociatedPage::Delete1Click);
    // triggered fires when the user picks the action, not when code calls setChecked, so ticking
    // it from code does not change the tab's picture.
    connect(AutoUpdate1, &QAction::triggered, this, &AssociatedPage::AutoUpdate1Click);
    connect(FileList1, &QWidget::customContextMenuRequested, this, &AssociatedPage::showPopup);
}

AssociatedPage::~AssociatedPage() = default;

void AssociatedPage::setDocumentSource(std::function<Document()> source) {
    m_documentSource = std::move(source);
}

void AssociatedPage::setFrontPageTest(std::function<bool()> isFront) {
    m_isFront = std::move(isFront);
}

bool AssociatedPage::isFrontPage() const {
    if (m_isFront)
        return m_isFront();
    // The cast gives null when there is no parent or the parent is no stacked widget; the page
    // then counts as in front. The pages of a QTabWidget are children of its inner stack, so that
    // case is covered here too.
    const auto* stack = qobject_cast<const QStackedWidget*>(parentWidget());
    return !stack || stack->currentWidget() == this;
}

void AssociatedPage::AssoFiles(const QString& path, const EditorOps* editor) {
    if (!editor || !isFrontPage())
        return;
    // Held in a local because the resolver keeps only a view of the text; a temporary would be
    // gone before the scan.
    const QString text = editor->text();
    // The lookup is made anew for each rebuild and shared by all the existence tests of that
    // rebuild.
    const HostPaths paths(&m_services.settings);
    HostPaths::Lookup lookup(paths);
    AssociatedTree tree = ReferenceResolver::resolve(
        path, text, [&lookup](const QString& file) { return lookup.fileExists(file); });
    // The list changes in one step.
    FileList1->setUpdatesEnabled(false);
    // Resetting the model makes the view forget which rows were open, so expandAll has to follow.
    // With updates off around both, the folded state is not painted.
    m_model->setTree(std::move(tree));
    FileList1->expandAll();
    FileList1->setUpdatesEnabled(true);
}

void AssociatedPage::AssoFiles() {
    // With no source set, the default document has a null editor, and the call below returns
    // without touching the list.
    const Document doc = m_documentSource ? m_documentSource() : Document{};
    AssoFiles(doc.path, doc.editor);
}

void AssociatedPage::documentsChanged() {
    if (autoUpdate())
        AssoFiles();
}

void AssociatedPage::sidePanelPageChanged() {
    // isEnabled is also false while a parent widget is disabled. Whether the page is in front is
    // tested later, in AssoFiles.
    if (isEnabled())
        AssoFiles();
}

void AssociatedPage::sidePanelTabPressed() {
    if (isEnabled())
        AssoFiles();
}

bool AssociatedPage::autoUpdate() const {
    return AutoUpdate1->isChecked();
}

// Emits even when the slot is unchanged, so that a restored value always reaches the tab. The
// check mark of AutoUpdate1 is not touched.
void AssociatedPage::setTabImageIndex(int slot) {
    m_imageIndex = slot;
    Q_EMIT tabImageChanged(slot);
}

void AssociatedPage::Delete1Click() {
    AssoFiles();
}

void AssociatedPage::AutoUpdate1Click() {
    // The action has flipped its own check mark; the list is not rebuilt.
    setTabImageIndex(autoUpdate() ? SideListIcons::AssociatedTabAuto
                                  : SideListIcons::AssociatedTab);
}

// Works from the selection, not from the mouse position. The event filter calls it before the view
// handles the double click, so the selection is the one left by the first press.
void AssociatedPage::FileList1DblClick() {
    const QModelIndexList selected = FileList1->selectionModel()->selectedIndexes();
    const AssociatedNode* node = selected.isEmpty() ? nullptr : m_model->node(selected.first());
    if (node)
        m_services.shell.open(node->text);
}

void AssociatedPage::FileList1MouseDown(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier))
        m_services.prompts.notice(QStringLiteral("This feature is not avalible yet"));
}

// pos is in viewport coordinates, as a scroll area reports it, so it is the viewport that maps it
// to the screen.
void AssociatedPage::showPopup(const QPoint& pos) {
    // The menu opens right-aligned: its right edge at the mouse.
    const QPoint global = FileList1->viewport()->mapToGlobal(pos);
    PopupMenu5->popup(global - QPoint(PopupMenu5->sizeHint().width(), 0));
}

bool AssociatedPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileList1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            FileList1MouseDown(static_cast<QMouseEvent*>(event));
        else if (event->type() == QEvent::MouseButtonDblClick &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            FileList1DblClick();
    }
    // The base class returns false, so the view still receives each event and can select rows and
    // start drags. Returning true for a press would stop both.
    return QWidget::eventFilter(watched, event);
}

// The font, like the colour below, is read from the list widget itself; the page keeps no copy
// that could fall out of step.
StoredFont AssociatedPage::listFont() const {
    return FontForm::of(FileList1);
}

qint32 AssociatedPage::listColour() const {
    return ColorForm::background(FileList1);
}

void AssociatedPage::applyListLook(const StoredFont& font, qint32 colour) {
    FontForm::apply(FileList1, font);
    ColorForm::setBackground(FileList1, colour);
}
