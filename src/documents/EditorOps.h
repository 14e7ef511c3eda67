#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

/// The operations every subsystem uses on a document's editor.
///
/// Positions count characters from 0 over the whole text, each line break counting as two;
/// lines count from 0. The QScintilla adapter implements this; logic such as find and
/// replace or the jump to a line takes it so that it runs without a window.
class EditorOps {
public:
    virtual ~EditorOps() = default;

    virtual int lineCount() const = 0;
    /// The text of a line without its line break.
    virtual QString lineText(int line) const = 0;
    virtual QString text() const = 0;
    virtual qint64 textLength() const = 0;

    virtual qint64 selectionStart() const = 0;
    virtual qint64 selectionLength() const = 0;
    /// Selects length characters from start; a length of 0 places the caret.
    virtual void setSelection(qint64 start, qint64 length) = 0;
    virtual QString selectedText() const = 0;
    virtual void replaceSelection(const QString& text) = 0;

    /// The line holding a position; -1 stands for the caret.
    virtual int lineFromPosition(qint64 position) const = 0;
    virtual qint64 lineStart(int line) const = 0;
    /// Number of characters of the line holding a position, line break excluded.
    virtual qint64 lineLengthAt(qint64 position) const = 0;

    virtual int firstVisibleLine() const = 0;
    virtual void scrollLines(int lines) = 0;
    virtual void scrollToCaret() = 0;

    /// The number of positions text takes, counted as positions are: what a match of it spans.
    virtual qint64 positionsOf(const QString& text) const = 0;
    /// The first match of text within [from, from + length), or -1.
    virtual qint64 findText(const QString& text, qint64 from, qint64 length, bool wholeWord,
                            bool matchCase) const = 0;
    /// The last match of text that starts before end, or -1. The default walks the matches
    /// forward from the start; an editor that can search backwards does so.
    virtual qint64 findTextBefore(const QString& text, qint64 end, bool wholeWord,
                                  bool matchCase) const {
        qint64 last = -1;
        for (qint64 at = findText(text, 0, textLength(), wholeWord, matchCase); at >= 0 && at < end;
             at = findText(text, at + 1, textLength() - at - 1, wholeWord, matchCase))
            last = at;
        return last;
    }

    /// Successive matches, as repeated findText calls to the end of the text give them, each
    /// search beginning where the last match ended.
    struct MatchRun {
        std::vector<qint64> starts;
        /// With whole words: the run ended because the find text itself stands right after the
        /// last match (after from when afterMatch). Whether a whole word begins there depends
        /// on what replaces that match, so the search must go on over the edited text.
        bool joined = false;
    };
    /// Up to limit successive matches from position from on; afterMatch tells that from is the
    /// end of a match. The editor may override this with a faster search by the same rules.
    virtual MatchRun findRun(const QString& text, qint64 from, bool wholeWord, bool matchCase,
                             bool afterMatch, int limit) const;
    /// Replaces the matches beginning at starts (in order, apart, each findLength positions
    /// long) with the text with, as one edit from the first match to the end of the last; the
    /// caret then stands after the last replace text. The editor may override this with a
    /// faster way to the same text.
    virtual void replaceMatches(const std::vector<qint64>& starts, qint64 findLength,
                                const QString& with);

    virtual bool canUndo() const = 0;
    virtual void undo() = 0;
    /// Edits between begin and end undo as one step.
    virtual void beginUndoGroup() = 0;
    virtual void endUndoGroup() = 0;

    virtual void selectAll() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;

    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;

    virtual void setRedraw(bool on) = 0;
    virtual void giveFocus() = 0;

    /// The document's bytes as the buffer holds them, without a copy; valid until the next
    /// change. isUtf8() tells how to read them (otherwise Windows-1252); the real editor holds
    /// UTF-8.
    virtual QByteArrayView bytes() const = 0;
    virtual bool isUtf8() const = 0;
};
