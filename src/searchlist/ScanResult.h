#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

/// The spacer after a line number in a result node; it narrows as the number grows.
QString CheckSpaces(int lineNumber);

/// The hits of one scan: for each matching line its number (from 1) and its text trimmed
/// and upper-cased, kept as the document's own bytes in one buffer and decoded on demand.
class ScanResult {
public:
    struct Hit {
        int line = 0;
        qsizetype offset = 0;
        qsizetype length = 0;
    };

    ScanResult() = default;
    explicit ScanResult(bool utf8) : m_utf8(utf8) {}

    int count() const { return int(m_hits.size()); }
    bool isEmpty() const { return m_hits.empty(); }
    int lineNumber(int i) const { return m_hits[std::size_t(i)].line; }
    /// The line's text, trimmed and upper-cased (blanks inside the line kept).
    QString lineText(int i) const;
    /// The text of the result node: line number, spacer, line text.
    QString nodeText(int i) const;
    /// Appends the node's text in UTF-8 and a line feed, without making a string of it.
    void appendNodeUtf8(int i, QByteArray& out) const;

    /// Appends a hit whose text is already at the end of the buffer.
    void addHit(int line, qsizetype offset, qsizetype length) {
        m_hits.push_back(Hit{line, offset, length});
    }
    /// Makes room for about so many more hits with so many more bytes of text.
    void reserve(qsizetype hits, qsizetype textBytes) {
        m_hits.reserve(m_hits.size() + std::size_t(hits));
        m_text.reserve(m_text.size() + std::size_t(textBytes));
    }
    std::string& buffer() { return m_text; }
    const std::string& buffer() const { return m_text; }
    bool isUtf8() const { return m_utf8; }
    /// How the hits' bytes are decoded, for a scan that learns the encoding only at its end.
    void setUtf8(bool utf8) { m_utf8 = utf8; }
    /// Appends, in order, the other result's hits on lines after afterLine.
    void appendHits(const ScanResult& other, int afterLine);

private:
    std::vector<Hit> m_hits;
    std::string m_text;
    bool m_utf8 = false;
};
