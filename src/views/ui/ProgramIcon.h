#pragma once

#include <QIcon>

/// The program's own icon (resources/icons/pelmar-editor.svg), rendered at the build into the
/// sizes the desktop uses: the window icon, the about box's picture.
namespace ProgramIcon {

QIcon icon();

} // namespace ProgramIcon
