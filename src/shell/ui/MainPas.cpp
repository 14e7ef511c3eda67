/*
 * Assembles the editor's main window and carries events between its parts. The constructor builds
 * the widgets and helpers, binds the stored settings and makes the options form; the first show
 * event then reads the view settings and opens the first documents. From there on, signals from
 * the documents, editors, side panel and application reach small handlers that bring menus,
 * panels, lists and backplot into step with the active document. RefreshLists holds list updates
 * back during Close All, and m_exitFrontPage remembers the side page across an exit. Both
 * mmExitClick and closeEvent go through closeAllForExit.
 */
#include "shell/ui/MainPas.h"

#include "associated/ui/AssociatedPage.h"
#include "colouring/LineClassifier.h"
#include "compare/ui/CompareWindow.h"
#include "documents/FormatChoice.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/DropRouter.h"
#include "documents/ui/EditorLook.h"
#include "documents/ui/ExternalChangeCheck.h"
#include "documents/ui/FormatCommands.h"
#include "documents/ui/PageControl.h"
#include "documents/ui/Rname_P.h"
#include "documents/ui/StatusPanels.h"
#include "documents/ui/TabStrip.h"
#include "explorer/ui/ExplorerPage.h"
#include "findfiles/ui/FindFilesPage.h"
#include "findfiles/ui/FoundListModel.h"
#include "findreplace/ui/FindReplaceController.h"
#include "options/ui/OptionsPas.h"
#include "platform/HostPaths.h"
#include "platform/LaunchHere.h"
#include "platform/NativeName.h"
#include "platform/PathRules.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"
#include "platform/ui/Hint.h"
#include "platform/ui/HintService.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/Printers.h"
#include "recovery/ui/RecoveryWatch.h"
#include "searchlist/ResultNavigation.h"
#include "searchlist/SearchItemStore.h"
#include "searchlist/StatementTable.h"
#include "searchlist/ui/SearchPage.h"
#include "settings/SettingsStore.h"
#include "shell/EditorDefaults.h"
#include "shell/StartupChoice.h"
#include "shell/ui/BackplotLink.h"
#include "shell/ui/CommandTargets.h"
#include "shell/ui/MachineLink.h"
#include "shell/ui/MainActions.h"
#include "shell/ui/MainSettingsTable.h"
#include "shell/ui/NcMathLink.h"
#include "shell/ui/SessionKeeper.h"
#include "shell/ui/SidePanel.h"
#include "shell/ui/StatusBarController.h"
#include "shell/ui/TapeLanguageLink.h"
#include "shell/ui/TransferLink.h"
#include "shell/ui/WindowStateBinder.h"
#include "tape/TapeInterpreter.h"
#include "tape/TapeMachineStore.h"
#include "tape/ui/BackplotPage.h"
#include "tape/ui/OutlinePage.h"
#include "tape/ui/TapeFunctions.h"
#include "views/HelpFile.h"
#include "views/QuickTips.h"
#include "views/ui/AboutBox.h"
#include "views/ui/DocumentPrinter.h"
#include "views/ui/HelpViewer.h"
#include "views/ui/LayoutCommands.h"
#include "views/ui/SideListIcons.h"
#include "views/ui/ToolBarArea.h"
#include "views/ui/ToolIcons.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace {

const QString kMainSettings = QStringLiteral("Main Settings");
/// The backplot keeps whether it is shown in a section of its own.
const QString kBackplotSection = QStringLiteral("Backplot");
/// The help file's topic on opening files, for the Open dialog's Help button.
constexpr int kOpenHelpTopic = 20;
/// How often files handed over during a prompt look again whether it has closed.
constexpr int kHandOverRetryMs = 200;
/// How soon a changed setting reaches the file at the latest, for a crash or a kill.
constexpr int kSettingsSaveMs = 2000;

} // namespace

// Members are initialised in the order of their declaration, and m_services takes a reference to
// *m_launch, so m_launch has to be declared ahead of it. In the body, the host paths come before
// buildWindow, which hands them to the pages and the documents, and the settings are bound only
// once the widgets they describe exist.
TMainForm::TMainForm(AppServices services, StartInfo start, QWidget* parent)
    : QMainWindow(parent), m_launch(std::make_unique<LaunchHere>(services.shell)),
      m_services{services.settings, services.prompts, *m_launch, services.printers},
      m_start(std::move(start)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("/"));
    m_hostPaths = std::make_unique<HostPaths>(&m_services.settings);
    m_launch->setHostPaths(m_hostPaths.get());
    // A file of our own types launched from a list opens in a tab, as a hand-over does.
    m_launch->setOpenHere([this](const QString& path) { openHandedOverFiles({path}); });
    m_helpFile = QStringLiteral("Pelmarhelp.hlp");
    buildWindow();
    // The handler is set before the list is loaded, so that a change reported during the load
    // already reaches the Reopen menu.
    MRUFileList1.setChangedHandler([this] { rebuildReopenMenu(); });
    MRUFileList1.load(m_services.settings);
    m_positions.load(m_services.settings);
    m_keys = new KeyboardState(this);
    m_status = std::make_unique<StatusBarController>(StatusBar, m_keys);
    FormCreate();
    bindStoredSettings();
    createOptionsForm();
    RName = new TRName(m_services.prompts, this);
    m_settingsSave = new QTimer(this);
    m_settingsSave->setInterval(kSettingsSaveMs);
    connect(m_settingsSave, &QTimer::timeout, this, &TMainForm::saveSettingsSoFar);
    m_settingsSave->start();
}

TMainForm::~TMainForm() {
    // What fails from here on was told at the close, if at all: no box over a dying window.
    m_services.settings.setWriteFailureHandler({});
    m_state->windowDestroying();
    // Closing documents may have added caret positions since the last timed save, so the recent
    // files and the positions are written once more.
    MRUFileList1.save(m_services.settings);
    m_positions.save(m_services.settings, MRUFileList1.entries());
}

// Hands the settings table the widgets and values to store. The side panel goes in as functions,
// so its page and width are asked for when they are needed, not fixed at this moment.
void TMainForm::bindStoredSettings() {
    m_state = std::make_unique<WindowStateBinder>(this, m_services.settings, kMainSettings);
    m_state->setErrorHandler([this](const QString& e) { m_services.prompts.error(e); });
    m_services.settings.setWriteFailureHandler(
        [this](const QString& e) { m_services.prompts.error(e); });
    bindMainSettings(*m_state, {*m_actions, *m_documents, CoolBar1, PelmarPage, PageControl1,
                                StatusBar, SearchTab, FileSearch, AssTab, m_tipsOnStart,
                                m_balloonHints, m_balloonDirection,
                                [this](QWidget* page) { m_sidePanel->bringToFront(page); },
                                [this] { return m_sidePanel->width(); },
                                [this](int width) { m_sidePanel->setWidth(width); },
                                [this] {
                                    // During an exit the page noted by closeAllForExit wins over
                                    // the page now in front, which closeAllBegun has switched to
                                    // the explorer.
                                    return m_exitFrontPage ? m_exitFrontPage.data()
                                                           : PelmarPage->currentWidget();
                                }});
}

