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

private:
    qsizetype find(char c, qsizetype& cached) const;

    QByteArrayView m_text;
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
    qsizetype m_offset = 0;
    int m_line = 0;
};
