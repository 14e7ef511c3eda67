/*
 * Joins the chooser, the details list and the results tree to the scan. Picking an entry runs
 * ComboBox1Change(), which lets refreshSearch() work out the outcome and puts it into the details
 * list and m_model; a click or double click, depending on the mode, or Enter in the tree then
 * takes the editor to the hit's line. Setting a document or refilling the chooser starts no scan;
 * a pick does, or a mouse move over the tree while m_textChanged is set.
 */
#include "searchlist/ui/SearchPage.h"

#include "views/ui/BannerMenu.h"

#include "platform/ui/AppServices.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"
#include "platform/ui/Hint.h"
#include "searchlist/ResultNavigation.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchRefresh.h"
#include "searchlist/ui/FixedRowDelegate.h"
#include "searchlist/ui/HotTrackDelegate.h"
#include "views/ui/ToolIcons.h"
#include "views/ui/TreePrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTreeView>

namespace {

const QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::ButtonText,
                                          QPalette::WindowText};

// Sets Base and Button alike, and the text roles alike, so one function suits both the lists and
// the combo box. setColor() without a colour group also changes the disabled look, which
// keepDisabledText() restores for the chooser.
void setLook(QWidget* w, const QColor& background, const QColor& textColor, QFont font) {
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        pal.setColor(role, background);
    for (QPalette::ColorRole role : kTextRoles)
        pal.setColor(role, textColor);
    w->setPalette(pal);
    w->setFont(font);
}

/// A colour chosen for a control is its enabled look: disabled, its text is drawn in the
/// desktop's disabled colours, so the user sees it cannot be used.
void keepDisabledText(QWidget* w) {
    // This is the application's palette for the widget's class, not the widget's own, so it still
    // has the desktop's disabled colours after setLook().
    const QPalette system = QApplication::palette(w);
    QPalette pal = w->palette();
    bool changed = false;
    for (QPalette::ColorRole role : kTextRoles) {
        const QColor disabled = system.color(QPalette::Disabled, role);
        if (pal.color(QPalette::Disabled, role) != disabled) {
            pal.setColor(QPalette::Disabled, role, disabled);
            changed = true;
        }
    }
    // setPalette() sends another PaletteChange, which leads back here through eventFilter(). The
    // second pass finds no difference and sets nothing, which ends the recursion.
    if (changed)
        w->setPalette(pal);
}

QFont sansSerif(int points) {
    QFont font(QStringLiteral("MS Sans Serif"), points);
    // The hint lets Qt pick another sans serif font where this family is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

SearchPage::SearchPage(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    // The controls must exist before the looks are applied. The event filter installed here
    // already acts on the chooser's first palette change.
    buildControls();
    applyDefaultLooks();
    // Makes the first connection from the tree to TreeView1DblClick(); buildControls() leaves it
    // out.
    setSingleClickMode(false);
}

void SearchPage::buildControls() {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->setFixedHeight(24);
    setHint(ComboBox1,
            QStringLiteral("Search List Items|Go to Options page to setup search items."));
    // activated is sent for the user's choice, not for changes made by code, so SetCombo() can
    // refill the chooser without starting a scan.
    connect(ComboBox1, &QComboBox::activated, this, &SearchPage::ComboBox1Change);

    DetailsList = new QListWidget(this);
    DetailsList->setObjectName(QStringLiteral("DetailsList"));
    DetailsList->setFixedHeight(105);
    DetailsList->setUniformItemSizes(true);
    DetailsList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegate; the parent passed here deletes it.
    DetailsList->setItemDelegate(new FixedRowDelegate(13, DetailsList));
    setHint(DetailsList, QStringLiteral("Details|Details about search."));

    TreeView1 = new QTreeView(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    m_model.setNodeImage(ToolIcons::icon(ToolIcon::Find));
    TreeView1->setModel(&m_model);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setItemsExpandable(false);
    // Lets the view measure one row and use that height for the rest, which matters with long
    // result lists.
    TreeView1->setUniformRowHeights(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setExpandsOnDoubleClick(false);
    // Moves are then reported with no button pressed, so TreeView1MouseMove() runs as soon as the
    // pointer passes over the tree.
    TreeView1->setMouseTracking(true);
    TreeView1->viewport()->setAttribute(Qt::WA_Hover);
    // Mouse moves arrive at the viewport, key presses at the tree itself, so eventFilter() has to
    // watch both.
    TreeView1->viewport()->installEventFilter(this);
    TreeView1->installEventFilter(this);
    TreeView1->setItemDelegate(new HotTrackDelegate(TreeView1));
    setHint(TreeView1, QStringLiteral("|Line number and matches found."));

    SearchPop = new BannerMenu(QStringLiteral("Found"), this);
    SearchPop->setObjectName(QStringLiteral("SearchPop"));
    QAction* edit = SearchPop->addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("SearchList1"));
    SearchPop->addSeparator();
    QAction* print = SearchPop->addAction(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("Print1"));
    connect(edit, &QAction::triggered, this, &SearchPage::editItemsRequested);
    connect(print, &QAction::triggered, this, &SearchPage::Print1Click);
    for (QWidget* control : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(DetailsList),
                             static_cast<QWidget*>(TreeView1)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control](const QPoint& pos) { showSearchPop(control, pos); });
    }

    // The chooser lies over the top rows of the details list.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(DetailsList, 0, 0);
    grid->addWidget(ComboBox1, 0, 0, Qt::AlignTop);
    grid->addWidget(TreeView1, 1, 0);
    grid->setRowStretch(1, 1);
    // Both widgets share one grid cell, and the chooser was created first, so without this it
    // would lie under the details list.
    ComboBox1->raise();
    // eventFilter() dereferences TreeView1 for whatever it watches, so the tree must exist before
    // this filter is installed.
    ComboBox1->installEventFilter(this);
}

