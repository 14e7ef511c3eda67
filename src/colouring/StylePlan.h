#pragma once

#include <vector>

/// Which lines a lexer styles when the editor asks for the lines from its first unstyled one
/// to the one it is about to show. A line's classes do not depend on the lines before it, so
/// a request far ahead (Ctrl+End in a 100 MB file asks for every line) is met with the lines on
/// the screen and those just before the end asked for, and the mark of what is styled goes
/// back to where it was, so that the lines passed over are asked for when they come into view.
struct StylePlan {
    struct Span {
        long first; ///< the first line, included
        long last;  ///< the last line, included
        bool operator==(const Span&) const = default;
    };
    std::vector<Span> spans; ///< in order, not overlapping
    bool markBack = false;   ///< the mark of what is styled goes back to the first line asked

    /// A request for lines [firstLine, lastLine] while [firstShown, lastShown] are on the
    /// screen.
    static StylePlan forRequest(long firstLine, long lastLine, long firstShown, long lastShown);

    /// A request for more lines than this is not styled in order.
    static constexpr long kMaxLinesInOrder = 2000;
    /// Lines styled before the end asked for when a request is not styled in order.
    static constexpr long kLinesBeforeEnd = 200;
};
