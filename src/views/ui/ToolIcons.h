#pragma once

#include <QIcon>
#include <QString>

/// The pictures of the tool buttons, the document tabs' state icons and the side panel's
/// page tabs, drawn by the program itself.
namespace ToolIcons {

/// Names: "new", "open", "close", "closeall", "save", "saveas", "saveall", "print",
/// "printsetup", "exit", "cut", "copy", "paste", "undo", "selectall", "find", "findagain",
/// "replace", "explorer", "searchlist", "findfiles", "associated", "statusbar", "stacktabs",
/// "options", "unmodified", "modified".
QIcon icon(const QString& name);

} // namespace ToolIcons
