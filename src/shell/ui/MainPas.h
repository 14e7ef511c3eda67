#pragma once

#include "documents/RecentFiles.h"
#include "documents/RecentPositions.h"
#include "documents/ui/DocumentHost.h"
#include "documents/ui/ScintillaEditor.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/BalloonHint.h"
#include "shell/ui/MainSettingsTable.h"
#include "shell/ui/SidePanel.h"
#include "shell/ui/WindowCommands.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class AssociatedPage;
class BackplotLink;
class FormatCommands;
class SessionKeeper;
class TransferLink;
class MachineLink;
class NcMathLink;
class TapeLanguageLink;
class BackplotPage;
class CompareWindow;
class FindReplaceController;
class FindFilesPage;
class SearchPage;
class DocumentCommands;
class EditorLook;
class HostPaths;
class LaunchHere;
class HelpViewer;
class KeyboardState;
class WindowStateBinder;
class ExternalChangeCheck;
class HintService;
class LayoutCommands;
class DocumentTab;
class DropRouter;
class ExplorerPage;
class PageControl;
class RecoveryWatch;
class QDockWidget;
class QSplitter;
class QTabWidget;
class QTimer;
class StatusPanels;
class StatusBarController;
class ToolBarArea;
class TOptionsForm;
class TapeFunctions;
class OutlinePage;
class TRName;
class MainActions;
struct CompacWords;

/// The main window: owns the document area, the side panel, the menus, the tool bar area and
/// the status bar, and wires the subsystems together.
class TMainForm : public QMainWindow, public DocumentHost, public WindowCommands {
    Q_OBJECT
public:
    struct StartInfo {
        QStringList arguments; ///< the command line after the program's name
        QString programFolder; ///< where readme.txt and the help file live
    };

