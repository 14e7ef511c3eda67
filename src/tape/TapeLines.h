#pragma once

#include <QByteArrayView>

/// Walks the lines of a tape's bytes as the editor counts them: a line ends at LF, CR LF or
/// CR (so LF CR CR ends one line and two empty ones).
class TapeLines {
public:
    explicit TapeLines(QByteArrayView text) : m_text(text) {}

    /// Puts the walk at a line's first byte and that line's number.
    void seek(qsizetype offset, int line) {
        m_offset = offset;
        m_line = line;
        m_nextLf = m_nextCr = -1;
    }
    bool atEnd() const { return m_offset >= m_text.size(); }
    qsizetype offset() const { return m_offset; }
    /// The number (from 0) of the line next() gives next.
    int lineNumber() const { return m_line; }

    /// The next line without its line end; false at the end of the text.
    bool next(QByteArrayView& line);

    /// A line with where it stands, for the functions that edit lines.
    struct Line {
        qsizetype start = 0;  ///< the line's first byte
        qsizetype length = 0; ///< without its line end
        int endLength = 0;    ///< 0 (the last line), 1 or 2
        QByteArrayView text;  ///< the line without its line end
    };
    bool next(Line& line) {
        line.start = m_offset;
        if (!next(line.text))
            return false;
        line.length = line.text.size();
        line.endLength = int(m_offset - line.start - line.length);
        return true;
    }

    /// The lines a function works on, from 0, both included; last -1 runs to the end.
    struct Range {
        int first = 0;
        int last = -1;
        bool contains(int line) const { return line >= first && (last < 0 || line <= last); }
        bool beyond(int line) const { return last >= 0 && line > last; }
    };

private:
    qsizetype find(char c, qsizetype& cached) const;

    QByteArrayView m_text;
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
    qsizetype m_offset = 0;
    int m_line = 0;
};
