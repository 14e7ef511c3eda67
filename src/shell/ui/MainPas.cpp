#include "shell/ui/MainPas.h"

#include "documents/StatusTexts.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/PageControl.h"
#include "documents/ui/Rname_P.h"
#include "documents/ui/StatusPanels.h"
#include "documents/ui/TabStrip.h"
#include "options/ui/OptionsPas.h"
#include "shell/SettingsStore.h"
#include "shell/StartupChoice.h"
#include "shell/ui/MainActions.h"
#include "views/ui/ToolBarArea.h"
#include "views/ui/ToolIcons.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kMainSettings = QStringLiteral("Main Settings");
const QString kOptionsSettings = QStringLiteral("Options Settings");
const QString kMruSection = QStringLiteral("MRU Items");
constexpr int kRecentMax = 21;

QColor colorFromStored(int value) {
    const auto v = static_cast<quint32>(value);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

} // namespace

TMainForm::TMainForm(AppServices services, StartInfo start, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_start(std::move(start)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("/"));
    m_helpFile = QStringLiteral("Pelmarhelp.hlp");
    m_actions = std::make_unique<MainActions>(this);
    buildWindow();
    loadRecent();
    FormCreate();
    OptionsForm = new TOptionsForm(this);
    RName = new TRName(this);
}

TMainForm::~TMainForm() {
    saveRecent();
}

void TMainForm::buildWindow() {
    m_actions->fillMenuBar(menuBar());
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    CoolBar1 = new ToolBarArea(central);
    column->addWidget(CoolBar1);

    Splitter2 = new QSplitter(Qt::Horizontal, central);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(4);
    Splitter2->setChildrenCollapsible(false);
    PelmarPage = new QTabWidget(Splitter2);
    PelmarPage->setObjectName(QStringLiteral("PelmarPage"));
    PelmarPage->setTabPosition(QTabWidget::East);
    ExplorTab = new QWidget(PelmarPage);
    ExplorTab->setObjectName(QStringLiteral("ExplorTab"));
    SearchTab = new QWidget(PelmarPage);
    SearchTab->setObjectName(QStringLiteral("SearchTab"));
    FileSearch = new QWidget(PelmarPage);
    FileSearch->setObjectName(QStringLiteral("FileSearch"));
    AssTab = new QWidget(PelmarPage);
    AssTab->setObjectName(QStringLiteral("AssTab"));
    PelmarPage->addTab(ExplorTab, ToolIcons::icon(QStringLiteral("explorer")),
                       QStringLiteral("Pelmar Explorer"));
    PelmarPage->addTab(SearchTab, ToolIcons::icon(QStringLiteral("searchlist")),
                       QStringLiteral("Search"));
    PelmarPage->addTab(FileSearch, ToolIcons::icon(QStringLiteral("findfiles")),
                       QStringLiteral("Find Files"));
    PelmarPage->addTab(AssTab, ToolIcons::icon(QStringLiteral("associated")),
                       QStringLiteral("Associated"));
    PageControl1 = new PageControl(Splitter2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->strip()->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter2->addWidget(PelmarPage);
    Splitter2->addWidget(PageControl1);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({193, 800});
    column->addWidget(Splitter2, 1);

    StatusBar = new StatusPanels(central);
    MainActions::setHint(StatusBar, QStringLiteral(
        "|Line, Column, Position, Insert/Overwrite, CapsLock, NumLock, File path"));
    column->addWidget(StatusBar);
    setCentralWidget(central);

    CoolBar1->setVisible(false);
    PelmarPage->setVisible(false);
    StatusBar->setVisible(false);
    resize(900, 640);

    m_documents = new DocumentCommands(PageControl1, *this, m_services.prompts, this);
    m_documents->setMenus(m_actions->editorMenu, m_actions->tabMenu);
    connectCommands();
}

void TMainForm::connectCommands() {
    MainActions& a = *m_actions;
    DocumentCommands* d = m_documents;
    ToolBarArea* t = CoolBar1;
    auto both = [this](std::initializer_list<QAction*> actions, auto handler) {
        for (QAction* act : actions)
            connect(act, &QAction::triggered, this, handler);
    };
    both({a.mmNew, t->NewBut, a.tabNew}, [d] { d->mmNewClick(); });
    both({a.mmOpen, t->OpenBut, a.tabOpen}, [d] { d->mmOpenClick(); });
    both({a.mmClose, t->CloseBut, a.pmaClosePage}, [d] { d->pmaClosePageClick(); });
    both({a.mmCloseAll, t->CloseAllBut, a.tabCloseAll}, [d] { d->mmCloseAllClick(); });
    both({a.mmSave, t->SaveBut, a.tabSave}, [d] { d->mmSaveClick(); });
    both({a.mmSaveAs, t->SaveAsBut, a.tabSaveAs}, [d] { d->mmSaveAsClick(); });
    both({a.mmSaveAll, t->SaveAllBut, a.tabSaveAll}, [d] { d->mmSaveAllClick(); });
    both({a.Reload1}, [d] { d->Reload1Click(); });
    both({a.mmExit, t->ExitBut, a.pmaExit}, [this] { mmExitClick(); });

    auto onEditor = [this](auto op) {
        return [this, op] {
            if (DocumentTab* tab = m_documents->active())
                op(tab->editor());
        };
    };
    both({a.mmCut, t->CutBut, a.pmaCut}, onEditor([](ScintillaEditor* e) { e->cut(); }));
    both({a.mmCopy, t->CopyBut, a.pmaCopy}, onEditor([](ScintillaEditor* e) { e->copy(); }));
    both({a.mmPaste, t->PasteBut, a.pmaPaste}, onEditor([](ScintillaEditor* e) { e->paste(); }));
    both({a.mmUndo, t->UndoBut}, onEditor([](ScintillaEditor* e) {
             if (e->canUndo())
                 e->undo();
         }));
    both({a.mmSelectAll, t->SelectAllBut},
         onEditor([](ScintillaEditor* e) { e->selectAll(); }));

    connect(PageControl1, &PageControl::userChanged, this, [this](int) { PageControl1Change(); });
    connect(PageControl1->strip(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                m_actions->tabMenu->popup(PageControl1->strip()->mapToGlobal(pos));
            });
    connect(m_actions->fileMenu, &QMenu::aboutToShow, this, [] {});
}

void TMainForm::FormCreate() {
    EnableCommands();
    qApp->installEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TMainForm::IdleHandler);
    m_actions->mmExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    QString folder = m_start.programFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_helpFile = folder + QStringLiteral("Pelmarhelp.hlp");
}