void SearchPage::applyDefaultLooks() {
    const QPalette app = QApplication::palette();
    setLook(TreeView1, app.color(QPalette::Base), QColor(0, 0, 128), sansSerif(8));
    QFont details = sansSerif(8);
    details.setUnderline(true);
    setLook(DetailsList, QApplication::palette("QMenu").color(QPalette::Window), QColor(128, 0, 0),
            details);
    setLook(ComboBox1, app.color(QPalette::Button), app.color(QPalette::WindowText), sansSerif(10));
}

void SearchPage::SetCombo() {
    ComboBox1->clear();
    ComboBox1->addItems(chooserEntries(m_items));
    // Filling an empty combo box makes its first entry current. Index -1 undoes that, so
    // currentText() is empty and a refresh before the next pick keeps the old hits.
    ComboBox1->setCurrentIndex(-1);
}

// Stores the document without scanning it; the tree shows the earlier hits until ComboBox1Change()
// runs. Without an editor the path is emptied too.
void SearchPage::setActiveDocument(EditorOps* editor, const QString& path) {
    m_editor = editor;
    m_path = editor ? path : QString();
}

void SearchPage::setChooserEnabled(bool enabled) {
    ComboBox1->setEnabled(enabled);
}

void SearchPage::ComboBox1Change() {
    SearchRefresh refresh = refreshSearch(m_editor, m_path, ComboBox1->currentText(), m_items);
    if (refresh.caption)
        Q_EMIT captionChanged(*refresh.caption);
    DetailsList->clear();
    DetailsList->addItems(refresh.details);
    // Keep comes with an open document but no picked entry: the details were emptied above, while
    // the tree retains its hits.
    if (refresh.results == SearchRefresh::Results::Keep)
        return;
    TreeView1->setUpdatesEnabled(false);
    // Clear leads to an empty ScanResult. The scan is moved out of refresh, so it must not be read
    // after this.
    m_model.setResult(refresh.results == SearchRefresh::Results::Replace ? std::move(refresh.scan)
                                                                         : ScanResult());
    TreeView1->setUpdatesEnabled(true);
}

// Puts the rescan off until the mouse is over the tree. The flag is cleared after the scan, so
// further moves return at once until it is set again.
void SearchPage::TreeView1MouseMove() {
    if (!m_textChanged)
        return;
    ComboBox1Change();
    m_textChanged = false;
}

void SearchPage::setSingleClickMode(bool single) {
    m_singleClick = single;
    // Without this, changing the mode would leave both signals connected and a double click would
    // jump repeatedly. On the first call there is no connection yet, and disconnecting does
    // nothing.
    disconnect(m_jumpConnection);
    m_jumpConnection =
        single
            ? connect(TreeView1, &QTreeView::clicked, this, &SearchPage::TreeView1DblClick)
            : connect(TreeView1, &QTreeView::doubleClicked, this, &SearchPage::TreeView1DblClick);
}

void SearchPage::TreeView1DblClick() {
    if (!m_editor || m_model.rowCount() == 0)
        return;
    // The tree allows a single selection and the list model has one column, so first() is the
    // selected node.
    const QModelIndexList selected = TreeView1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The line number is read back from the node's text, so the form of that text and
    // resultLineNumber() must agree.
    goToResultLine(*m_editor, resultLineNumber(m_model.nodeText(selected.first().row())));
}

// Takes the texts from the model rather than the view, so hits scrolled out of sight are printed
// too.
void SearchPage::Print1Click() {
    QVector<TreePrintNode> nodes;
    nodes.reserve(m_model.rowCount());
    for (int i = 0; i < m_model.rowCount(); ++i)
        nodes.append(TreePrintNode{m_model.nodeText(i), 0});
    printTree(m_services.printers, m_services.prompts, m_editor ? m_path : QString(), nodes);
}

QStringList SearchPage::detailsLines() const {
    QStringList lines;
    for (int i = 0; i < DetailsList->count(); ++i)
        lines << DetailsList->item(i)->text();
    return lines;
}

void SearchPage::showSearchPop(QWidget* control, const QPoint& pos) {
    QPoint global = control->mapToGlobal(pos);
    if (control == TreeView1) {
        // A right click selects the node under the mouse before the menu opens.
        const QModelIndex index = TreeView1->indexAt(pos);
        if (index.isValid())
            TreeView1->setCurrentIndex(index);
        // The tree reports pos in its viewport's coordinates, which indexAt() also expects, so the
        // viewport does the mapping.
        global = TreeView1->viewport()->mapToGlobal(pos);
    }
    SearchPop->popup(global);
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseMove)
        TreeView1MouseMove();
    if (watched == ComboBox1 && event->type() == QEvent::PaletteChange)
        keepDisabledText(ComboBox1);
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a node goes to its line, as the click that goes there does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TreeView1DblClick();
            // Returning true ends the handling of Enter here, so the tree does not act on the key
            // as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

StoredFont SearchPage::listFont() const {
    return FontForm::of(DetailsList);
}

qint32 SearchPage::listColour() const {
    return ColorForm::background(DetailsList);
}

// listFont() and listColour() read from DetailsList, so it has to receive both values here. The
// tree takes only the font and keeps its own background.
void SearchPage::applyListLook(const StoredFont& font, qint32 colour) {
    FontForm::apply(TreeView1, font);
    FontForm::apply(DetailsList, font);
    ColorForm::setBackground(DetailsList, colour);
    FontForm::apply(ComboBox1, font);
    ColorForm::setBackground(ComboBox1, colour);
}
