/*
 * Lets find and replace logic run on a plain string through the EditorOps interface. A test sets
 * the text, passes the object on, and reads back the text, selection, undo steps and counters.
 * Replacing acts on the current selection, so setSelection() or selectAll() comes first.
 * Scrolling, clipboard and focus calls do nothing.
 */
#pragma once

#include "documents/EditorOps.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <stdexcept>

/// An in-memory stand-in for the document's editor: the text is held with "\r\n" line breaks, so
/// positions count a break as two. Whole word means bounded by characters that are not letters,
/// digits or "_". Edits between beginUndoGroup and endUndoGroup undo as one step; a group
/// without edits leaves no step. Records what the search logic asks of it.
class FakeEditor : public EditorOps {
public:
    explicit FakeEditor(const QString& text = {}) : m_text(text) {}

    // What the tests look at.
    QList<qint64> findFroms; ///< the start of every findText call, in order
    int redrawOffCount = 0;
    int redrawOnCount = 0;
    // Returns to 0 once every beginUndoGroup() has had its endUndoGroup(), so a group left open
    // can be seen here.
    int groupDepth = 0;
    int replaceCalls = 0;
    int throwOnReplace = -1;         ///< replaceSelection number (from 0) that throws, or -1
    std::function<void()> onReplace; ///< called before each replacement
    bool redrawOn = true;

    // Drops the undo steps and the selection, but keeps the counters, findFroms and the modified
    // flag.
    void setText(const QString& text) {
        m_text = text;
        m_undo.clear();
        m_start = m_length = 0;
    }
    int undoSteps() const { return int(m_undo.size()); }

    int lineCount() const override { return int(m_text.count(QStringLiteral("\r\n"))) + 1; }
    QString lineText(int line) const override {
        return m_text.split(QStringLiteral("\r\n")).value(line);
    }
    QString text() const override { return m_text; }
    qint64 textLength() const override { return m_text.size(); }
    qint64 positionsOf(const QString& text) const override { return text.size(); }

    qint64 selectionStart() const override { return m_start; }
    qint64 selectionLength() const override { return m_length; }
    // The start is limited first, then the length to what remains: with 10 characters, (8, 5)
    // selects 2 from position 8.
    void setSelection(qint64 start, qint64 length) override {
        m_start = qBound<qint64>(0, start, m_text.size());
        m_length = qBound<qint64>(0, length, m_text.size() - m_start);
    }
    QString selectedText() const override { return m_text.mid(m_start, m_length); }
    void replaceSelection(const QString& text) override {
        if (onReplace)
            onReplace();
        // Throws before the text or the undo steps change, though the call is still counted. With
        // throwOnReplace at 1, the first call passes and the second throws.
        if (replaceCalls++ == throwOnReplace)
            throw std::runtime_error("replace failed");
        // A step holds the whole text from before the change. Within a group only the first
        // replacement stores one, so three replacements undo together.
        if (groupDepth == 0 || !m_groupHasStep) {
            m_undo.append(m_text);
            m_groupHasStep = groupDepth > 0;
        }
        m_text.replace(m_start, m_length, text);
        m_start += text.size();
        m_length = 0;
        m_modified = true;
    }

    // A negative position stands for the selection start. A position between "\r" and "\n" still
    // belongs to the line before the break.
    int lineFromPosition(qint64 position) const override {
        const qint64 p = position < 0 ? m_start : position;
        return int(m_text.left(p).count(QStringLiteral("\r\n")));
    }
    qint64 lineStart(int line) const override {
        qint64 at = 0;
        for (int i = 0; i < line; ++i) {
            at = m_text.indexOf(QStringLiteral("\r\n"), at);
            if (at < 0)
                return -1;
            at += 2;
        }
        return at;
    }
    qint64 lineLengthAt(qint64 position) const override {
        return lineText(lineFromPosition(position)).size();
    }

    int firstVisibleLine() const override { return 0; }
    void scrollLines(int) override {}
    void scrollToCaret() override {}

    qint64 findText(const QString& text, qint64 from, qint64 length, bool wholeWord,
                    bool matchCase) const override {
        // Recorded before the check for empty text, so those calls appear too. The cast is needed
        // because the interface declares this method const.
        const_cast<FakeEditor*>(this)->findFroms.append(from);
        if (text.isEmpty())
            return -1;
        const qint64 end = from + length;
        const auto cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // A match must end within the range. Whole word "cat" in "concat cat" is rejected at 3,
        // after the "n", and found at 7.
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
        m_start = m_length = 0;
    }
    void beginUndoGroup() override {
        // Only the outermost group resets the flag, so nested groups share its single step.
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
    void giveFocus() override {}

    QByteArrayView bytes() const override {
        // The view points into this member, so it holds only until the next call of bytes().
        m_bytes = m_text.toUtf8();
        return m_bytes;
    }
    bool isUtf8() const override { return true; }

private:
    bool isWordChar(qint64 at) const {
        // Both ends of the text count as word boundaries.
        if (at < 0 || at >= m_text.size())
            return false;
        const QChar c = m_text.at(at);
        return c.isLetterOrNumber() || c == u'_';
    }

    QString m_text;
    qint64 m_start = 0;
    qint64 m_length = 0;
    QStringList m_undo;
    bool m_groupHasStep = false;
    bool m_modified = false;
    mutable QByteArray m_bytes;
};