void TMainForm::readEditorDefaults() {
    SettingsStore& s = m_services.settings;
    ScintillaEditor::Appearance look;
    look.background = colorFromStored(s.ReadNumber(QStringLiteral("Rich"),
                                                   QStringLiteral("color"), 16777215));
    look.textColor = colorFromStored(
        s.ReadNumber(kOptionsSettings, QStringLiteral("FButton1_Fontcolor"), 8388608));
    const int size = s.ReadNumber(kOptionsSettings, QStringLiteral("FButton1_FontSize"), 8);
    const QString name =
        s.ReadText(kOptionsSettings, QStringLiteral("FButton1_FontName"), QStringLiteral("Arial"));
    const QString style = s.ReadText(kOptionsSettings, QStringLiteral("FButton1_Fontstyle"),
                                     QStringLiteral("[fsBold]"));
    QFont font(name, size);
    font.setBold(style.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive));
    font.setItalic(style.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive));
    font.setUnderline(style.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive));
    font.setStrikeOut(style.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive));
    look.font = font;
    m_documents->editorDefaults = look;
}

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (m_shown || e->spontaneous())
        return;
    m_shown = true;
    FormShow();
}

void TMainForm::FormShow() {
    RefreshLists = true;
    readEditorDefaults();
    const StartupChoice first =
        chooseFirstDocument(m_start.arguments, m_recent, m_start.programFolder);
    if (first.source == StartupChoice::Source::Recent)
        MRUFileList1MRUItemClick(first.path);
    else
        m_documents->OpenFile(first.path);
}

void TMainForm::EnableCommands() {
    const bool any = m_documents && m_documents->count() > 0;
    MainActions& a = *m_actions;
    a.editMenu->setEnabled(any);
    a.editMenu->menuAction()->setEnabled(any);
    a.searchMenu->setEnabled(any);
    a.searchMenu->menuAction()->setEnabled(any);
    for (QAction* act : {a.mmCut, a.mmCopy, a.mmPaste, a.mmUndo, a.mmSelectAll, a.mmFind,
                         a.mmFindAgain, a.mmReplace})
        act->setEnabled(any);
    for (QAction* act : {a.mmClose, a.mmCloseAll, a.mmSave, a.mmSaveAs, a.mmSaveAll, a.mmPrint,
                         a.Options1, a.tabSave, a.pmaFind, a.pmaReplace})
        act->setEnabled(any);
    ToolBarArea* t = CoolBar1;
    for (QAction* act : {t->CloseBut, t->CloseAllBut, t->SaveBut, t->SaveAsBut, t->SaveAllBut,
                         t->PrintBut, t->CutBut, t->CopyBut, t->PasteBut, t->UndoBut,
                         t->SelectAllBut, t->FindBut, t->FindAgainBut, t->ReplaceBut,
                         t->OptionBut, t->AssBut})
        act->setEnabled(any);
    PelmarPage->setTabEnabled(PelmarPage->indexOf(AssTab), any);
    if (RefreshLists)
        refreshSearchList();
}

void TMainForm::refreshSearchList() {
    if (DocumentTab* tab = m_documents->active())
        setWindowTitle(QStringLiteral("Pelmar Editor :") + tab->path());
}

void TMainForm::setSaveCommandsEnabled(bool on) {
    m_actions->mmSave->setEnabled(on);
    CoolBar1->SaveBut->setEnabled(on);
    m_actions->tabSave->setEnabled(on);
}

void TMainForm::clearModifiedPanel() {
    StatusBar->setText(2, QString());
}

void TMainForm::bringWindowToFront() {
    raise();
    activateWindow();
}