// Runs after buildWindow, because attach takes the look, pages, layout commands and bars made
// there. The lambdas let the form move widgets and set switches that belong to this window.
void TMainForm::createOptionsForm() {
    OptionsForm =
        new TOptionsForm(m_services.settings, m_services.prompts, SearchTab->items(), this);
    m_optionsState = std::make_unique<WindowStateBinder>(OptionsForm, m_services.settings,
                                                         QStringLiteral("Options Settings"));
    m_optionsState->setErrorHandler([this](const QString& e) { m_services.prompts.error(e); });
    OptionsForm->addStoredSettings(m_optionsState->store());
    DanHint1 = new HintService(this);
    DanHint1->setDirectionProvider([this] { return DanHint1SelectHintDirection(); });
    // The cast relies on buildWindow giving the central widget a QVBoxLayout; another kind of
    // layout there would make it invalid.
    QVBoxLayout* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
    OptionsForm->attach(
        {m_editorLook.get(), SearchTab, FileSearch, AssTab, CoolBar1, m_layout, StatusBar,
         &MRUFileList1, DanHint1,
         [this](bool right) {
             // The splitter stays between the side panel and the documents.
             Splitter2->insertWidget(right ? 1 : 0, PelmarPage);
         },
         [this, column](bool bottom) {
             // Taken out first, so that the index of the status bar is counted without the tool
             // bar. From tool bar, splitter, status bar, the removal leaves the status bar at 1,
             // and inserting at 1 puts the tool bar between the other two.
             column->removeWidget(CoolBar1);
             column->insertWidget(bottom ? column->indexOf(StatusBar) : 0, CoolBar1);
         },
         [this] { return m_tipsOnStart; }, [this](bool on) { m_tipsOnStart = on; },
         [this](bool on) { m_balloonHints = on; }, [this](int topic) { showHelp(topic); }});
}

// Besides answering the hint service, each call brings m_balloonDirection up to date with the
// options form.
BalloonHint::Direction TMainForm::DanHint1SelectHintDirection() {
    // The stored direction uses the identifiers hdUpRight, hdUpLeft, hdDownRight, hdDownLeft.
    const BalloonHint::Direction d = OptionsForm->hintDirection();
    // Indexed by the direction in the order noted beside it, and giving the place of the same
    // direction in the stored order. DownRight, at index 1, gives 2, which is hdDownRight counted
    // from zero. A change to either order has to be made here as well.
    static constexpr int kStored[] = {3, 2, 1, 0}; // DownLeft, DownRight, UpLeft, UpRight
    m_balloonDirection = static_cast<BalloonDirection>(kStored[int(d)]);
    return d;
}

// Creates the parts in the order they need one another: the tool bar before the actions that put
// buttons on it, the documents before the helpers that take a reference to them, the layout
// commands before the side panel, and the backplot before the machine link. connectParts comes
// near the end because it dereferences the pointers to all the command owners.
void TMainForm::buildWindow() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    CoolBar1 = new ToolBarArea(central);
    column->addWidget(CoolBar1);
    m_actions = std::make_unique<MainActions>(this, CoolBar1);
    m_actions->fillMenuBar(menuBar());

    Splitter2 = new QSplitter(Qt::Horizontal, central);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(4);
    Splitter2->setChildrenCollapsible(false);
    PelmarPage = new QTabWidget(Splitter2);
    PelmarPage->setObjectName(QStringLiteral("PelmarPage"));
    PelmarPage->setTabPosition(QTabWidget::East);
    ExplorTab = new ExplorerPage(m_services.shell, PelmarPage);
    ExplorTab->setObjectName(QStringLiteral("ExplorTab"));
    SearchTab = new SearchPage(m_services, PelmarPage);
    SearchTab->setObjectName(QStringLiteral("SearchTab"));
    const HostPaths* paths = m_hostPaths.get();
    FileSearch = new FindFilesPage(
        m_services, [paths](QChar letter) { return paths->driveRoot(letter); }, PelmarPage);
    FileSearch->setObjectName(QStringLiteral("FileSearch"));
    AssTab = new AssociatedPage(m_services, PelmarPage);
    AssTab->setObjectName(QStringLiteral("AssTab"));
    OutlineTab = new OutlinePage(PelmarPage);
    OutlineTab->setObjectName(QStringLiteral("OutlineTab"));
    PelmarPage->addTab(ExplorTab, ToolIcons::icon(ToolIcon::Explorer),
                       QStringLiteral("Pelmar Explorer"));
    PelmarPage->addTab(SearchTab, ToolIcons::icon(ToolIcon::SearchList), QStringLiteral("Search"));
    PelmarPage->addTab(FileSearch, ToolIcons::icon(ToolIcon::FindFiles),
                       QStringLiteral("Find Files"));
    PelmarPage->addTab(AssTab, SideListIcons::icon(AssTab->tabImageIndex()),
                       AssociatedPage::caption());
    PelmarPage->setTabToolTip(PelmarPage->indexOf(AssTab), AssociatedPage::tabHint());
    PelmarPage->addTab(OutlineTab, ToolIcons::icon(ToolIcon::Outline), QStringLiteral("Outline"));
    // Lets eventFilter see a mouse press on a side tab before the tab bar acts on it.
    PelmarPage->tabBar()->installEventFilter(this);
    // The panel opens 193 pixels wide whatever its pages would like; the splitter widens it.
    for (QWidget* page :
         std::initializer_list<QWidget*>{ExplorTab, SearchTab, FileSearch, AssTab, OutlineTab})
        page->setMinimumWidth(120);
    PageControl1 = new PageControl(Splitter2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // With this policy the strip emits customContextMenuRequested, which connectParts answers with
    // the tab menu.
    PageControl1->strip()->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter2->addWidget(PelmarPage);
    Splitter2->addWidget(PageControl1);
    // Factors 0 and 1 give the extra room of a growing window to the documents, while the side
    // panel keeps its width.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({193, 800});
    column->addWidget(Splitter2, 1);

    StatusBar = new StatusPanels(central);
    setHint(
        StatusBar,
        QStringLiteral("|Line, Column, Position, Insert/Overwrite, CapsLock, NumLock, File path"));
    column->addWidget(StatusBar);
    setCentralWidget(central);

    CoolBar1->setVisible(false);
    PelmarPage->setVisible(false);
    StatusBar->setVisible(false);
    resize(1100, 720);

    m_documents = new DocumentCommands(PageControl1, *this, m_services.prompts, this);
    connect(m_documents, &DocumentCommands::opened, this, &TMainForm::documentOpened);
    connect(m_documents, &DocumentCommands::saved, this, &TMainForm::documentSaved);
    connect(m_documents, &DocumentCommands::savedAs, this, &TMainForm::documentSavedAs);
    connect(m_documents, &DocumentCommands::aboutToClose, this, &TMainForm::documentClosing);
    connect(m_documents, &DocumentCommands::editorReady, this, &TMainForm::attachEditor);
    connect(m_documents, &DocumentCommands::activeChanged, this, &TMainForm::PageControl1Change);
    connect(m_documents, &DocumentCommands::closeAllBegun, this, &TMainForm::closeAllBegun);
    connect(m_documents, &DocumentCommands::closeAllEnding, this, &TMainForm::closeAllEnding);
    m_editorLook = std::make_unique<EditorLook>(*m_documents);
    m_session = std::make_unique<SessionKeeper>(*m_documents, m_services.settings);
    m_formats = std::make_unique<FormatCommands>(*m_documents, m_services.prompts);
    // The window owns the words and the documents only borrow the pointer, so m_words must not be
    // replaced while editors still use it.
    m_words = std::make_unique<CompacWords>(statementWords());
    m_documents->statementWords = m_words.get();
    m_documents->setEditorMenu(m_actions->editorMenu);
    m_documents->setHostPaths(m_hostPaths.get());
    connect(m_documents, &DocumentCommands::openHelpRequested, this,
            [this] { showHelp(kOpenHelpTopic); });
    m_recovery = new RecoveryWatch(*m_documents, m_services.prompts, RecoveryStore(), this);
    // Asked at each use, so the page gets the document in front at that moment; an empty Document
    // stands for none open.
    AssTab->setDocumentSource([this] {
        DocumentTab* tab = m_documents->active();
        return tab ? AssociatedPage::Document{tab->path(), tab->editor()}
                   : AssociatedPage::Document{};
    });
    m_externalCheck =
        std::make_unique<ExternalChangeCheck>(*m_documents, *PageControl1, m_services.prompts);
    m_findReplace = new FindReplaceController(
        [this]() -> EditorOps* {
            DocumentTab* tab = m_documents->active();
            return tab ? tab->editor() : nullptr;
        },
        this, m_services.prompts);
    m_tape = new TapeFunctions(m_services.prompts, m_services.settings, this);
    // The dialect comes from the machine in the settings, so the editor passed in makes no
    // difference.
    OutlineTab->setDialectSource(
        [this](ScintillaEditor*) { return TapeFunctions::machineDialect(m_services.settings); });
    m_layout = new LayoutCommands(
        {CoolBar1, PelmarPage, PageControl1, StatusBar, m_actions->action(Command::Captions)},
        this);
    m_sidePanel =
        new SidePanel(PelmarPage, Splitter2, {ExplorTab, SearchTab, FileSearch, AssTab, OutlineTab},
                      *m_layout, this);
    buildDrops();
    buildBackplot();
    m_transferLink = new TransferLink(*m_documents, m_services.settings, this);
    m_ncMathLink = new NcMathLink(*m_documents, m_services.settings, this);
    m_tapeLanguage = new TapeLanguageLink(*m_documents, m_services.settings, this);
    m_machineLink = new MachineLink(m_services.settings, m_services.prompts, m_backplot, this);
    // The link has stored the new choice before it signals, so both followers can read the machine
    // from the settings.
    connect(m_machineLink, &MachineLink::machineChanged, this, [this] {
        m_tapeLanguage->follow();
        m_backplotLink->machineChanged();
    });
    connectParts();
    // The help topic of each area; F1 opens the one of the control with the focus.
    const std::pair<QWidget*, int> topics[] = {{this, 10},       {CoolBar1, 100}, {SearchTab, 110},
                                               {ExplorTab, 120}, {AssTab, 130},   {FileSearch, 140},
                                               {StatusBar, 180}};
    // helpTopicFor looks for this property from the focused control upwards. A control without a
    // number takes that of its nearest numbered parent, as the Outline page gets the window's 10.
    for (const auto& [widget, topic] : topics)
        widget->setProperty("helpTopic", topic);
}

