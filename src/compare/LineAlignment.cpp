/*
 * Maps a line of one text to the line beside it in the other: a binary search finds the nearest
 * hunk, and the distance from that hunk's edge is carried over. This relies on hunks being in
 * order and on common runs having equal length on both sides. The hunk list is only pointed to, so
 * it must outlive its use here.
 */
#include "compare/LineAlignment.h"

#include <algorithm>

int LineAlignment::hunkAtOrAfter(int line, bool fromA) const {
    if (!m_hunks)
        return 0;
    // The first hunk that ends after the line (an empty part ends where it starts).
    const auto it = std::upper_bound(m_hunks->begin(), m_hunks->end(), line,
                                     [fromA](int l, const CompareHunk& h) {
                                         const int start = fromA ? h.aStart : h.bStart;
                                         const int count = fromA ? h.aCount : h.bCount;
                                         return l < start + count;
                                     });
    return int(it - m_hunks->begin());
}

int LineAlignment::counterpart(int line, bool fromA) const {
    if (!m_hunks || m_hunks->empty())
        return line;
    const int k = hunkAtOrAfter(line, fromA);
    if (k < int(m_hunks->size())) {
        const CompareHunk& h = (*m_hunks)[size_t(k)];
        const int start = fromA ? h.aStart : h.bStart;
        const int count = fromA ? h.aCount : h.bCount;
        const int otherStart = fromA ? h.bStart : h.aStart;
        const int otherCount = fromA ? h.bCount : h.aCount;
        // With four lines against two starting at 10, the four map to 10, 11, 11 and 11.
        if (line >= start && line < start + count)
            return otherStart + std::min(line - start, std::max(otherCount - 1, 0));
        // A common line before hunk k: it lies as far before the other side's part.
        return otherStart - (start - line);
    }
    const CompareHunk& last = m_hunks->back();
    const int end = fromA ? last.aStart + last.aCount : last.bStart + last.bCount;
    const int otherEnd = fromA ? last.bStart + last.bCount : last.aStart + last.aCount;
    return otherEnd + (line - end);
}
