/*
 * Moves a dialog only up or down to uncover a selection, then shifts it sideways into the screen.
 */
#include "findreplace/DialogPlacement.h"

#include <algorithm>

QRect placeClearOf(const QRect& dialog, const QRect& selection, const QRect& screen) {
    if (!dialog.intersects(selection) || selection.isEmpty())
        return dialog;
    constexpr int gap = 8;
    QRect placed = dialog;
    // With the selection's top at 100 and a dialog 80 high, above is 12: the dialog fills rows 12
    // to 91 and leaves 8 free.
    const int above = selection.top() - gap - dialog.height();
    // QRect::bottom() is the last row inside, hence the + 1.
    const int below = selection.bottom() + 1 + gap;
    if (above >= screen.top())
        placed.moveTop(above);
    else if (below + dialog.height() <= screen.bottom() + 1)
        placed.moveTop(below);
    else
        // No room above or below: the side with more room, as far away as the screen allows.
        placed.moveTop(selection.top() - screen.top() > screen.bottom() - selection.bottom()
                           ? screen.top()
                           : screen.bottom() + 1 - dialog.height());
    placed.moveLeft(std::clamp(placed.left(), screen.left(),
                               std::max(screen.left(), screen.right() + 1 - placed.width())));
    return placed;
}
