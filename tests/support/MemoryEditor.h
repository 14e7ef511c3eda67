/*
 * Works as an in-memory text editor whose whole document is one string. setText, replaceSelection
 * and undo change that string, and each then calls splitLines to rebuild the line tables that the
 * line, scroll and caret methods read. Positions are indexes into the string in UTF-16 units, also
 * for UTF-8 documents, where bytes() encodes only on request. Undo keeps full copies of earlier
 * texts, so a test can count steps with undoSteps().
 */
#pragma once

#include "documents/EditorOps.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <functional>
#include <stdexcept>

/// Stands in for the document editor in tests. Holds the text as characters (from bytes read
/// as Latin-1, or as UTF-8 when told), splits lines at CR LF, LF and lone CR, and counts a CR LF
/// as two positions. Keeps a window of `visibleLines` lines from the first visible one. Finds
/// text (whole word: bounded by characters that are not letters, digits or "_"), replaces the
/// selection and undoes: edits between beginUndoGroup and endUndoGroup undo as one step, a group
/// without edits leaves none. Records what the code under test asks of it.
class MemoryEditor : public EditorOps {
public:
    // Even an empty text passes through splitLines, which gives it one line; lineFromPosition
    // needs that first entry.
    MemoryEditor() { setText({}); }
    explicit MemoryEditor(const QByteArray& bytes, bool utf8 = false) { setBytes(bytes, utf8); }
    explicit MemoryEditor(const char* bytes) { setBytes(QByteArray(bytes)); }
    explicit MemoryEditor(const QString& text) { setText(text); }

    // What the tests set and look at.
    int visibleLines = 30;
    int first = 0; ///< the first visible line
    int focusCalls = 0;
    QList<qint64> findFroms; ///< the start of every findText call, in order
    int redrawOffCount = 0;
    int redrawOnCount = 0;
    bool redrawOn = true;
    int groupDepth = 0;
    int replaceCalls = 0;
    int throwOnReplace = -1;         ///< replaceSelection number (from 0) that throws, or -1
    std::function<void()> onReplace; ///< called before each replacement