    TMainForm(AppServices services, StartInfo start, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up and shut-down
    void FormShow();
    void mmExitClick() override;
    /// Makes ready for an end that cannot ask (told to end by SIGTERM or SIGHUP), after which
    /// the event loop is ended: the settings are written as at a normal exit, and every
    /// modified document's snapshot is kept for the next start.
    void endWithoutAsking();
    /// Opens files a later start of the program named on its command line; while a prompt or
    /// a replace run is in progress they wait until it has ended.
    void openHandedOverFiles(const QStringList& paths);
    QString helpFile() const { return m_helpFile; }

    // DocumentHost
    void EnableCommands() override;
    void refreshSearchList() override;
    void bringWindowToFront() override;

    // Status and idle work
    void NewRichEditChange();
    void NewRichEditSelectionChange();
    void PageControl1Change();
    void CheckStatus();
    void CheckKeys();
    void checkDocumentState();
    void ShowHintText(const QString& hint);
    void IdleHandler();
    void ActivateHandler();
    void FormResize();
    void PelmarPageChange();
    void Options1Click() override;
    /// The balloon hints ask it before each balloon: the direction chosen in "Hint Pos".
    BalloonHint::Direction DanHint1SelectHintDirection();
    HintService* hintService() const { return DanHint1; }
    /// Opens a topic of the help file (10 is the main window's).
    void showHelp(int topic);
    /// The help topic of a control: its own, or that of its nearest container that has one.
    static int helpTopicFor(const QWidget* widget);
    void Contents1Click() override;
    void mmPrintClick() override;
    void mmPrinterSetupClick() override;
    void ReadMe1Click() override;
    void TipsClick() override;
    void mmAboutClick() override;
    void Rename1Click() override;
    TRName* renameDialog() const { return RName; }
    HelpViewer* helpViewer() const;
    void AssButClick() override;

    // Editor view and navigation
    /// Ctrl+G: asks for a line and puts the caret at its start.
    void askGoToLine() override;
    /// Opens the compare of the active document with the choice it starts with.
    void compareActive() override;
    void chooseEncoding(FormatChoice::Encoding encoding) override;
    void chooseLineEnd(TextFormat::LineEnd lineEnd) override;
    void editMachines() override;
    CompareWindow* compareWindow() const { return m_compare; }
    void redoActive() override;
    /// Shift+F3: the Find dialog's text, searched backwards from the selection.
    void findBackwards() override;
    /// Brings the next (steps 1) or previous (-1) tab to the front, wrapping round.
    void cycleTabs(int steps) override;
    /// Zoom of every editor, in font points from the normal size.
    void zoomBy(int steps) override;
    void zoomReset() override;
    /// The View menu's switches, applied to every editor and stored.
    void setViewOptions(const ScintillaEditor::ViewOptions& view);
    const ScintillaEditor::ViewOptions& viewOptions() const;
    void setViewSwitch(bool ScintillaEditor::ViewOptions::*field, bool on) override;
    void showSidePage(SidePanel::Page page) override;
    void showBackplot(bool on) override;
    static constexpr const char* ViewSection = "Editor View";

    bool RefreshLists = false;

    DocumentCommands& documents() const { return *m_documents; }
    LayoutCommands& layout() const { return *m_layout; }
    MainActions& actions() const { return *m_actions; }
    ToolBarArea* toolBarArea() const { return CoolBar1; }
    StatusPanels* statusPanels() const { return StatusBar; }
    PageControl* pageControl() const { return PageControl1; }
    QTabWidget* sidePanel() const { return PelmarPage; }
    AssociatedPage* associatedPage() const { return AssTab; }
    OutlinePage* outlinePage() const { return OutlineTab; }
    ExplorerPage* explorerPage() const { return ExplorTab; }
    DropRouter& drops() const { return *m_drops; }
    RecoveryWatch& recovery() const { return *m_recovery; }
    SearchPage* searchPage() const { return SearchTab; }
    FindFilesPage* findFilesPage() const { return FileSearch; }
    BackplotPage* backplot() const { return m_backplot; }
    QDockWidget* backplotPanel() const { return m_backplotDock; }
    FindReplaceController& findReplace() const { return *m_findReplace; }
    TapeFunctions& tapeFunctions() const { return *m_tape; }
    const HostPaths& hostPaths() const { return *m_hostPaths; }
    TOptionsForm* optionsForm() const { return OptionsForm; }
    QStringList recentFiles() const { return MRUFileList1.entries(); }
    RecentFiles& recentList() { return MRUFileList1; }
    AppServices& services() { return m_services; }
    KeyboardState& keyboard() const { return *m_keys; }
    WindowStateBinder& windowState() const { return *m_state; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    /// What the window does when the document commands announce a file opened or saved, or
    /// a tab about to close (connected once, in buildWindow).
    void documentOpened(const QString& path);
    void documentSaved();
    void documentSavedAs(const QString& path);
    void documentClosing(DocumentTab* tab);
    /// Connects a new editor's change and selection handlers, once it is loaded.
    void attachEditor(DocumentTab* tab);
    void showExplorerPage();
    /// Close All: the lists are refreshed once, at the last close, not at each close.
    void closeAllBegun();
    void closeAllEnding();
    void setSaveCommandsEnabled(bool on);
    void clearModifiedPanel();
    /// The encoding and line ends of the document in front: its status panel and the File
    /// menu's ticks.
    void showFormat();
    /// After a File menu encoding or line-end command: changed is whether it did anything.
    void formatChosen(bool changed);
    void addRecent(const QString& path);
    void bindStoredSettings();
    /// Makes the options dialog, its stored settings and the balloon hints, and hands the
    /// dialog the parts of this window it reads and sets.
    void createOptionsForm();
    void buildWindow();
    void buildDrops();
    /// The backplot panel beside the documents, and its link to the document in front.
    void buildBackplot();
    /// The signals between the parts of the window, and the commands to their owners.
    void connectParts();
    bool activeModified() const;
    void readEditorDefaults();
    void readViewOptions();
    void rememberPosition(DocumentTab* tab);
    void restorePosition(DocumentTab* tab);
    void rebuildReopenMenu();
    void MRUFileList1MRUItemClick(const QString& path);
    bool FormClose();
    void focusActiveEditor();
    /// Puts the active document first in the recent files, then closes every document.
    bool closeAllForExit();
    /// Runs then once the window is on the screen (exposed), or after about two seconds.
    static constexpr int kOnScreenTries = 100;
    void whenOnScreen(const std::function<void()>& then, int triesLeft = kOnScreenTries);
    /// Asks about every modified document as Close All would, closing nothing; the ones
    /// answered No are listed. False on a Cancel or a save that did not happen.
    bool askBeforeExit(QList<DocumentTab*>& discarded);
    /// Writes every stored setting of the window as it stands now, so that a crash or a kill
    /// loses none; the file is not touched when nothing changed.
    void saveSettingsSoFar();

    /// Launching from the side lists: our own file types open here, the rest on the desktop.
    std::unique_ptr<LaunchHere> m_launch;
    AppServices m_services;
    StartInfo m_start;
    QString m_helpFile;
    std::unique_ptr<MainActions> m_actions;
    ToolBarArea* CoolBar1 = nullptr;
    QTabWidget* PelmarPage = nullptr;
    ExplorerPage* ExplorTab = nullptr;
    SearchPage* SearchTab = nullptr;
    FindFilesPage* FileSearch = nullptr;
    AssociatedPage* AssTab = nullptr;
    BackplotPage* m_backplot = nullptr;
    QDockWidget* m_backplotDock = nullptr;
    BackplotLink* m_backplotLink = nullptr;
    TransferLink* m_transferLink = nullptr;
    NcMathLink* m_ncMathLink = nullptr;
    MachineLink* m_machineLink = nullptr;
    TapeLanguageLink* m_tapeLanguage = nullptr;
    OutlinePage* OutlineTab = nullptr;
    std::unique_ptr<HostPaths> m_hostPaths;
    SidePanel* m_sidePanel = nullptr;
    /// The side-panel page that was in front when an exit began (Close All changes it).
    QPointer<QWidget> m_exitFrontPage;
    bool m_hadDocuments = false;
    /// Files handed over by a later start, not opened yet.
    QStringList m_handedOver;
    QTimer* m_handOverRetry = nullptr;
    QTimer* m_settingsSave = nullptr;
    QSplitter* Splitter2 = nullptr;
    PageControl* PageControl1 = nullptr;
    StatusPanels* StatusBar = nullptr;
    DocumentCommands* m_documents = nullptr;
    std::unique_ptr<EditorLook> m_editorLook;
    std::unique_ptr<SessionKeeper> m_session;
    std::unique_ptr<FormatCommands> m_formats;
    DropRouter* m_drops = nullptr;
    RecoveryWatch* m_recovery = nullptr;
    CompareWindow* m_compare = nullptr;
    LayoutCommands* m_layout = nullptr;
    FindReplaceController* m_findReplace = nullptr;
    TapeFunctions* m_tape = nullptr;
    std::unique_ptr<ExternalChangeCheck> m_externalCheck;
    bool m_checking = false;
    TOptionsForm* OptionsForm = nullptr;
    HintService* DanHint1 = nullptr;
    std::unique_ptr<WindowStateBinder> m_optionsState;
    TRName* RName = nullptr;
    RecentFiles MRUFileList1;
    RecentPositions m_positions;
    std::unique_ptr<CompacWords> m_words;
    bool m_shown = false;
    KeyboardState* m_keys = nullptr;
    std::unique_ptr<StatusBarController> m_status;
    /// A QPointer: the viewer may be the child of a dialog that is destroyed with it.
    QPointer<HelpViewer> m_help;
    bool m_tipsOnStart = true;
    int m_tipPosition = 0; ///< the tip shown next, for this run
    bool m_balloonHints = false;
    BalloonDirection m_balloonDirection = BalloonDirection::DownRight;
    /// Last, so that its save at destruction still finds every control.
    std::unique_ptr<WindowStateBinder> m_state;
};