// Docks the backplot on the right and leaves it hidden until showBackplot. The features leave out
// floating, so the panel can be closed and moved between dock areas but not torn off.
void TMainForm::buildBackplot() {
    m_backplotDock = new QDockWidget(QStringLiteral("Backplot"), this);
    m_backplotDock->setObjectName(QStringLiteral("BackplotPanel"));
    m_backplotDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_backplot = new BackplotPage(m_backplotDock);
    m_backplot->setObjectName(QStringLiteral("Backplot"));
    m_backplotDock->setWidget(m_backplot);
    addDockWidget(Qt::RightDockWidgetArea, m_backplotDock);
    m_backplotDock->hide();
    // The machine is read from the settings whenever the link asks, so a build uses the current
    // choice. A name with nothing stored under it falls back to a default TapeMachine.
    m_backplotLink = new BackplotLink(
        *m_documents, m_backplot, &TapeInterpreter::run,
        [this] {
            const SettingsStore& store = m_services.settings;
            return TapeMachineStore::read(store, TapeMachineStore::current(store))
                .value_or(TapeMachine{});
        },
        this);
    // The panel's own close button unticks the menu item (see eventFilter).
    m_backplotDock->installEventFilter(this);
}

void TMainForm::showBackplot(bool on) {
    // isHidden tells whether the dock itself was hidden. isVisible would also be false while the
    // main window is not yet shown, and that is no reason to size the dock again.
    if (on && m_backplotDock->isHidden()) {
        m_backplotDock->show();
        // The panel gets two fifths of the window but at least 320 pixels: 1100 wide gives 440,
        // while 700 would give 280 and is raised to 320. The sizing happens only as the panel
        // appears, so a repeated call keeps the width the user dragged.
        resizeDocks({m_backplotDock}, {std::max(320, width() * 2 / 5)}, Qt::Horizontal);
    } else if (!on) {
        m_backplotDock->hide();
    }
    m_backplotLink->setShown(on);
    m_services.settings.WriteFlag(kBackplotSection, QStringLiteral("Visible"), on);
}

// Gives the explorer its places and sets up what can be dropped where. A drive letter with no root
// in the host paths is left out; one with a root is labelled with both, for example C: (/mnt/c).
void TMainForm::buildDrops() {
    QVector<ShellTreeModel::Place> places = ShellTreeModel::standardPlaces();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const QString root = m_hostPaths->driveRoot(QChar(letter));
        if (!root.isEmpty())
            places.push_back(
                {QString(QChar(letter)) + QStringLiteral(": (") + root + QLatin1Char(')'), root,
                 QFileIconProvider().icon(QFileIconProvider::Drive)});
    }
    ExplorTab->setPlaces(places);
    connect(ExplorTab, &ExplorerPage::openInEditorRequested, this,
            [this](const QString& path) { m_documents->OpenFile(path); });

    const HostPaths* paths = m_hostPaths.get();
    m_drops = new DropRouter(this, PageControl1,
                             {[this](const QString& path) { m_documents->OpenFile(path); },
                              [paths](const QString& path) { return paths->fileExists(path); },
                              [this](const QString& text) { m_services.prompts.notice(text); }});
    // What a drag out of a side list stands for is asked from that list through these functions.
    // The associated list gives the text of its current row, which is empty when no row is
    // current.
    m_drops->setSelectedText(DragSource::ExplorerTree,
                             [this] { return ExplorTab->selectedPath(); });
    m_drops->setSelectedText(DragSource::AssociatedList, [this] {
        return AssTab->fileList()->currentIndex().data().toString();
    });
    m_drops->setSelectedText(DragSource::FoundList, [this] {
        return FoundListModel::pathAt(FileSearch->results()->currentIndex());
    });
    // The window's own surface: the document area where no editor covers it.
    m_drops->setSurface([this](QWidget* w) {
        return w == centralWidget() || w == Splitter2 || w == PageControl1 ||
               w->parentWidget() == PageControl1 || qobject_cast<DocumentTab*>(w);
    });
}

