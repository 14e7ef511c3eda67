#include "explorer/ui/ExplorerPage.h"

#include "explorer/ExplorerRules.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"
#include "platform/ShellOpen.h"
#include "platform/ui/Hint.h"
#include "views/ui/PathElideDelegate.h"
#include "views/ui/ShadowLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QColor kNavy(0, 0, 128);

QFont pointFont(const QFont& base, int points) {
    QFont f = base;
    f.setPointSize(points);
    return f;
}
} // namespace

ExplorerPage::ExplorerPage(ShellOpen& shell, QWidget* parent)
    : QWidget(parent), m_shell(shell), m_model(new ShellTreeModel(this)) {
    setHint(this, QStringLiteral("Quick access to all files."));
    setProperty("helpTopic", 120);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FilePanel = new QWidget(this);
    FilePanel->setObjectName(QStringLiteral("FilePanel"));
    setHint(FilePanel, QStringLiteral("Pelmar Explorer|Quick access to all files and drives."));
    outer->addWidget(FilePanel);
    auto* column = new QVBoxLayout(FilePanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    RxLabel1 = new ShadowLabel(QStringLiteral("Pelmar Explorer"), FilePanel);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setAlignment(Qt::AlignCenter);
    // Where the face is missing, the desktop's own face in bold stands in (its nearest match
    // for the name is often a slanted script).
    QFont title(QStringLiteral("Comic Sans MS"), 9, QFont::Bold);
    if (!QFontDatabase::hasFamily(title.family()))
        title = QFont(font().family(), 9, QFont::Bold);
    RxLabel1->setFont(title);
    QPalette navy = RxLabel1->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    RxLabel1->setPalette(navy);
    RxLabel1->setMinimumHeight(QFontMetrics(title).height() + 8);
    setHint(RxLabel1,
            QStringLiteral("Pelmar Explorer|Pelmar Explorer Double Click to launch a file or drag "
                           "to editor."));
    column->addWidget(RxLabel1);

    FileShellTree1 = new QTreeView(FilePanel);
    FileShellTree1->setObjectName(QStringLiteral("FileShellTree1"));
    FileShellTree1->setModel(m_model);
    FileShellTree1->setHeaderHidden(true);
    FileShellTree1->setRootIsDecorated(false);
    FileShellTree1->setIndentation(19);
    FileShellTree1->setUniformRowHeights(true);
    FileShellTree1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FileShellTree1->setDragEnabled(true);
    FileShellTree1->setDragDropMode(QAbstractItemView::DragOnly);
    FileShellTree1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A double click either launches the item or expands it, never both: the page decides.
    FileShellTree1->setExpandsOnDoubleClick(false);
    FileShellTree1->setFont(pointFont(FileShellTree1->font(), 8));
    // A name too wide for the panel loses its middle, not its end: BRKT100.lst and
    // BRKT100.tap stay apart. The whole path is the item's tooltip.
    FileShellTree1->setItemDelegate(new PathElideDelegate(FileShellTree1));
    QPalette tree = FileShellTree1->palette();
    tree.setColor(QPalette::Text, kNavy);
    // The selection stays visible when the tree loses the focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        tree.setColor(QPalette::Inactive, role, tree.color(QPalette::Active, role));
    FileShellTree1->setPalette(tree);
    setHint(FileShellTree1, QStringLiteral("|Drag to editor to edit or Double click to run."));
    FileShellTree1->setProperty("helpTopic", 120);
    FileShellTree1->viewport()->installEventFilter(this);
    FileShellTree1->installEventFilter(this);
    column->addWidget(FileShellTree1, 1);

    EXStatusBar = new QWidget(FilePanel);
    EXStatusBar->setObjectName(QStringLiteral("EXStatusBar"));
    auto* strip = new QHBoxLayout(EXStatusBar);
    strip->setContentsMargins(1, 1, 1, 1);
    strip->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(EXStatusBar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFont(pointFont(panel->font(), 7));
        QPalette p = panel->palette();
        p.setColor(QPalette::WindowText, kNavy);
        panel->setPalette(p);
        m_panels[i] = panel;
    }
    m_panels[0]->setFixedWidth(45);
    m_panels[1]->setMinimumWidth(50);
    m_panels[1]->setTextFormat(Qt::PlainText);
    strip->addWidget(m_panels[0]);
    strip->addWidget(m_panels[1], 1);
    column->addWidget(EXStatusBar);

    buildMenu();
    connect(RxLabel1, &ShadowLabel::clicked, this, &ExplorerPage::RxLabel1Click);
    connect(RxLabel1, &ShadowLabel::mouseEntered, this, &ExplorerPage::RxLabel1MouseEnter);
    connect(RxLabel1, &ShadowLabel::mouseLeft, this, &ExplorerPage::RxLabel1MouseLeave);
    connect(FileShellTree1, &QTreeView::doubleClicked, this, &ExplorerPage::FileShellTree1DblClick);
    connect(FileShellTree1, &QWidget::customContextMenuRequested, this,
            &ExplorerPage::showItemMenu);
    // Only the folders whose rows show are listed and watched.
    connect(FileShellTree1, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { m_model->setExpanded(i, true); });
    connect(FileShellTree1, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { m_model->setExpanded(i, false); });
    auto change = [this] { FileShellTree1Change(); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, change);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, change);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        FileShellTree1->setExpanded(m_model->desktop(), true);
        FileShellTree1->setCurrentIndex(m_model->desktop());
    });
    setPlaces(ShellTreeModel::standardPlaces());
}

