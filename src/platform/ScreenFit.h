#pragma once

#include <QMargins>
#include <QRect>

/// Where a window goes so that the whole of it, its frame included, lies on the screen.
namespace ScreenFit {

/// The client rectangle window (its frame adds frame) brought inside available: a window
/// wider or taller than the room is narrowed or lowered to it when it can be resized, then
/// moved the least that puts it inside. A window that cannot be resized and does not fit
/// keeps its size with its top left corner (title bar, menus) on the screen. A window that
/// already fits is returned as it is; so is any window when available is empty.
QRect fit(const QRect& window, const QMargins& frame, const QRect& available, bool resizable);

} // namespace ScreenFit