// Connects the finished parts. It must run after all seven command owners exist, since setTargets
// stores references to them, and commands do nothing before it.
void TMainForm::connectParts() {
    m_actions->setTargets(
        {*this, *m_documents, *m_layout, *m_findReplace, *m_tape, *m_transferLink, *m_ncMathLink});
    connect(m_sidePanel, &SidePanel::userChangedPage, this, &TMainForm::PelmarPageChange);
    connect(m_sidePanel, &SidePanel::resized, this, &TMainForm::FormResize);
    connect(SearchTab, &SearchPage::captionChanged, this, &QWidget::setWindowTitle);
    connect(SearchTab, &SearchPage::editItemsRequested, this, &TMainForm::Options1Click);
    FindReplaceController* fr = m_findReplace;
    connect(fr, &FindReplaceController::helpRequested, this, [this] { showHelp(10); });
    // Beside the error sound, for a user who hears none.
    connect(fr, &FindReplaceController::notFound, this, [this](const QString& text) {
        m_status->showMessage(QStringLiteral("\"%1\" not found").arg(text));
    });
    connect(fr, &FindReplaceController::replaced, this,
            [this](int count) { m_status->showMessage(QStringLiteral("%1 replaced").arg(count)); });
    connect(FileSearch, &FindFilesPage::findTextChosen, fr, &FindReplaceController::setFindText);
    connect(AssTab, &AssociatedPage::tabImageChanged, this, [this](int slot) {
        PelmarPage->setTabIcon(PelmarPage->indexOf(AssTab), SideListIcons::icon(slot));
    });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this](int, int) { FormResize(); });
    // Coming back from another program is the moment to look for files changed outside the editor.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ActivateHandler();
            });

    connect(PageControl1, &PageControl::userChanged, this, [this](int) { PageControl1Change(); });
    connect(PageControl1->strip(), &TabStrip::closeRequested, this, [this](int index) {
        // The same question as Close, for the tab clicked.
        m_documents->bringToFront(index);
        // Called explicitly, as after the other uses of bringToFront here, so that the caption,
        // lists and save commands belong to this tab before the close question comes up.
        PageControl1Change();
        m_documents->pmaClosePageClick();
    });
    connect(PageControl1->strip(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                m_actions->tabMenu->popup(PageControl1->strip()->mapToGlobal(pos));
            });
}

void TMainForm::FormCreate() {
    EnableCommands();
    // An application filter sees the events of every object on this thread, dialogs included. That
    // is how F1 and status tips are caught wherever they occur, and why eventFilter should stay
    // cheap.
    qApp->installEventFilter(this);
    // aboutToBlock comes each time the event loop is about to wait, which makes IdleHandler run
    // after every burst of events, not at fixed intervals.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::IdleHandler);
    // The slash is added only where it is missing. An empty program folder leaves the bare file
    // name, which is then looked up relative to the working directory.
    QString folder = m_start.programFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_helpFile = folder + QStringLiteral("Pelmarhelp.hlp");
}

// Sets the look that new editors start with, so FormShow calls it before the first document opens.
void TMainForm::readEditorDefaults() {
    const EditorDefaults d = EditorDefaults::read(m_services.settings);
    ScintillaEditor::Appearance look;
    look.background = ColorForm::toColor(d.EditorColor, palette());
    look.textColor = ColorForm::toColor(d.EditorFontColor, palette());
    // A stored size of zero or less is replaced by 8, because QFont does not accept such a point
    // size.
    QFont font(d.EditorFontName, d.EditorFontSize > 0 ? d.EditorFontSize : 8);
    FontForm::setStyles(font, d.EditorFontStyle);
    look.font = font;
    m_documents->editorDefaults = look;
}

// Start-up work belongs to the first show the program asks for. Spontaneous events come from the
// window system, for example when a minimised window is restored, and must not open the documents
// again.
void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (m_shown || e->spontaneous())
        return;
    // Set before FormShow, so a show event arriving while it runs does not start it a second time.
    m_shown = true;
    FormShow();
}

// Carries out the start in a fixed order: look and view options first, so the documents open with
// them; then the search list; then recovery; then the last session and the files named at start;
// and last the option switches, the backplot and the tips.
void TMainForm::FormShow() {
    // EnableCommands skips the side lists while this is false, so it is set before any document
    // opens.
    RefreshLists = true;
    readEditorDefaults();
    readViewOptions();
    const LoadedSearchItems loaded = LoadSearchItems(m_services.settings, SearchTab->items());
    SearchTab->setSingleClickMode(
        startupClickMode(loaded.storedListExists, loaded.singleClickText) ==
        ResultClickMode::SingleClick);
    SearchTab->SetCombo();
    // Documents an earlier run did not close are offered back before the first one opens.
    m_recovery->offerRecovery();
    // The choice is made before the session is reopened, because opening documents adds to the
    // recent files it is made from.
    const StartupChoice first =
        chooseFirstDocument(m_start.arguments, MRUFileList1.entries(), m_start.programFolder);
    // The window is not on the screen yet: what opening says comes once it is, over it.
    m_documents->holdMessages(true);
    // Asked for in the options, the last run's documents come back first; the files named on
    // the command line then open after them.
    const bool reopened = m_session->reopen();
    // The one brought to the front last: the caption, the panels and the lists follow it.
    if (reopened)
        PageControl1Change();
    // A file named as an argument opens in any case. The other sources count only when no session
    // came back: with two documents reopened, the most recent file is not opened on top of them.
    if (first.source == StartupChoice::Source::Argument)
        m_documents->OpenFile(first.path);
    else if (first.source == StartupChoice::Source::Recent && !reopened)
        MRUFileList1MRUItemClick(first.path);
    else if (!reopened)
        m_documents->OpenFile(first.path);
    for (const QString& path : first.alsoOpen)
        m_documents->OpenFile(path);
    // Taken after the last OpenFile, so the messages of all start-up documents are shown together
    // and in their order.
    const QList<DocumentCommands::HeldMessage> held = m_documents->takeHeldMessages();
    if (!held.isEmpty())
        whenOnScreen([this, held] {
            for (const DocumentCommands::HeldMessage& m : held)
                m.error ? m_services.prompts.error(m.text) : m_services.prompts.notice(m.text);
        });
    OptionsForm->applyStartupSwitches();
    // trigger runs the command's handler as a click would, where setChecked would only move the
    // mark. An item already ticked is left alone, since triggering it would untick it.
    if (m_services.settings.ReadNumber(kBackplotSection, QStringLiteral("Visible"), 0) != 0 &&
        !m_actions->menuItem(Command::Backplot)->isChecked())
        m_actions->menuItem(Command::Backplot)->trigger();
    // The tips come up over the window once it is on the screen: its first frame does not
    // wait for the box to be built.
    if (m_tipsOnStart)
        whenOnScreen([this] { TipsClick(); });
}

