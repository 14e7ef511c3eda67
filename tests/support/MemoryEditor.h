#pragma once

#include "documents/EditorOps.h"

#include <QByteArray>
#include <QVector>

#include <algorithm>

/// Stands in for the document editor in tests: holds the bytes, splits lines at CR LF, LF
/// and lone CR, and keeps a window of `visibleLines` lines starting at the first visible one.
/// A byte is a character, so a CR LF counts as two positions.
class MemoryEditor : public EditorOps {
public:
    explicit MemoryEditor(QByteArray bytes = {}, bool utf8 = false) { setBytes(bytes, utf8); }

    int visibleLines = 30;
    int focusCalls = 0;
    int first = 0;

    void setBytes(const QByteArray& bytes, bool utf8 = false) {
        m_bytes = bytes;
        m_utf8 = utf8;
        m_starts = {0};
        m_ends.clear();
        for (qsizetype i = 0; i < m_bytes.size(); ++i) {
            if (m_bytes[i] == '\r' || m_bytes[i] == '\n') {
                m_ends << i;
                if (m_bytes[i] == '\r' && i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n')
                    ++i;
                m_starts << i + 1;
            }
        }
        m_ends << m_bytes.size();
        m_selStart = m_selLength = 0;
        first = 0;
    }

    int lineCount() const override { return int(m_starts.size()); }
    QString lineText(int line) const override {
        return QString::fromLatin1(m_bytes.mid(m_starts[line], m_ends[line] - m_starts[line]));
    }
    QString text() const override {
        return m_utf8 ? QString::fromUtf8(m_bytes) : QString::fromLatin1(m_bytes);
    }
    qint64 textLength() const override { return m_bytes.size(); }
    qint64 positionsOf(const QString& text) const override {
        return m_utf8 ? text.toUtf8().size() : text.size();
    }

    qint64 selectionStart() const override { return m_selStart; }
    qint64 selectionLength() const override { return m_selLength; }
    void setSelection(qint64 start, qint64 length) override {
        m_selStart = start;
        m_selLength = length;
    }
    QString selectedText() const override {
        return QString::fromLatin1(m_bytes.mid(m_selStart, m_selLength));
    }
    void replaceSelection(const QString&) override {}

    int lineFromPosition(qint64 position) const override {
        if (position < 0)
            position = m_selStart + m_selLength;
        auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
        return int(it - m_starts.begin()) - 1;
    }
    qint64 lineStart(int line) const override { return m_starts[line]; }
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

    qint64 findText(const QString&, qint64, qint64, bool, bool) const override { return -1; }
    bool canUndo() const override { return false; }
    void undo() override {}
    void beginUndoGroup() override {}
    void endUndoGroup() override {}
    void selectAll() override { setSelection(0, m_bytes.size()); }
    void cut() override {}
    void copy() override {}
    void paste() override {}
    bool isModified() const override { return false; }
    void setModified(bool) override {}
    void setRedraw(bool) override {}
    void giveFocus() override { ++focusCalls; }

    QByteArrayView bytes() const override { return m_bytes; }
    bool isUtf8() const override { return m_utf8; }

private:
    QByteArray m_bytes;
    bool m_utf8 = false;
    QVector<qsizetype> m_starts;
    QVector<qsizetype> m_ends;
    qint64 m_selStart = 0;
    qint64 m_selLength = 0;
};
