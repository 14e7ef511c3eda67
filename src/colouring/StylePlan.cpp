/*
 * Splits a far request for lines to style into the part on the screen and the last stretch before
 * its end, merging the two when they touch.
 */
#include "colouring/StylePlan.h"

#include <algorithm>

StylePlan StylePlan::forRequest(long firstLine, long lastLine, long firstShown, long lastShown) {
    StylePlan plan;
    if (lastLine - firstLine <= kMaxLinesInOrder) {
        plan.spans.push_back({firstLine, lastLine});
        return plan;
    }
    plan.markBack = true;
    const long nearEnd = std::max(firstLine, lastLine - kLinesBeforeEnd);
    const long shownFrom = std::max(firstLine, firstShown);
    const long shownTo = std::min(lastLine, lastShown);
    if (shownFrom > shownTo) {
        plan.spans.push_back({nearEnd, lastLine}); // none of the lines asked for is shown
    } else if (shownTo < nearEnd - 1) {
        plan.spans.push_back({shownFrom, shownTo});
        plan.spans.push_back({nearEnd, lastLine});
    } else {
        plan.spans.push_back({std::min(shownFrom, nearEnd), lastLine});
    }
    return plan;
}
