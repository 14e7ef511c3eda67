#pragma once

#include "documents/ui/DocumentHost.h"
#include "platform/ui/AppServices.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class DocumentCommands;
class DocumentTab;
class PageControl;
class QSplitter;
class QTabWidget;
class StatusPanels;
class ToolBarArea;
class TOptionsForm;
class TRName;
struct MainActions;

/// The main window: owns the document area, the side panel, the menus, the tool bar area and
/// the status bar, and wires the subsystems together.
class TMainForm : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    struct StartInfo {
        QStringList arguments;   ///< the command line after the program's name
        QString programFolder;   ///< where readme.txt and the help file live
    };

    TMainForm(AppServices services, StartInfo start, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up and shut-down
    void FormShow();
    void mmExitClick();
    QString helpFile() const { return m_helpFile; }

    // DocumentHost
    void EnableCommands() override;
    void refreshSearchList() override;
    void setSaveCommandsEnabled(bool on) override;
    void clearModifiedPanel() override;
    void bringWindowToFront() override;
    void showExplorerPage() override;
    bool refreshLists() const override { return RefreshLists; }
    void setRefreshLists(bool on) override { RefreshLists = on; }
    void attachEditor(DocumentTab* tab) override;
    void tabChangedAfterClose() override;
    void addRecent(const QString& path) override;

    // Status and idle work
    void NewRichEditChange();
    void NewRichEditSelectionChange();
    void PageControl1Change();
    void CheckStatus();
    void CheckKeys();
    void ShowHintText(const QString& hint);
    void IdleHandler();

    bool RefreshLists = false;
    bool TextChanged = false;

    DocumentCommands& documents() const { return *m_documents; }
    MainActions& actions() const { return *m_actions; }
    ToolBarArea* toolBarArea() const { return CoolBar1; }
    StatusPanels* statusPanels() const { return StatusBar; }
    PageControl* pageControl() const { return PageControl1; }
    QTabWidget* sidePanel() const { return PelmarPage; }
    TOptionsForm* optionsForm() const { return OptionsForm; }
    QStringList recentFiles() const { return m_recent; }
    AppServices& services() { return m_services; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildWindow();
    void connectCommands();
    void readEditorDefaults();
    void rebuildReopenMenu();
    void MRUFileList1MRUItemClick(const QString& path);
    bool FormClose();
    void loadRecent();
    void saveRecent();

    AppServices m_services;
    StartInfo m_start;
    QString m_helpFile;
    std::unique_ptr<MainActions> m_actions;
    ToolBarArea* CoolBar1 = nullptr;
    QTabWidget* PelmarPage = nullptr;
    QWidget* ExplorTab = nullptr;
    QWidget* SearchTab = nullptr;
    QWidget* FileSearch = nullptr;
    QWidget* AssTab = nullptr;
    QSplitter* Splitter2 = nullptr;
    PageControl* PageControl1 = nullptr;
    StatusPanels* StatusBar = nullptr;
    DocumentCommands* m_documents = nullptr;
    TOptionsForm* OptionsForm = nullptr;
    TRName* RName = nullptr;
    QStringList m_recent;
    bool m_shown = false;
    bool m_insertToggle = false;
};