// Runs the function once the window is exposed. It looks first at the next turn of the event loop,
// then every 20 ms; when the tries run out it runs the function anyway, so a message is delayed
// but not lost. With this as the timer's context, a destroyed window drops the call.
void TMainForm::whenOnScreen(const std::function<void()>& then, int triesLeft) {
    QTimer::singleShot(triesLeft == kOnScreenTries ? 0 : 20, this, [this, then, triesLeft] {
        const QWindow* w = windowHandle();
        if ((w && w->isExposed()) || triesLeft <= 0)
            then();
        else
            whenOnScreen(then, triesLeft - 1);
    });
}

// The documents may not exist yet when this is asked, and that counts as nothing modified.
bool TMainForm::activeModified() const {
    DocumentTab* tab = m_documents ? m_documents->active() : nullptr;
    return tab && tab->editor()->isModified();
}

// Brings everything that depends on which documents are open up to date: the controls by their
// rules, three menus, the associated files tab, the caption and the side lists. The handlers for
// opening, closing and switching end here.
void TMainForm::EnableCommands() {
    const bool any = m_documents && m_documents->count() > 0;
    MainActions& a = *m_actions;
    a.enable(any, activeModified());
    // The menu's own action is what the menu bar shows, so it is switched along with the menu.
    for (QMenu* menu : {a.editMenu, a.searchMenu, a.ncMenu}) {
        menu->setEnabled(any);
        menu->menuAction()->setEnabled(any);
    }
    PelmarPage->setTabEnabled(PelmarPage->indexOf(AssTab), any);
    if (any) {
        // Remembers that something was open, so the caption and panels are cleared only after a
        // last document has gone and not during start-up.
        m_hadDocuments = true;
    } else if (m_hadDocuments) {
        // Nothing is open: no caption or panel goes on describing a closed document.
        setWindowTitle(QStringLiteral("Pelmar Editor"));
        m_status->clearDocument();
    }
    SearchTab->setChooserEnabled(any);
    // Off during Close All, which would otherwise refresh the lists for each tab on the way.
    if (RefreshLists) {
        refreshSearchList();
        AssTab->documentsChanged();
    }
}

// A null editor detaches the outline and the search page, so this also serves when the last
// document is gone.
void TMainForm::refreshSearchList() {
    DocumentTab* tab = m_documents->active();
    OutlineTab->setDocument(tab ? tab->editor() : nullptr);
    SearchTab->setActiveDocument(tab ? tab->editor() : nullptr, tab ? tab->path() : QString());
    SearchTab->ComboBox1Change();
}

void TMainForm::documentOpened(const QString& path) {
    setSaveCommandsEnabled(false);
    clearModifiedPanel();
    addRecent(path);
    // Reads the modified state afresh, so the save commands switched off above come on again if
    // the active document is modified.
    EnableCommands();
}

void TMainForm::documentSaved() {
    setSaveCommandsEnabled(false);
    clearModifiedPanel();
}

void TMainForm::documentSavedAs(const QString& path) {
    clearModifiedPanel();
    addRecent(path);
    EnableCommands();
}

// Runs while the tab still exists. Its position is noted, then the search page, backplot and
// outline let go of the editor before it is destroyed; a later refreshSearchList gives the lists
// the next document.
void TMainForm::documentClosing(DocumentTab* tab) {
    rememberPosition(tab);
    SearchTab->setActiveDocument(nullptr, QString());
    m_backplotLink->documentClosing(tab);
    OutlineTab->setDocument(nullptr);
}

// Untitled documents are left out, as their names do not identify a file to come back to. The
// lines are counted from zero.
void TMainForm::rememberPosition(DocumentTab* tab) {
    if (!tab || PathRules::isUntitled(tab->path(), Qt::CaseInsensitive))
        return;
    ScintillaEditor* e = tab->editor();
    m_positions.remember(tab->path(), {e->lineFromPosition(-1), e->firstVisibleLine()});
}

void TMainForm::restorePosition(DocumentTab* tab) {
    const auto p = m_positions.find(tab->path());
    if (!p)
        return;
    ScintillaEditor* e = tab->editor();
    const int last = e->lineCount() - 1;
    e->setSelection(e->lineStart(qBound(0, p->caretLine, last)), 0);
    // Set after the caret, because moving the caret may scroll the view.
    e->setFirstVisibleLine(qBound(0, p->firstLine, last));
}

// Entries not stored yet count as on, with a zoom of 0, and a zoom out of range is brought to the
// nearest limit. The ticks are set with setChecked, which does not emit triggered, so reading the
// options does not write them back.
void TMainForm::readViewOptions() {
    const QString section = QString::fromLatin1(ViewSection);
    const SettingsStore& s = m_services.settings;
    ScintillaEditor::ViewOptions v;
    v.lineNumbers = s.ReadNumber(section, QStringLiteral("LineNumbers"), 1) != 0;
    v.colour = s.ReadNumber(section, QStringLiteral("ColourStatements"), 1) != 0;
    v.currentLine = s.ReadNumber(section, QStringLiteral("HighlightCurrentLine"), 1) != 0;
    v.zoom = qBound(ScintillaEditor::MinZoom, s.ReadNumber(section, QStringLiteral("Zoom"), 0),
                    ScintillaEditor::MaxZoom);
    m_documents->applyView(v);
    m_actions->menuItem(Command::LineNumbers)->setChecked(v.lineNumbers);
    m_actions->menuItem(Command::ColourStatements)->setChecked(v.colour);
    m_actions->menuItem(Command::HighlightCurrentLine)->setChecked(v.currentLine);
}

const ScintillaEditor::ViewOptions& TMainForm::viewOptions() const {
    return m_documents->editorView;
}

// The one place that applies and stores the view options together. What gets written is read back
// from the documents, so the settings hold what is in force there.
void TMainForm::setViewOptions(const ScintillaEditor::ViewOptions& view) {
    m_documents->applyView(view);
    const ScintillaEditor::ViewOptions& v = m_documents->editorView;
    const QString section = QString::fromLatin1(ViewSection);
    SettingsStore& s = m_services.settings;
    s.beginBatch();
    s.WriteFlag(section, QStringLiteral("LineNumbers"), v.lineNumbers);
    s.WriteFlag(section, QStringLiteral("ColourStatements"), v.colour);
    s.WriteFlag(section, QStringLiteral("HighlightCurrentLine"), v.currentLine);
    s.WriteNumber(section, QStringLiteral("Zoom"), v.zoom);
    s.endBatch();
}

// The zoom stops at its limits. A further step at MaxZoom gives the same value, and then nothing
// is applied or written, which matters when the wheel sends many steps.
void TMainForm::zoomBy(int steps) {
    ScintillaEditor::ViewOptions v = viewOptions();
    v.zoom = qBound(ScintillaEditor::MinZoom, v.zoom + steps, ScintillaEditor::MaxZoom);
    if (!(v == viewOptions()))
        setViewOptions(v);
}

