#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

/// The lines of a text as the editor counts them: CR LF, LF and a lone CR each end a line; a
/// text that ends with a line end has no further empty line, an empty text has none. Keeps the
/// text (shared, not copied) and where each line starts.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(QByteArray text);

    int count() const { return int(m_starts.size()) - 1; }
    /// The line's text without its line end.
    QByteArrayView line(int i) const {
        return QByteArrayView(m_text.constData() + m_starts[i], contentLength(i));
    }
    /// The line's end as it stands: "\r\n", "\n", "\r" or nothing (the last line only).
    QByteArrayView lineEnd(int i) const {
        return QByteArrayView(m_text.constData() + m_starts[i] + contentLength(i),
                              m_starts[i + 1] - m_starts[i] - contentLength(i));
    }
    /// The line with its line end.
    QByteArrayView wholeLine(int i) const {
        return QByteArrayView(m_text.constData() + m_starts[i], m_starts[i + 1] - m_starts[i]);
    }
    qint64 startOf(int i) const { return m_starts[i]; }
    const QByteArray& text() const { return m_text; }

private:
    qint64 contentLength(int i) const { return m_starts[i + 1] - m_starts[i] - m_endLengths[i]; }

    QByteArray m_text;
    std::vector<qint64> m_starts{0}; ///< count() + 1 entries: the last is the text's end
    std::vector<unsigned char> m_endLengths;
};
