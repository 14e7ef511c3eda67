#pragma once

#include <QIcon>

/// The pictures of the tool buttons, the document tabs' state icons and the side panel's
/// page tabs, drawn by the program itself: one painter for each.
enum class ToolIcon {
    New,
    Open,
    Close,
    CloseAll,
    Save,
    SaveAs,
    SaveAll,
    Print,
    PrintSetup,
    Exit,
    Cut,
    Copy,
    Paste,
    Undo,
    SelectAll,
    Find,
    FindAgain,
    Replace,
    Explorer,
    SearchList,
    FindFiles,
    Associated,
    StatusBar,
    StackTabs,
    Options,
    SendTape,
    ReceiveTape,
    StopTransfer,
    Renumber,
    BlockDelete,
    CommentOut,
    Outline,
    Unmodified,
    Modified,
};

namespace ToolIcons {

QIcon icon(ToolIcon which);

} // namespace ToolIcons
