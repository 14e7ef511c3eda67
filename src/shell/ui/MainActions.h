#pragma once

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QString;
class QWidget;

/// Every command of the main window: the menu items with their captions, hints and
/// shortcuts, the editor menu and the tab menu. The tool buttons are made from these by the
/// tool bar area.
struct MainActions {
    explicit MainActions(QWidget* owner);
    void fillMenuBar(QMenuBar* bar);

    /// A hint has the form "tooltip|status line text"; the status line shows the long part.
    static void setHint(QAction* action, const QString& hint);
    static void setHint(QWidget* widget, const QString& hint);
    static QString longHint(const QString& hint);

    // File
    QMenu* fileMenu;
    QAction* mmNew;
    QAction* mmOpen;
    QMenu* reopenMenu;
    QAction* reopenSeparator;
    QAction* mmClose;
    QAction* mmCloseAll;
    QAction* mmSave;
    QAction* mmSaveAs;
    QAction* mmSaveAll;
    QAction* mmPrint;
    QAction* mmPrinterSetup;
    QAction* mmExit;
    // Edit
    QMenu* editMenu;
    QAction* mmCut;
    QAction* mmCopy;
    QAction* mmPaste;
    QAction* mmUndo;
    QAction* mmSelectAll;
    // Search
    QMenu* searchMenu;
    QAction* mmFind;
    QAction* mmFindAgain;
    QAction* mmReplace;
    // View
    QMenu* viewMenu;
    QAction* ToolBar;
    QAction* PelmarStuff;
    QAction* mmStatusBar;
    QAction* Stacktabs;
    QAction* Options1;
    // Help
    QMenu* helpMenu;
    QAction* Contents1;
    QAction* Tips;
    QAction* ReadMe1;
    QAction* mmAbout;

    // The editor menu
    QMenu* editorMenu;
    QAction* pmaCut;
    QAction* pmaCopy;
    QAction* pmaPaste;
    QAction* pmaFind;
    QAction* pmaReplace;
    QAction* pmaExit;

    // The tab menu
    QMenu* tabMenu;
    QAction* pmaClosePage;
    QAction* tabCloseAll;
    QAction* tabNew;
    QAction* tabOpen;
    QAction* tabSave;
    QAction* tabSaveAs;
    QAction* tabSaveAll;
    QAction* Rename1;
    QAction* Reload1;
    QMenu* tabsMenu;
    QAction* TabTop;
    QAction* TabBottom;
};
