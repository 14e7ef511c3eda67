#pragma once

#include "views/ui/ToolBarArea.h"
#include "views/ui/ToolIcons.h"

#include <QKeySequence>

#include <vector>

/// Every command of the main window, in the order of the menus and the tool bars.
enum class Command {
    New,
    Open,
    Close,
    CloseAll,
    Save,
    SaveAs,
    SaveAll,
    Print,
    PrinterSetup,
    EncodingUtf8,
    EncodingUtf8WithMark,
    EncodingWindows1252,
    LineEndsCrLf,
    LineEndsLf,
    LineEndsCr,
    Exit,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    SelectAll,
    Find,
    FindAgain,
    FindPrevious,
    Replace,
    GoToLine,
    Compare,
    Renumber,
    RemoveNumbers,
    InsertBlanks,
    RemoveBlanks,
    AddBlockDelete,
    RemoveBlockDelete,
    ToggleBlockDelete,
    CommentOut,
    CommentIn,
    RemoveEmptyLines,
    UpperCase,
    ShowOutline,
    ToolBar,
    PelmarStuff,
    ShowExplorer,
    ShowSearchList,
    ShowFindFiles,
    ShowAssociated,
    Backplot,
    StatusBar,
    StackTabs,
    LineNumbers,
    ColourStatements,
    HighlightCurrentLine,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    NextTab,
    PreviousTab,
    Options,
    Contents,
    Tips,
    ReadMe,
    About,
    Rename,
    Reload,
    TabTop,
    TabBottom,
    Captions,
    SendTape,
    ReceiveTape,
    DripFeed,
    StopTransfer,
    MachineProfiles,
    TransformTape,
    Calculators,
    CalculateOnWord,
    Machines,
};

/// When the controls of a command are enabled.
enum class EnabledWhen {
    Always,
    DocumentOpen,   ///< a document is open
    ActiveModified, ///< the active document has unsaved changes
};

enum class MenuPlace { None, File, Edit, Search, Nc, View, Transfer, Help };
/// The pop-up menus: the editor's, the tab strip's, its "Tabs" submenu and the tool bar area's.
enum class PopupPlace { None, Editor, Tab, Tabs, ToolBarArea };

/// One control of a command: its object name, caption and hint ("tooltip|status line text").
struct CommandControl {
    const char* name = nullptr;
    const char* caption = "";
    const char* hint = "";
};

/// The shortcut: the platform's key for a standard command, else the usual key; and further
/// keys that do the same.
struct CommandKey {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination usual = QKeyCombination(Qt::Key_unknown);
    std::vector<QKeyCombination> also = {};
};

enum CommandFlag : unsigned {
    Checkable = 1,       ///< the item carries a check mark; its buttons flip the item
    CheckedAtStart = 2,  ///< and it is ticked at start
    Exclusive = 4,       ///< one of a group: ticking it clears the others of its pop-up
    EditorHandlesKey = 8 ///< the editor acts on the key itself; the menu only shows it
};

struct CommandTargets;
/// What a command does, given the owners of the commands; checked is the check mark as the user
/// left it, for a command with one.
using CommandHandler = void (*)(const CommandTargets& targets, bool checked);

struct CommandRow {
    Command id;
    CommandHandler run = nullptr;
    EnabledWhen when = EnabledWhen::Always;
    MenuPlace menu = MenuPlace::None;
    CommandControl item; ///< the menu item
    bool separatorBefore = false;
    ToolBarArea::Band band = ToolBarArea::Band::File;
    CommandControl button; ///< the tool button
    ToolIcon icon = ToolIcon::New;
    PopupPlace popup = PopupPlace::None;
    CommandControl popupItem; ///< the item of a pop-up menu
    int popupOrder = 0;       ///< where in its pop-up (lower first; equal keeps table order)
    bool popupSeparatorBefore = false;
    CommandKey key;
    unsigned flags = 0;
};

/// The one table the menus, the tool buttons and the pop-up items are made from.
const std::vector<CommandRow>& commandTable();