void TMainForm::showExplorerPage() {
    PelmarPage->setCurrentWidget(ExplorTab);
}

void TMainForm::attachEditor(DocumentTab* tab) {
    ScintillaEditor* e = tab->editor();
    connect(e, &QsciScintilla::textChanged, this, &TMainForm::NewRichEditChange);
    connect(e, &QsciScintilla::selectionChanged, this, &TMainForm::NewRichEditSelectionChange);
    connect(e, &QsciScintilla::cursorPositionChanged, this,
            [this](int, int) { NewRichEditSelectionChange(); });
    PageControl1->setIcon(PageControl1->indexOf(tab), ToolIcons::icon(QStringLiteral("unmodified")));
}

void TMainForm::tabChangedAfterClose() {
    PageControl1Change();
}

void TMainForm::PageControl1Change() {
    EnableCommands();
    NewRichEditSelectionChange();
}

void TMainForm::NewRichEditChange() {
    if (DocumentTab* tab = m_documents->active(); tab && tab->editor()->isModified()) {
        setSaveCommandsEnabled(true);
        StatusBar->setText(2, StatusTexts::modified());
    }
    TextChanged = true;
}

void TMainForm::NewRichEditSelectionChange() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    ScintillaEditor* e = tab->editor();
    const qint64 start = e->selectionStart();
    const int line = e->lineFromPosition(start);
    StatusBar->setText(0, StatusTexts::caret(line, start - e->lineStart(line)));
    StatusBar->setText(1, StatusTexts::selection(e->selectionLength()));
}

void TMainForm::CheckKeys() {
    StatusBar->setText(3, StatusTexts::insertKey(m_insertToggle));
    StatusBar->setText(4, StatusTexts::capsKey(false));
    StatusBar->setText(5, StatusTexts::numKey(false));
}

void TMainForm::CheckStatus() {
    CheckKeys();
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    const bool m = tab->editor()->isModified();
    setSaveCommandsEnabled(m);
    const int icon = m ? 2 : 1;
    if (tab->stateIcon() != icon) {
        tab->setStateIcon(icon);
        PageControl1->setIcon(PageControl1->indexOf(tab),
                              ToolIcons::icon(m ? QStringLiteral("modified")
                                                : QStringLiteral("unmodified")));
    }
}

void TMainForm::IdleHandler() {
    CheckStatus();
}

void TMainForm::ShowHintText(const QString& hint) {
    StatusBar->setText(6, StatusTexts::longHint(hint));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowHintText(static_cast<QStatusTipEvent*>(event)->tip());
    } else if (event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this)
            m_insertToggle = !m_insertToggle;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* e) {
    CheckKeys();
    QMainWindow::keyPressEvent(e);
}

void TMainForm::addRecent(const QString& path) {
    for (qsizetype i = 0; i < m_recent.size(); ++i)
        if (m_recent[i].compare(path, Qt::CaseInsensitive) == 0) {
            m_recent.removeAt(i);
            break;
        }
    m_recent.prepend(path);
    while (m_recent.size() > kRecentMax)
        m_recent.removeLast();
    rebuildReopenMenu();
}

void TMainForm::loadRecent() {
    for (const auto& v : m_services.settings.ListSection(kMruSection))
        m_recent.append(v.second);
    rebuildReopenMenu();
}

void TMainForm::saveRecent() {
    SettingsBatch batch(m_services.settings);
    m_services.settings.DeleteSection(kMruSection);
    for (qsizetype i = 0; i < m_recent.size(); ++i)
        m_services.settings.WriteText(kMruSection, QStringLiteral("F%1").arg(i), m_recent[i]);
}

void TMainForm::rebuildReopenMenu() {
    QMenu* menu = m_actions->reopenMenu;
    menu->clear();
    m_actions->fileMenu->removeAction(menu->menuAction());
    if (m_recent.isEmpty())
        return;
    const QFontMetrics fm(menu->font());
    for (qsizetype i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        QString shown = fm.elidedText(path, Qt::ElideMiddle, 200);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        connect(item, &QAction::triggered, this, [this, path] { MRUFileList1MRUItemClick(path); });
    }
    m_actions->fileMenu->insertMenu(m_actions->reopenSeparator, menu);
}

void TMainForm::MRUFileList1MRUItemClick(const QString& path) {
    m_documents->OpenFile(path);
    EnableCommands();
}

void TMainForm::mmExitClick() {
    if (DocumentTab* tab = m_documents->active()) {
        if (!tab->path().startsWith(QStringLiteral("untitled")))
            addRecent(tab->path());
        // A Cancel answer keeps the program running with that document in front.
        if (!m_documents->mmCloseAllClick())
            return;
    }
    close();
}

bool TMainForm::FormClose() {
    if (DocumentTab* tab = m_documents->active()) {
        if (!tab->path().startsWith(QStringLiteral("untitled")))
            addRecent(tab->path());
        return m_documents->mmCloseAllClick();
    }
    return true;
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (!FormClose()) {
        e->ignore();
        return;
    }
    e->accept();
    QMainWindow::closeEvent(e);
}