void ExplorerPage::setPlaces(const QVector<ShellTreeModel::Place>& places) {
    m_model->setPlaces(places);
    // The selection model is made anew with the model's first reset; connect to it afresh.
    connect(FileShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ExplorerPage::FileShellTree1Change, Qt::UniqueConnection);
    FileShellTree1Change();
}

void ExplorerPage::setTreeHintsEnabled(bool on) {
    m_treeHints = on;
}

QString ExplorerPage::statusText(int panel) const {
    return m_panels[panel]->text();
}

QString ExplorerPage::selectedPath() const {
    return m_model->filePath(FileShellTree1->currentIndex());
}

void ExplorerPage::FileShellTree1Change() {
    const QModelIndex current = FileShellTree1->currentIndex();
    if (!current.isValid()) {
        m_panels[0]->clear();
        m_panels[1]->clear();
        return;
    }
    m_panels[0]->setText(ExplorerRules::countText(m_model->rowCount(current)));
    m_panels[1]->setText(NativeName::shown(QDir::toNativeSeparators(m_model->filePath(current))));
}

void ExplorerPage::FileShellTree1DblClick() {
    const QModelIndex current = FileShellTree1->currentIndex();
    if (!current.isValid())
        return;
    const QString caption = current.data(Qt::DisplayRole).toString();
    if (ExplorerRules::launchesOnDoubleClick(caption)) {
        const QString path = m_model->filePath(current);
        if (!path.isEmpty())
            m_shell.open(path);
    } else if (m_model->hasChildren(current)) {
        FileShellTree1->setExpanded(current, !FileShellTree1->isExpanded(current));
    }
}

void ExplorerPage::RxLabel1Click() {
    const QModelIndex current = FileShellTree1->currentIndex();
    if (!current.isValid())
        return;
    if (ExplorerRules::canReload(m_model->filePath(current))) {
        m_model->reload(current);
        FileShellTree1Change();
    }
}

void ExplorerPage::RxLabel1MouseEnter() {
    RxLabel1->setText(QStringLiteral("ReFresh"));
    RxLabel1->setShadowSize(0);
}

void ExplorerPage::RxLabel1MouseLeave() {
    RxLabel1->setText(QStringLiteral("Pelmar Explorer"));
    RxLabel1->setShadowSize(4);
}

void ExplorerPage::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ExplorerMenu"));
    auto add = [this](const QString& caption, auto handler) {
        QAction* a = m_menu->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add(QStringLiteral("&Open"), [this] {
        if (const QString p = selectedPath(); !p.isEmpty())
            m_shell.open(p);
    });
    add(QStringLiteral("Open in &Editor"), [this] {
        const QString p = selectedPath();
        if (!p.isEmpty() && NativeFile::isFile(p))
            Q_EMIT openInEditorRequested(p);
    });
    add(QStringLiteral("Open Containing &Folder"), [this] {
        const QString p = selectedPath();
        if (!p.isEmpty())
            m_shell.open(QFileInfo(p).absolutePath());
    });
    add(QStringLiteral("&Copy Path"), [this] {
        if (const QString p = selectedPath(); !p.isEmpty())
            QApplication::clipboard()->setText(NativeName::shown(QDir::toNativeSeparators(p)));
    });
    m_menu->addSeparator();
    add(QStringLiteral("&Refresh"), [this] {
        const QModelIndex current = FileShellTree1->currentIndex();
        const QString p = selectedPath();
        if (p.isEmpty())
            return;
        m_model->reload(NativeFile::isFolder(p) ? current : current.parent());
        FileShellTree1Change();
    });
}

void ExplorerPage::showItemMenu(const QPoint& pos) {
    const QModelIndex under = FileShellTree1->indexAt(pos);
    if (!under.isValid())
        return;
    FileShellTree1->setCurrentIndex(under);
    m_menu->popup(FileShellTree1->viewport()->mapToGlobal(pos));
}

bool ExplorerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileShellTree1->viewport() && event->type() == QEvent::ToolTip && !m_treeHints)
        return true;
    // Enter on an item does what the double click does.
    if (watched == FileShellTree1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FileShellTree1DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
