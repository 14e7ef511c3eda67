#include "searchlist/ui/SearchPage.h"

#include "views/ui/BannerMenu.h"

#include "platform/ui/AppServices.h"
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
    if (changed)
        w->setPalette(pal);
}

QFont sansSerif(int points) {
    QFont font(QStringLiteral("MS Sans Serif"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

SearchPage::SearchPage(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    buildControls();
    applyDefaultLooks();
    setSingleClickMode(false);
}

void SearchPage::buildControls() {
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    m_combo->setEditable(false);
    m_combo->setMaxVisibleItems(30);
    m_combo->setFixedHeight(24);
    setHint(m_combo, QStringLiteral("Search List Items|Go to Options page to setup search items."));
    connect(m_combo, &QComboBox::activated, this, &SearchPage::ComboBox1Change);

    m_details = new QListWidget(this);
    m_details->setObjectName(QStringLiteral("DetailsList"));
    m_details->setFixedHeight(105);
    m_details->setUniformItemSizes(true);
    m_details->setSelectionMode(QAbstractItemView::SingleSelection);
    m_details->setItemDelegate(new FixedRowDelegate(13, m_details));
    setHint(m_details, QStringLiteral("Details|Details about search."));

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_model.setNodeImage(ToolIcons::icon(QStringLiteral("find")));
    m_tree->setModel(&m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setMouseTracking(true);
    m_tree->viewport()->setAttribute(Qt::WA_Hover);
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    m_tree->setItemDelegate(new HotTrackDelegate(m_tree));
    setHint(m_tree, QStringLiteral("|Line number and matches found."));

    m_pop = new BannerMenu(QStringLiteral("Found"), this);
    m_pop->setObjectName(QStringLiteral("SearchPop"));
    QAction* edit = m_pop->addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("SearchList1"));
    m_pop->addSeparator();
    QAction* print = m_pop->addAction(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("Print1"));
    connect(edit, &QAction::triggered, this, &SearchPage::editItemsRequested);
    connect(print, &QAction::triggered, this, &SearchPage::Print1Click);
    for (QWidget* control : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_details),
                             static_cast<QWidget*>(m_tree)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control](const QPoint& pos) { showSearchPop(control, pos); });
    }

    // The chooser lies over the top rows of the details list.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_details, 0, 0);
    grid->addWidget(m_combo, 0, 0, Qt::AlignTop);
    grid->addWidget(m_tree, 1, 0);
    grid->setRowStretch(1, 1);
    m_combo->raise();
    m_combo->installEventFilter(this);
}

void SearchPage::applyDefaultLooks() {
    const QPalette app = QApplication::palette();
    setLook(m_tree, app.color(QPalette::Base), QColor(0, 0, 128), sansSerif(8));
    QFont details = sansSerif(8);
    details.setUnderline(true);
    setLook(m_details, QApplication::palette("QMenu").color(QPalette::Window), QColor(128, 0, 0),
            details);
    setLook(m_combo, app.color(QPalette::Button), app.color(QPalette::WindowText), sansSerif(10));
}

void SearchPage::setItems(SearchItemList* items) {
    m_items = items;
}

void SearchPage::SetCombo() {
    m_combo->clear();
    if (m_items)
        m_combo->addItems(ChooserEntries(*m_items));
    m_combo->setCurrentIndex(-1);
}

void SearchPage::setActiveDocument(EditorOps* editor, const QString& path) {
    m_editor = editor;
    m_path = editor ? path : QString();
}

void SearchPage::setChooserEnabled(bool enabled) {
    m_combo->setEnabled(enabled);
}

void SearchPage::ComboBox1Change() {
    static const SearchItemList noItems;
    SearchRefresh refresh =
        RefreshSearch(m_editor, m_path, m_combo->currentText(), m_items ? *m_items : noItems);
    if (refresh.caption)
        Q_EMIT captionChanged(*refresh.caption);
    m_details->clear();
    m_details->addItems(refresh.details);
    if (refresh.results == SearchRefresh::Results::Keep)
        return;
    m_tree->setUpdatesEnabled(false);
    m_model.setResult(refresh.results == SearchRefresh::Results::Replace ? std::move(refresh.scan)
                                                                         : ScanResult());
    m_tree->setUpdatesEnabled(true);
}

void SearchPage::TreeView1MouseMove() {
    if (!m_textChanged)
        return;
    ComboBox1Change();
    m_textChanged = false;
}

void SearchPage::setSingleClickMode(bool single) {
    m_singleClick = single;
    disconnect(m_jumpConnection);
    m_jumpConnection =
        single ? connect(m_tree, &QTreeView::clicked, this, &SearchPage::TreeView1DblClick)
               : connect(m_tree, &QTreeView::doubleClicked, this, &SearchPage::TreeView1DblClick);
}

void SearchPage::TreeView1DblClick() {
    if (!m_editor || m_model.rowCount() == 0)
        return;
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    GoToResultLine(*m_editor, ResultLineNumber(m_model.nodeText(selected.first().row())));
}

void SearchPage::Print1Click() {
    QVector<TreePrintNode> nodes;
    nodes.reserve(m_model.rowCount());
    for (int i = 0; i < m_model.rowCount(); ++i)
        nodes.append(TreePrintNode{m_model.nodeText(i), 0});
    PrintTree(m_services.printers, m_services.prompts, m_editor ? m_path : QString(), nodes);
}

QStringList SearchPage::detailsLines() const {
    QStringList lines;
    for (int i = 0; i < m_details->count(); ++i)
        lines << m_details->item(i)->text();
    return lines;
}

void SearchPage::showSearchPop(QWidget* control, const QPoint& pos) {
    QPoint global = control->mapToGlobal(pos);
    if (control == m_tree) {
        // A right click selects the node under the mouse before the menu opens.
        const QModelIndex index = m_tree->indexAt(pos);
        if (index.isValid())
            m_tree->setCurrentIndex(index);
        global = m_tree->viewport()->mapToGlobal(pos);
    }
    m_pop->popup(global);
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseMove)
        TreeView1MouseMove();
    if (watched == m_combo && event->type() == QEvent::PaletteChange)
        keepDisabledText(m_combo);
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a node goes to its line, as the click that goes there does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TreeView1DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
