#pragma once

#include <QRect>

/// Where a find dialog goes so that it does not hide the text it has selected: where it is
/// when it does not cover the selection, else just above the selection, else just below it,
/// kept inside the screen's available area. Rectangles are in screen coordinates; dialog is
/// the dialog's frame.
QRect placeClearOf(const QRect& dialog, const QRect& selection, const QRect& screen);
