#include "documents/EditorOps.h"

namespace {

/// Positions of a text taken from the editor, counted as the editor counts them: a line break
/// ("\r\n", "\n" or "\r") as two, a character outside the Basic Multilingual Plane as one or
/// as two. Which of the two the editor uses shows in the length it gives for the text.
class PositionMap {
public:
    /// False when the text's length in positions does not come out as the editor's length.
    bool build(const QString& text, qint64 editorLength) {
        for (int pairWidth : {2, 1}) {
            m_pairWidth = pairWidth;
            if (positionOf(text.size(), text) == editorLength)
                return true;
        }
        return false;
    }
    /// The string index at which position p (from the text's start) begins, walking on from
    /// the last index asked for.
    qsizetype indexAt(qint64 p, const QString& text) {
        while (m_pos < p && m_index < text.size())
            step(text);
        return m_index;
    }

private:
    qint64 positionOf(qsizetype index, const QString& text) {
        m_index = 0;
        m_pos = 0;
        while (m_index < index)
            step(text);
        const qint64 pos = m_pos;
        m_index = 0;
        m_pos = 0;
        return pos;
    }
    void step(const QString& text) {
        const QChar c = text.at(m_index);
        const bool hasNext = m_index + 1 < text.size();
        if (c == u'\r' && hasNext && text.at(m_index + 1) == u'\n') {
            m_index += 2;
            m_pos += 2;
        } else if (c == u'\r' || c == u'\n') {
            m_index += 1;
            m_pos += 2;
        } else if (c.isHighSurrogate() && hasNext && text.at(m_index + 1).isLowSurrogate()) {
            m_index += 2;
            m_pos += m_pairWidth;
        } else {
            m_index += 1;
            m_pos += 1;
        }
    }

    int m_pairWidth = 2;
    qsizetype m_index = 0;
    qint64 m_pos = 0;
};

} // namespace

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

void EditorOps::replaceMatches(const std::vector<qint64>& starts, qint64 findLength,
                               const QString& with) {
    if (starts.empty())
        return;
    const qint64 start = starts.front();
    const qint64 end = starts.back() + findLength;
    setSelection(start, end - start);
    const QString original = selectedText();
    QString edited;
    PositionMap map;
    if (map.build(original, end - start)) {
        edited.reserve(original.size() + qsizetype(starts.size()) * (with.size() + 1));
        qsizetype from = 0;
        for (qint64 at : starts) {
            edited += QStringView(original).sliced(from, map.indexAt(at - start, original) - from);
            edited += with;
            from = map.indexAt(at - start + findLength, original);
        }
    } else {
        // Positions that could not be matched to the text: each piece between two matches is
        // read on its own.
        qint64 from = start;
        for (qint64 at : starts) {
            setSelection(from, at - from);
            edited += selectedText();
            edited += with;
            from = at + findLength;
        }
    }
    setSelection(start, end - start);
    replaceSelection(edited);
}