void TMainForm::zoomReset() {
    ScintillaEditor::ViewOptions v = viewOptions();
    v.zoom = 0;
    setViewOptions(v);
}

// The member pointer names the switch to change, so one method serves the bool fields. It changes
// a copy and passes the whole set on, which leaves the other options as they are.
void TMainForm::setViewSwitch(bool ScintillaEditor::ViewOptions::*field, bool on) {
    ScintillaEditor::ViewOptions v = viewOptions();
    v.*field = on;
    setViewOptions(v);
}

void TMainForm::showSidePage(SidePanel::Page page) {
    m_sidePanel->show(page);
}

// The editor counts lines from zero and the prompt from one, hence the added 1. An empty answer
// leaves the caret where it is.
void TMainForm::askGoToLine() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    ScintillaEditor* e = tab->editor();
    const auto line = m_services.prompts.goToLine(e->lineFromPosition(-1) + 1, e->lineCount());
    if (line)
        goToLineNumber(*e, *line);
}

void TMainForm::editMachines() {
    m_machineLink->editMachines();
}

// The compare window is made on first use and then used again for later documents.
void TMainForm::compareActive() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    if (!m_compare)
        m_compare = new CompareWindow(*m_documents, m_recovery, m_services.prompts,
                                      m_services.settings, this);
    m_compare->compareDocument(tab);
}

void TMainForm::redoActive() {
    if (DocumentTab* tab = m_documents->active(); tab && tab->editor()->isRedoAvailable())
        tab->editor()->redo();
}

void TMainForm::findBackwards() {
    m_findReplace->findPreviousClick();
}

void TMainForm::cycleTabs(int steps) {
    const int n = m_documents->count();
    if (n < 2)
        return;
    // The second addition and remainder handle steps below zero, since % keeps the sign in C++.
    // With 4 tabs, one step back from tab 0 gives -1, then 3, then 3; one step on from tab 3 gives
    // 0.
    const int next = ((m_documents->activeIndex() + steps) % n + n) % n;
    m_documents->bringToFront(next);
    PageControl1Change();
    if (DocumentTab* tab = m_documents->active())
        tab->editor()->giveFocus();
}

HelpViewer* TMainForm::helpViewer() const {
    return m_help;
}

void TMainForm::showHelp(int topic) {
    // Over a modal dialog the help must be its child, or the dialog would block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = this;
    // An existing viewer is moved to the new owner with its window flags passed along, because
    // setParent without them would turn it into a plain child inside that owner. The move also
    // hides it, so showTopic has to follow.
    if (!m_help)
        m_help = new HelpViewer(owner);
    else if (m_help->parentWidget() != owner)
        m_help->setParent(owner, m_help->windowFlags());
    m_help->showTopic(m_helpFile, topic);
}

void TMainForm::Contents1Click() {
    showHelp(HelpFile::kContents);
}

// Walks from the widget up through its parents to the first positive topic. The walk goes on from
// a dialog to its parent window; if nothing carries a number, the contents page is the answer.
int TMainForm::helpTopicFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        bool ok = false;
        const int topic = w->property("helpTopic").toInt(&ok);
        if (ok && topic > 0)
            return topic;
    }
    return HelpFile::kContents;
}

// Asks for the printer first; no printer chosen ends the command without a message. The inner
// block limits the plain look to the printing itself, so it is over before an error is reported.
void TMainForm::mmPrintClick() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    QPrinter* printer = m_services.printers.choosePrinter(this, tab->path());
    if (!printer)
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool printed = false;
    {
        // Printing shows the text as it always has, without the screen's colours.
        ScintillaEditor::PlainLook plain(*tab->editor());
        printed = printDocument(*tab->editor(), *printer, tab->path(), &error);
    }
    // Restored before the error prompt, which would otherwise come up under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!printed)
        m_services.prompts.error(error);
}

void TMainForm::mmPrinterSetupClick() {
    m_services.printers.setup(this);
}

void TMainForm::ReadMe1Click() {
    const QString readme = QDir(m_start.programFolder).filePath(QStringLiteral("readme.txt"));
    if (QFileInfo(readme).isFile())
        m_documents->OpenFile(readme);
}

// The prompt returns whether tips are wanted at the next start, and that answer replaces the
// switch.
void TMainForm::TipsClick() {
    m_tipsOnStart = m_services.prompts.tips(QuickTips::texts(), m_tipPosition, m_tipsOnStart);
}

void TMainForm::mmAboutClick() {
    AboutBox box(AboutBox::thisProgram(), m_services.shell, m_services.prompts, this);
    box.exec();
}

void TMainForm::Rename1Click() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    const QString oldPath = tab->path();
    // The dialog reports the new name through this function, which brings the tab, the window
    // caption, the recent files and the recovery watch into line. oldPath is a copy because the
    // tab's own path has already changed when the recent entry is looked up.
    RName->setDocument(oldPath, [this, tab, oldPath](const QString& newPath) {
        tab->setCaption(PathRules::hostFileName(newPath));
        tab->setPath(newPath);
        PageControl1->setCaption(PageControl1->indexOf(tab), tab->caption());
        setWindowTitle(QStringLiteral("Pelmar Editor :") + NativeName::shown(newPath));
        MRUFileList1.replace(oldPath, newPath);
        m_recovery->pathChanged(tab);
    });
    RName->exec();
}

void TMainForm::Options1Click() {
    OptionsForm->Options1Click();
    if (m_tapeLanguage)
        m_tapeLanguage->follow();
}

void TMainForm::setSaveCommandsEnabled(bool on) {
    m_actions->setEnabled(EnabledWhen::ActiveModified, on);
}

void TMainForm::clearModifiedPanel() {
    m_status->clearModified();
    showFormat();
}

// Makes the panel and the menu ticks show the format of the active document. setChecked does not
// emit triggered, so ticking an item here does not convert anything.
void TMainForm::showFormat() {
    const DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    const TextFormat f = tab->format();
    m_status->showFormat(f);
    // Rich text has neither choice. An empty optional equals none of the encodings, so all three
    // items are cleared, and the line end ticks test f.rtf themselves.
    const auto encoding = f.rtf ? std::nullopt : FormatChoice::chosenEncoding(f);
    using Enc = FormatChoice::Encoding;
    using LE = TextFormat::LineEnd;
    MainActions& a = *m_actions;
    a.menuItem(Command::EncodingUtf8)->setChecked(encoding == Enc::Utf8);
    a.menuItem(Command::EncodingUtf8WithMark)->setChecked(encoding == Enc::Utf8WithMark);
    a.menuItem(Command::EncodingWindows1252)->setChecked(encoding == Enc::Windows1252);
    a.menuItem(Command::LineEndsCrLf)->setChecked(!f.rtf && f.lineEnd == LE::CrLf);
    a.menuItem(Command::LineEndsLf)->setChecked(!f.rtf && f.lineEnd == LE::Lf);
    a.menuItem(Command::LineEndsCr)->setChecked(!f.rtf && f.lineEnd == LE::Cr);
}

void TMainForm::chooseEncoding(FormatChoice::Encoding encoding) {
    formatChosen(m_formats->setEncoding(encoding));
}