    void setBytes(const QByteArray& bytes, bool utf8 = false) {
        m_utf8 = utf8;
        setText(utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
    }
    void setText(const QString& text) {
        m_text = text;
        m_undo.clear();
        m_selStart = m_selLength = 0;
        first = 0;
        splitLines();
    }
    int undoSteps() const { return int(m_undo.size()); }

    int lineCount() const override { return int(m_starts.size()); }
    QString lineText(int line) const override {
        if (line < 0 || line >= lineCount())
            return {};
        return m_text.mid(m_starts[line], m_ends[line] - m_starts[line]);
    }
    QString text() const override { return m_text; }
    qint64 textLength() const override { return m_text.size(); }
    qint64 positionsOf(const QString& text) const override { return text.size(); }

    qint64 selectionStart() const override { return m_selStart; }
    qint64 selectionLength() const override { return m_selLength; }
    void setSelection(qint64 start, qint64 length) override {
        m_selStart = qBound<qint64>(0, start, m_text.size());
        // The length is limited by the start already clamped above: in a text of 10, start 8 and
        // length 5 become 8 and 2.
        m_selLength = qBound<qint64>(0, length, m_text.size() - m_selStart);
    }
    QString selectedText() const override { return m_text.mid(m_selStart, m_selLength); }
    void replaceSelection(const QString& text) override {
        if (onReplace)
            onReplace();
        // The count rises even on the call that throws. With throwOnReplace = 2 the third call
        // throws, before the text or the undo list is touched.
        if (replaceCalls++ == throwOnReplace)
            throw std::runtime_error("replace failed");
        // The text before the change is kept for each edit outside a group, but only for the first
        // edit inside one. Three replacements in a group thus add one undo step.
        if (groupDepth == 0 || !m_groupHasStep) {
            m_undo.append(m_text);
            m_groupHasStep = groupDepth > 0;
        }
        m_text.replace(m_selStart, m_selLength, text);
        m_selStart += text.size();
        m_selLength = 0;
        m_modified = true;
        splitLines();
    }

    int lineFromPosition(qint64 position) const override {
        if (position < 0)
            position = m_selStart + m_selLength;
        auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
        return int(it - m_starts.begin()) - 1;
    }
    qint64 lineStart(int line) const override {
        return line >= 0 && line < lineCount() ? m_starts[line] : -1;
    }
    qint64 lineLengthAt(qint64 position) const override {
        const int line = lineFromPosition(position);
        return m_ends[line] - m_starts[line];
    }

    int firstVisibleLine() const override { return first; }
    void scrollLines(int lines) override {
        first = std::clamp(first + lines, 0, std::max(0, lineCount() - 1));
    }
    void scrollToCaret() override {
        const int caret = lineFromPosition(-1);
        if (caret < first)
            first = caret;
        else if (caret >= first + visibleLines)
            first = caret - visibleLines + 1;
    }

    qint64 findText(const QString& text, qint64 from, qint64 length, bool wholeWord,
                    bool matchCase) const override {
        const_cast<MemoryEditor*>(this)->findFroms.append(from);
        if (text.isEmpty())
            return -1;
        const qint64 end = from + length;
        const auto cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // A match must end within the range: searching "abc" in "abcabc" from 1 with length 4
        // meets it at 3, but 3 + 3 passes the end at 5, so the result is -1.
        for (qint64 at = m_text.indexOf(text, from, cs); at >= 0 && at + text.size() <= end;
             at = m_text.indexOf(text, at + 1, cs)) {
            if (!wholeWord || (!isWordChar(at - 1) && !isWordChar(at + text.size())))
                return at;
        }
        return -1;
    }

    bool canUndo() const override { return !m_undo.isEmpty(); }
    void undo() override {
        if (m_undo.isEmpty())
            return;
        m_text = m_undo.takeLast();
        m_selStart = m_selLength = 0;
        splitLines();
    }
    void beginUndoGroup() override {
        // Only the outermost group clears the flag, so edits in a nested group join the step of
        // the outer one.
        if (groupDepth++ == 0)
            m_groupHasStep = false;
    }
    void endUndoGroup() override { --groupDepth; }

    void selectAll() override { setSelection(0, m_text.size()); }
    void cut() override {}
    void copy() override {}
    void paste() override {}

    bool isModified() const override { return m_modified; }
    void setModified(bool modified) override { m_modified = modified; }

    void setRedraw(bool on) override {
        redrawOn = on;
        ++(on ? redrawOnCount : redrawOffCount);
    }
    void giveFocus() override { ++focusCalls; }

    QByteArrayView bytes() const override {
        // The returned view points into m_bytes, so it holds only until the next call of bytes()
        // or the end of the editor.
        m_bytes = m_utf8 ? m_text.toUtf8() : m_text.toLatin1();
        return m_bytes;
    }
    bool isUtf8() const override { return m_utf8; }

private:
    // Keeps one start and one end per line, the end lying before the line break. "A\r\nB" gives
    // starts 0, 3 and ends 1, 4; a trailing break adds an empty last line.
    void splitLines() {
        m_starts = {0};
        m_ends.clear();
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (m_text[i] == u'\r' || m_text[i] == u'\n') {
                m_ends << i;
                if (m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n')
                    ++i;
                m_starts << i + 1;
            }
        }
        m_ends << m_text.size();
    }
    bool isWordChar(qint64 at) const {
        if (at < 0 || at >= m_text.size())
            return false;
        const QChar c = m_text.at(at);
        return c.isLetterOrNumber() || c == u'_';
    }

    QString m_text;
    bool m_utf8 = false;
    QVector<qsizetype> m_starts;
    QVector<qsizetype> m_ends;
    qint64 m_selStart = 0;
    qint64 m_selLength = 0;
    QStringList m_undo;
    bool m_groupHasStep = false;
    bool m_modified = false;
    mutable QByteArray m_bytes;
};
