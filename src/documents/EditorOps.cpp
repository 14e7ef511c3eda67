#include "documents/EditorOps.h"

EditorOps::MatchRun EditorOps::findRun(const QString& text, qint64 from, bool wholeWord,
                                       bool matchCase, bool afterMatch, int limit) const {
    MatchRun run;
    if (text.isEmpty())
        return run;
    const qint64 findLength = positionsOf(text);
    qint64 scan = from;
    bool after = afterMatch;
    while (int(run.starts.size()) < limit) {
        if (wholeWord && after && findText(text, scan, findLength, false, matchCase) == scan) {
            run.joined = true;
            break;
        }
        const qint64 length = textLength() - scan;
        if (length <= 0)
            break;
        const qint64 at = findText(text, scan, length, wholeWord, matchCase);
        if (at < 0)
            break;
        run.starts.push_back(at);
        scan = at + findLength;
        after = true;
    }
    return run;
}