void TMainForm::chooseLineEnd(TextFormat::LineEnd lineEnd) {
    formatChosen(m_formats->setLineEnd(lineEnd));
}

void TMainForm::formatChosen(bool changed) {
    // The next save writes the format chosen, even where the text stayed as it was.
    if (changed && activeModified()) {
        setSaveCommandsEnabled(true);
        m_status->showModified();
    }
    // Also needed when nothing changed: a click on a ticked item has cleared its mark, and this
    // sets the marks back to the document's format.
    showFormat();
}

void TMainForm::bringWindowToFront() {
    raise();
    activateWindow();
}

void TMainForm::showExplorerPage() {
    m_sidePanel->bringToFront(ExplorTab);
}

// Connects a new editor to the window. Both the selection and the caret signal lead to the same
// handler, because the caret can move without any selection changing.
void TMainForm::attachEditor(DocumentTab* tab) {
    ScintillaEditor* e = tab->editor();
    connect(e, &QsciScintilla::textChanged, this, &TMainForm::NewRichEditChange);
    connect(e, &QsciScintilla::selectionChanged, this, &TMainForm::NewRichEditSelectionChange);
    connect(e, &QsciScintilla::cursorPositionChanged, this,
            [this](int, int) { NewRichEditSelectionChange(); });
    connect(e, &ScintillaEditor::zoomRequested, this, &TMainForm::zoomBy);
    // A recovered document comes in modified.
    const bool modified = e->isModified();
    // The tab's state and the icon on the strip are set as a pair. checkDocumentState compares
    // only the state, so an icon changed alone would not be corrected.
    tab->setStateIcon(modified ? DocumentTab::State::Modified : DocumentTab::State::Unmodified);
    PageControl1->setIcon(PageControl1->indexOf(tab),
                          ToolIcons::icon(modified ? ToolIcon::Modified : ToolIcon::Unmodified));
    m_drops->watchEditor(e);
    m_recovery->watch(tab);
    // Done after the signals are connected, so the jump to the stored line also reaches the status
    // bar and the backplot.
    restorePosition(tab);
}

// Freezes the side lists until closeAllEnding. The two signals have to come in pairs, or the lists
// would stay frozen after a Close All that was cancelled.
void TMainForm::closeAllBegun() {
    showExplorerPage();
    RefreshLists = false;
}

void TMainForm::closeAllEnding() {
    RefreshLists = true;
}

// Follows a change of the active document, whether the user clicked a tab or the program switched.
// The focus moves to the editor last, after the panels are up to date.
void TMainForm::PageControl1Change() {
    EnableCommands();
    showFormat();
    if (m_tapeLanguage)
        m_tapeLanguage->follow();
    // With nothing open, NewRichEditSelectionChange returns before it reaches the backplot, so the
    // backplot is told here instead. With a document open it is told once, through that handler.
    if (!m_documents->active())
        m_backplotLink->caretMoved();
    NewRichEditSelectionChange();
    focusActiveEditor();
}

void TMainForm::focusActiveEditor() {
    if (DocumentTab* tab = m_documents->active())
        tab->editor()->giveFocus();
}

// Collects the files in m_handedOver and opens them when no prompt is in the way. While one is, a
// single-shot timer calls this again with an empty list, which adds nothing and only tries the
// waiting files; files handed over meanwhile join the same queue.
void TMainForm::openHandedOverFiles(const QStringList& paths) {
    m_handedOver += paths;
    // A prompt (the save question of a close, a file dialog) or a replace run works on the
    // document in front; a tab opened under it would change which one that is.
    if (QApplication::activeModalWidget() || !isEnabled()) {
        if (!m_handOverRetry) {
            m_handOverRetry = new QTimer(this);
            m_handOverRetry->setSingleShot(true);
            m_handOverRetry->setInterval(kHandOverRetryMs);
            connect(m_handOverRetry, &QTimer::timeout, this, [this] { openHandedOverFiles({}); });
        }
        m_handOverRetry->start();
        return;
    }
    // The queue is emptied before the first file opens. If opening one shows a prompt and more
    // files arrive, the files already taken are not opened twice.
    const QStringList files = std::exchange(m_handedOver, {});
    for (const QString& path : files)
        m_documents->OpenFile(path);
    if (!files.isEmpty())
        EnableCommands();
}

// Only switches towards modified. A text that undo has brought back to its saved state is noticed
// by checkDocumentState at the next idle turn.
void TMainForm::NewRichEditChange() {
    if (DocumentTab* tab = m_documents->active(); tab && tab->editor()->isModified()) {
        setSaveCommandsEnabled(true);
        m_status->showModified();
    }
    SearchTab->noteTextChanged();
    m_backplotLink->textChanged();
}

void TMainForm::NewRichEditSelectionChange() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    m_status->showCaret(*tab->editor());
    m_backplotLink->caretMoved();
}

void TMainForm::CheckKeys() {
    m_status->showKeys();
}

void TMainForm::CheckStatus() {
    CheckKeys();
    m_status->keysShown();
    checkDocumentState();
}

// Compares the editor's modified state with what the window shows, in both directions, so it also
// catches changes that come without a text signal, such as a cleared modified flag.
void TMainForm::checkDocumentState() {
    DocumentTab* tab = m_documents->active();
    if (!tab)
        return;
    const bool m = tab->editor()->isModified();
    setSaveCommandsEnabled(m);
    const DocumentTab::State icon =
        m ? DocumentTab::State::Modified : DocumentTab::State::Unmodified;
    // This runs at each idle turn, so the icon is replaced only when the state differs, which
    // spares the strip needless repainting.
    if (tab->stateIcon() != icon) {
        tab->setStateIcon(icon);
        PageControl1->setIcon(PageControl1->indexOf(tab),
                              ToolIcons::icon(m ? ToolIcon::Modified : ToolIcon::Unmodified));
    }
}

void TMainForm::IdleHandler() {
    // Most turns only hand over an event of a background search: they change nothing the
    // key panels show.
    if (m_status->keysDue())
        CheckStatus();
    else
        checkDocumentState();
}

// The check may show a prompt, and closing it can activate the application again. The flag turns
// that second activation away, so the check does not start inside itself.
void TMainForm::ActivateHandler() {
    if (m_checking)
        return;
    m_checking = true;
    m_externalCheck->ActivateHandler();
    m_checking = false;
}

void TMainForm::AssButClick() {
    m_sidePanel->show(SidePanel::Page::Associated);
}

void TMainForm::PelmarPageChange() {
    AssTab->sidePanelPageChanged();
    if (PelmarPage->currentWidget() == SearchTab)
        FormResize();
}

