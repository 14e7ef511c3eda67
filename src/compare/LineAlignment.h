#pragma once

#include "compare/CompareResult.h"

#include <vector>

/// Where the lines of one side of a compare stand on the other, from its hunks (in order).
class LineAlignment {
public:
    explicit LineAlignment(const std::vector<CompareHunk>* hunks = nullptr) : m_hunks(hunks) {}

    /// The line of the other side that stands beside a line of the first side (fromA) or of
    /// the second: the same line of a common run; in a hunk, the line as far into the other
    /// side's part, or the part's last line (its place when it is empty).
    int counterpart(int line, bool fromA) const;
    /// The hunk a line is part of or, for a line of a common run, the first hunk after it;
    /// the count of hunks when none follows.
    int hunkAtOrAfter(int line, bool fromA) const;

private:
    const std::vector<CompareHunk>* m_hunks;
};
