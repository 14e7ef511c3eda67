/*
 * Turns two texts and the hunks between them into one unified diff. format() gathers neighbouring
 * hunks into a block, works out how many context lines fit, writes the block's "@@" header through
 * range() and then its lines through appendLine(). Line indexes are counted from 0 throughout and
 * become line numbers from 1 in range(). The hunks must be in ascending order, since each gap is
 * measured from the end of the hunk before.
 */
#include "compare/UnifiedDiff.h"

#include <algorithm>

// With start 4, a count of 0 gives "4,0", a count of 1 gives "5" and a count of 3 gives "5,3".
QByteArray UnifiedDiff::range(int start, int count) {
    // An empty range names the line before it; a range of one line only its start.
    if (count == 0)
        return QByteArray::number(start) + ",0";
    if (count == 1)
        return QByteArray::number(start + 1);
    return QByteArray::number(start + 1) + ',' + QByteArray::number(count);
}

void UnifiedDiff::appendLine(QByteArray& out, char mark, const TextLines& lines, int i) {
    out.append(mark);
    out.append(lines.line(i));
    const QByteArrayView end = lines.lineEnd(i);
    if (end.isEmpty())
        out.append("\n\\ No newline at end of file\n");
    else if (end.back() == '\n')
        out.append(end);
    else
        out.append('\n'); // a lone CR: the form's lines end in LF
}

QByteArray UnifiedDiff::format(const TextLines& a, const TextLines& b,
                               const std::vector<CompareHunk>& hunks, const QByteArray& headerA,
                               const QByteArray& headerB, int context) {
    QByteArray out;
    if (hunks.empty())
        return out;
    out.append("--- ").append(headerA).append('\n');
    out.append("+++ ").append(headerB).append('\n');
    size_t first = 0;
    while (first < hunks.size()) {
        // The hunks whose common lines between them are at most twice the context.
        size_t last = first;
        // With a context of 3, a gap of 6 common lines joins two hunks and a gap of 7 parts them,
        // so context is not written twice.
        while (last + 1 < hunks.size() &&
               hunks[last + 1].aStart - (hunks[last].aStart + hunks[last].aCount) <= 2 * context)
            ++last;
        const CompareHunk& h0 = hunks[first];
        const CompareHunk& h1 = hunks[last];
        const int before = std::min(
            context,
            h0.aStart - (first == 0 ? 0 : hunks[first - 1].aStart + hunks[first - 1].aCount));
        const int aEnd = h1.aStart + h1.aCount;
        const int bEnd = h1.bStart + h1.bCount;
        const int after = std::min({context, a.count() - aEnd, b.count() - bEnd});
        const int aFrom = h0.aStart - before, bFrom = h0.bStart - before;
        out.append("@@ -")
            .append(range(aFrom, aEnd + after - aFrom))
            .append(" +")
            .append(range(bFrom, bEnd + after - bFrom))
            .append(" @@\n");
        // Common lines are taken from a, even where b's differ in something the compare ignored.
        int i = aFrom;
        for (size_t k = first; k <= last; ++k) {
            const CompareHunk& h = hunks[k];
            for (; i < h.aStart; ++i)
                appendLine(out, ' ', a, i);
            for (int d = 0; d < h.aCount; ++d)
                appendLine(out, '-', a, h.aStart + d);
            for (int d = 0; d < h.bCount; ++d)
                appendLine(out, '+', b, h.bStart + d);
            i = h.aStart + h.aCount;
        }
        for (; i < aEnd + after; ++i)
            appendLine(out, ' ', a, i);
        first = last + 1;
    }
    return out;
}