// Keeps the chooser above the details list as wide as the list. It is called from every place that
// can change that width, such as the splitter, a window resize or the Search page coming to the
// front.
void TMainForm::FormResize() {
    SearchTab->chooser()->setFixedWidth(SearchTab->detailsList()->width());
    StatusBar->placeClock();
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TMainForm::ShowHintText(const QString& hint) {
    m_status->showHint(hint);
}

// Sees the events of the whole application. Apart from F1, which it consumes, it only watches and
// passes events on, so the widgets still get them.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(m_backplotDock) && event->type() == QEvent::Close) {
        // The dock's close event comes here twice, through the application's filter and through
        // the dock's own. The first pass unticks the item, and the test keeps the second from
        // ticking it again.
        if (m_actions->menuItem(Command::Backplot)->isChecked())
            m_actions->menuItem(Command::Backplot)->trigger();
        return false;
    }
    // The Search page is laid out after the panel; the chooser follows its details list then.
    if (watched == static_cast<QObject*>(SearchTab->detailsList()) &&
        event->type() == QEvent::Resize)
        FormResize();
    if (watched == static_cast<QObject*>(PelmarPage->tabBar()) &&
        event->type() == QEvent::MouseButtonPress) {
        AssTab->sidePanelTabPressed();
    } else if (event->type() == QEvent::StatusTip) {
        ShowHintText(static_cast<QStatusTipEvent*>(event)->tip());
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
               static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Without a focused widget the receiver of the key is used, and failing that the window
        // itself. Returning true stops the key here, so a single press opens a single help topic.
        const QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = qobject_cast<QWidget*>(watched);
        // A window that answers F1 itself (the options dialog, by its page) is left to it.
        if (!focus || !focus->window()->property("ownContextHelp").toBool()) {
            showHelp(helpTopicFor(focus ? focus : this));
            return true;
        }
    }
    // Keys may be pressed in another program while this one is in the background, so coming back
    // to the window is noted as well as the keys typed here.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationStateChange:
    case QEvent::WindowActivate:
        m_status->noteInput();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* e) {
    CheckKeys();
    QMainWindow::keyPressEvent(e);
}

void TMainForm::addRecent(const QString& path) {
    MRUFileList1.add(path);
}

// Builds the submenu anew at each change of the recent files.
void TMainForm::rebuildReopenMenu() {
    QMenu* menu = m_actions->reopenMenu;
    menu->clear();
    // Removed first and inserted again below, so the submenu is absent while the list is empty and
    // appears only once otherwise.
    m_actions->fileMenu->removeAction(menu->menuAction());
    if (MRUFileList1.isEmpty())
        return;
    const QFontMetrics fm(menu->font());
    const auto width = [&fm](const QString& text) { return fm.horizontalAdvance(text); };
    const QStringList entries = MRUFileList1.entries();
    for (int i = 0; i < entries.size(); ++i) {
        // A copy for the lambda, so the item keeps opening the file it shows even after the list
        // is reordered. The number of the entry would not do that.
        const QString path = entries[i];
        QAction* item =
            menu->addAction(RecentFiles::menuCaption(i, NativeName::shown(path), 200, width));
        connect(item, &QAction::triggered, this, [this, path] { MRUFileList1MRUItemClick(path); });
    }
    m_actions->fileMenu->insertMenu(m_actions->reopenSeparator, menu);
}

void TMainForm::MRUFileList1MRUItemClick(const QString& path) {
    m_documents->OpenFile(path);
    EnableCommands();
}

// Asks every question before closing anything, and returns true only when no document is left
// open. On the way out through mmExitClick it runs twice, the second time from closeEvent;
// m_exitFrontPage is still set then, so the session already kept is not overwritten with an empty
// one.
bool TMainForm::closeAllForExit() {
    // Close All brings the explorer forward; what is stored is the page the user left.
    const bool closedBefore = !m_exitFrontPage.isNull();
    if (!m_exitFrontPage)
        m_exitFrontPage = PelmarPage->currentWidget();
    DocumentTab* tab = m_documents->active();
    if (!tab) {
        // Nothing open: nothing to reopen either (unless this exit closed the documents).
        if (!closedBefore)
            m_session->keep();
        return true;
    }
    // The active document goes to the front of the recent files, so the next start reopens it.
    if (!PathRules::isUntitled(tab->path()))
        addRecent(tab->path());
    // Every question first, in Close All's order; a Cancel (or a save that did not happen)
    // keeps every tab as it was.
    QList<DocumentTab*> discarded;
    // A cancelled exit forgets the noted page, so the settings follow the side panel again.
    if (!askBeforeExit(discarded)) {
        m_exitFrontPage.clear();
        return false;
    }
    // The exit is sure: what is open is kept for a start that reopens it, and the documents
    // answered No close without being asked again.
    m_session->keep();
    // With the flag cleared, the editor no longer counts as modified and Close All has nothing to
    // ask about it.
    for (DocumentTab* t : discarded)
        t->editor()->setModified(false);
    if (m_documents->mmCloseAllClick())
        return true;
    m_exitFrontPage.clear();
    return false;
}

// Goes through the modified documents from the last tab to the first and returns false at the
// first Cancel. Documents saved on the way stay saved.
bool TMainForm::askBeforeExit(QList<DocumentTab*>& discarded) {
    for (int i = m_documents->count() - 1; i >= 0; --i) {
        DocumentTab* t = m_documents->tab(i);
        if (!t->editor()->isModified())
            continue;
        // The document asked about is in front, and the caption names it.
        m_documents->bringToFront(i);
        PageControl1Change();
        const auto answer = m_services.prompts.confirm(QStringLiteral("File: ") + t->caption() +
                                                       QStringLiteral(", has changed. Save now?"));
        if (answer == Prompts::Answer::Cancel)
            return false;
        // A save that fails or is called off counts as a Cancel, so the exit does not lose the
        // text.
        if (answer == Prompts::Answer::Yes && !m_documents->mmSaveClick())
            return false;
        // Only noted here. If a later question is cancelled, this document must still count as
        // modified, so its flag is not touched until all answers are in.
        if (answer == Prompts::Answer::No)
            discarded << t;
    }
    return true;
}

// The documents are closed first; close then comes back through closeEvent, which finds nothing
// left to ask.
void TMainForm::mmExitClick() {
    // A Cancel answer keeps the program running with that document in front.
    if (closeAllForExit())
        close();
}

// Called by the repeating timer. The batch spans all three stores, so their changes are handled as
// one group when it goes out of scope.
void TMainForm::saveSettingsSoFar() {
    SettingsBatch batch(m_services.settings);
    m_state->store().saveSoFar();
    MRUFileList1.save(m_services.settings);
    m_positions.save(m_services.settings, MRUFileList1.entries());
}

// Ends without a question: unsaved text is left to the recovery watch, while the session,
// settings, recent files and positions are stored at once. The timer stops first, so no timed save
// follows this one, and the inner block ends the batch before the method returns.
void TMainForm::endWithoutAsking() {
    m_settingsSave->stop();
    m_recovery->keepForNextStart();
    {
        SettingsBatch batch(m_services.settings);
        m_session->keep();
        m_state->save();
        MRUFileList1.save(m_services.settings);
        m_positions.save(m_services.settings, MRUFileList1.entries());
    }
}

bool TMainForm::FormClose() {
    return closeAllForExit();
}

// An ignored event leaves the window open, which is how a Cancel in one of the questions stops the
// exit.
void TMainForm::closeEvent(QCloseEvent* e) {
    if (!FormClose()) {
        e->ignore();
        return;
    }
    e->accept();
    QMainWindow::closeEvent(e);
}
