#include "shell/ui/MainActions.h"

#include "documents/StatusTexts.h"
#include "platform/ui/Hint.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

QAction* makeAction(QWidget* owner, const char* name, const QString& caption,
                    const QString& hint = QString(), const QKeySequence& key = QKeySequence()) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        MainActions::setHint(a, hint);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

QMenu* makeMenu(QWidget* owner, const char* name, const QString& title) {
    auto* m = new QMenu(title, owner);
    m->setObjectName(QString::fromLatin1(name));
    m->setToolTipsVisible(false);
    return m;
}

/// The platform's key for a standard command, or the usual one where the platform has none.
QKeySequence standardKey(QKeySequence::StandardKey key, const QKeySequence& usual) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? usual : keys.first();
}

} // namespace

QString MainActions::longHint(const QString& hint) {
    return StatusTexts::longHint(hint);
}

void MainActions::setHint(QAction* action, const QString& hint) {
    ::setHint(action, hint);
}

void MainActions::setHint(QWidget* widget, const QString& hint) {
    ::setHint(widget, hint);
}

MainActions::MainActions(QWidget* owner) {
    fileMenu = makeMenu(owner, "File1", QStringLiteral("&File"));
    mmNew = makeAction(owner, "mmNew", QStringLiteral("&New"),
                       QStringLiteral("New|Create a new file."), QKeySequence::New);
    mmOpen = makeAction(owner, "mmOpen", QStringLiteral("&Open"),
                        QStringLiteral("Open|Open an existing file."), QKeySequence::Open);
    reopenMenu = makeMenu(owner, "Reopen1", QStringLiteral("Reopen"));
    mmClose = makeAction(owner, "mmClose", QStringLiteral("&Close"),
                         QStringLiteral("Close|Close the current file."),
                         standardKey(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)));
    mmCloseAll = makeAction(owner, "mmCloseAll", QStringLiteral("Clos&e All"),
                            QStringLiteral("Close All|Close all open files."));
    mmSave = makeAction(owner, "mmSave", QStringLiteral("&Save"),
                        QStringLiteral("Save|Save the current file."), QKeySequence::Save);
    mmSaveAs = makeAction(owner, "mmSaveAs", QStringLiteral("Save &As"),
                          QStringLiteral("Save As|Save the current file under a new name."));
    mmSaveAll = makeAction(owner, "mmSaveAll", QStringLiteral("Save A&ll"),
                           QStringLiteral("Save All|Save all open files."));
    mmPrint = makeAction(owner, "mmPrint", QStringLiteral("Print"),
                         QStringLiteral("Print current file, uses default margins and no page "
                                        "numbers."),
                         QKeySequence::Print);
    mmPrinterSetup =
        makeAction(owner, "mmPrinterSetup", QStringLiteral("P&rinter Setup"),
                   QStringLiteral("Open Printer Setup to change general printer setup."));
    mmExit =
        makeAction(owner, "mmExit", QStringLiteral("E&xit"), QStringLiteral("Exit Pelmar Editor."));
    fileMenu->addAction(mmNew);
    fileMenu->addAction(mmOpen);
    reopenSeparator = fileMenu->addSeparator();
    fileMenu->addAction(mmClose);
    fileMenu->addAction(mmCloseAll);
    fileMenu->addSeparator();
    fileMenu->addAction(mmSave);
    fileMenu->addAction(mmSaveAs);
    fileMenu->addAction(mmSaveAll);
    fileMenu->addSeparator();
    fileMenu->addAction(mmPrint);
    fileMenu->addAction(mmPrinterSetup);
    fileMenu->addSeparator();
    fileMenu->addAction(mmExit);

    editMenu = makeMenu(owner, "Edit1", QStringLiteral("&Edit"));
    mmCut = makeAction(owner, "mmCut", QStringLiteral("Cut"),
                       QStringLiteral("Cut (Remove) selected text"), QKeySequence::Cut);
    mmCopy = makeAction(owner, "mmCopy", QStringLiteral("Copy"),
                        QStringLiteral("Copy selected text to the clipboard"), QKeySequence::Copy);
    mmPaste = makeAction(owner, "mmPaste", QStringLiteral("Paste"),
                         QStringLiteral("Paste text from the clipboard"), QKeySequence::Paste);
    mmUndo = makeAction(owner, "mmUndo", QStringLiteral("Undo"), QStringLiteral("Undo last."),
                        QKeySequence::Undo);
    mmSelectAll =
        makeAction(owner, "mmSelectAll", QStringLiteral("Select &All"),
                   QStringLiteral("Select All text in the file."), QKeySequence::SelectAll);
    // The editor handles these keys itself; the menu only shows them.
    for (QAction* a : {mmCut, mmCopy, mmPaste, mmUndo, mmSelectAll})
        a->setShortcutContext(Qt::WidgetShortcut);
    editMenu->addActions({mmCut, mmCopy, mmPaste, mmUndo, mmSelectAll});

    searchMenu = makeMenu(owner, "Search1", QStringLiteral("&Search"));
    mmFind = makeAction(owner, "mmFind", QStringLiteral("Find..."),
                        QStringLiteral("Find in current file, Find Again: use the Enter Key or "
                                       "the Find Next button"),
                        QKeySequence::Find);
    mmFindAgain = makeAction(owner, "mmFindAgain", QStringLiteral("next"),
                             QStringLiteral("After the first find, use either the Enter Key or "
                                            "close the Dialog and use F3"),
                             QKeySequence(Qt::Key_F3));
    mmReplace = makeAction(owner, "mmReplace", QStringLiteral("Replace..."),
                           QStringLiteral("Find and Replace in the current file"),
                           standardKey(QKeySequence::Replace, QKeySequence(Qt::CTRL | Qt::Key_H)));
    searchMenu->addActions({mmFind, mmFindAgain, mmReplace});

    viewMenu = makeMenu(owner, "View1", QStringLiteral("&View"));
    ToolBar = makeAction(owner, "ToolBar", QStringLiteral("ToolBar"),
                         QStringLiteral("Show/Hide the toolbar"));
    PelmarStuff = makeAction(owner, "PelmarStuff", QStringLiteral("Pelmar Page"),
                             QStringLiteral("Show/Hide the Search window."));
    mmStatusBar = makeAction(owner, "mmStatusBar", QStringLiteral("Status &Bar"),
                             QStringLiteral("Show/Hide the Status bar."));
    Stacktabs = makeAction(owner, "Stacktabs", QStringLiteral("&Stack Tabs"),
                           QStringLiteral("Show Tabs in a multiline set, rather than single line"));
    for (QAction* a : {ToolBar, PelmarStuff, mmStatusBar, Stacktabs})
        a->setCheckable(true);
    Options1 = makeAction(owner, "Options1", QStringLiteral("Options"),
                          QStringLiteral("Open the Options window for advanced settings."));
    viewMenu->addActions({ToolBar, PelmarStuff, mmStatusBar, Stacktabs});
    viewMenu->addSeparator();
    viewMenu->addAction(Options1);

    helpMenu = makeMenu(owner, "Help1", QStringLiteral("&Help"));
    // F1 is context help: the topic of the control with the focus (see TMainForm).
    Contents1 = makeAction(owner, "Contents1", QStringLiteral("&Contents"));
    Tips =
        makeAction(owner, "Tips", QStringLiteral("Quick help tips."), QStringLiteral("Quick Help"));
    ReadMe1 = makeAction(owner, "ReadMe1", QStringLiteral("Read Me"));
    mmAbout = makeAction(owner, "mmAbout", QStringLiteral("&About"),
                         QStringLiteral("About Pelmar Editor"));
    helpMenu->addActions({Contents1, Tips, ReadMe1});
    helpMenu->addSeparator();
    helpMenu->addAction(mmAbout);

    editorMenu = makeMenu(owner, "EditorMenu", QString());
    pmaCut = makeAction(owner, "pmaCut", QStringLiteral("Cut"));
    pmaCopy = makeAction(owner, "pmaCopy", QStringLiteral("Copy"));
    pmaPaste = makeAction(owner, "pmaPaste", QStringLiteral("Paste"));
    pmaFind = makeAction(owner, "pmaFind", QStringLiteral("Find"));
    pmaReplace = makeAction(owner, "pmaReplace", QStringLiteral("Replace"));
    pmaExit = makeAction(owner, "pmaExit", QStringLiteral("Exit"));
    editorMenu->addActions({pmaCut, pmaCopy, pmaPaste});
    editorMenu->addSeparator();
    editorMenu->addActions({pmaFind, pmaReplace});
    editorMenu->addSeparator();
    editorMenu->addAction(pmaExit);

    tabMenu = makeMenu(owner, "TabMenu", QString());
    pmaClosePage = makeAction(owner, "pmaClosePage", QStringLiteral("Close"));
    tabCloseAll = makeAction(owner, "TabCloseAll", QStringLiteral("Close All"));
    tabNew = makeAction(owner, "TabNew", QStringLiteral("New"));
    tabOpen = makeAction(owner, "TabOpen", QStringLiteral("Open"));
    tabSave = makeAction(owner, "TabSave", QStringLiteral("Save"));
    tabSaveAs = makeAction(owner, "TabSaveAs", QStringLiteral("Save As"));
    tabSaveAll = makeAction(owner, "TabSaveAll", QStringLiteral("Save All"));
    Rename1 = makeAction(owner, "Rename1", QStringLiteral("Rename"));
    Reload1 = makeAction(owner, "Reload1", QStringLiteral("Reload"));
    tabsMenu = makeMenu(owner, "Tabs1", QStringLiteral("Tabs"));
    TabTop = makeAction(owner, "TabTop", QStringLiteral("Top"));
    TabBottom = makeAction(owner, "TabBottom", QStringLiteral("Bottom"));
    TabTop->setCheckable(true);
    TabBottom->setCheckable(true);
    TabTop->setChecked(true);
    auto* group = new QActionGroup(owner);
    group->addAction(TabTop);
    group->addAction(TabBottom);
    tabsMenu->addActions({TabTop, TabBottom});
    tabMenu->addActions({pmaClosePage, tabCloseAll});
    tabMenu->addSeparator();
    tabMenu->addActions({tabNew, tabOpen, tabSave, tabSaveAs, tabSaveAll});
    tabMenu->addSeparator();
    tabMenu->addActions({Rename1, Reload1});
    tabMenu->addMenu(tabsMenu);
}

void MainActions::fillMenuBar(QMenuBar* bar) {
    bar->addMenu(fileMenu);
    bar->addMenu(editMenu);
    bar->addMenu(searchMenu);
    bar->addMenu(viewMenu);
    bar->addMenu(helpMenu);
}
