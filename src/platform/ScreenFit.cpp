#include "platform/ScreenFit.h"

#include <algorithm>

namespace {

/// One axis: the client's start and length, the frame before and after it, the room.
struct Span {
    int start;
    int length;
};

Span fitSpan(Span client, int before, int after, int roomStart, int roomLength, bool resizable) {
    const int room = roomLength - before - after;
    if (resizable && client.length > room)
        client.length = std::max(1, room);
    const int lowest = roomStart + before;
    const int highest = roomStart + roomLength - after - client.length;
    // Too long to fit whole: the start (where the title bar and the menus are) stays on.
    client.start = std::max(lowest, std::min(client.start, highest));
    return client;
}

} // namespace

QRect ScreenFit::fit(const QRect& window, const QMargins& frame, const QRect& available,
                     bool resizable) {
    if (available.isEmpty())
        return window;
    const Span x = fitSpan({window.x(), window.width()}, frame.left(), frame.right(), available.x(),
                           available.width(), resizable);
    const Span y = fitSpan({window.y(), window.height()}, frame.top(), frame.bottom(),
                           available.y(), available.height(), resizable);
    return {x.start, y.start, x.length, y.length};
}
