#include "compare/HunkCopy.h"

#include "documents/EditorOps.h"

#include <QString>

void HunkCopy::apply(EditorOps& target, const TextLines& targetLines, const TextLines& source,
                     const CompareHunk& hunk, bool toB, const QByteArray& lineEnd) {
    const int t0 = toB ? hunk.bStart : hunk.aStart;
    const int tc = toB ? hunk.bCount : hunk.aCount;
    const int s0 = toB ? hunk.aStart : hunk.bStart;
    const int sc = toB ? hunk.aCount : hunk.bCount;
    const int count = targetLines.count();
    const bool throughEnd = t0 + tc == count;
    const bool openEnd = count > 0 && targetLines.lineEnd(count - 1).isEmpty();

    QByteArray text;
    for (int i = 0; i < sc; ++i)
        text.append(source.line(s0 + i)).append(lineEnd);
    qint64 start = t0 < count ? target.lineStart(t0) : target.textLength();
    const qint64 end = t0 + tc < count ? target.lineStart(t0 + tc) : target.textLength();
    if (throughEnd && openEnd) {
        if (sc > 0 && tc > 0) {
            text.chop(lineEnd.size()); // the new last line stays without a line end
        } else if (sc > 0) {
            text = lineEnd + text.chopped(lineEnd.size()); // appended after the open last line
        } else if (t0 > 0) {
            // The line before the removed ones ends the text, without a line end.
            start = target.lineStart(t0 - 1) + target.lineLengthAt(target.lineStart(t0 - 1));
        }
    }
    target.beginUndoGroup();
    target.setSelection(start, end - start);
    target.replaceSelection(QString::fromUtf8(text));
    target.endUndoGroup();
}
