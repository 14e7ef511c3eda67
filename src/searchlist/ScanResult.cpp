/*
 * Builds the text of result nodes from stored hits and merges one scan's hits into another. A hit
 * is only a line number and a range of the text buffer, so its offset holds for that buffer alone,
 * and the encoding flag matters only when text is asked for.
 */
#include "searchlist/ScanResult.h"

#include "files/Windows1252.h"

#include <charconv>
#include <cstring>

namespace {

const char* spacer(int lineNumber) {
    if (lineNumber < 10)
        return "       : ";
    if (lineNumber < 100)
        return "     : ";
    if (lineNumber < 1000)
        return "   : ";
    return " : ";
}

} // namespace

QString CheckSpaces(int lineNumber) {
    return QString::fromLatin1(spacer(lineNumber));
}

QString ScanResult::lineText(int i) const {
    const Hit& h = m_hits[std::size_t(i)];
    const QByteArrayView bytes(m_text.data() + h.offset, h.length);
    return m_utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
}

QString ScanResult::nodeText(int i) const {
    const int line = lineNumber(i);
    return QString::number(line) + CheckSpaces(line) + lineText(i);
}

void ScanResult::appendNodeUtf8(int i, QByteArray& out) const {
    const Hit& h = m_hits[std::size_t(i)];
    char number[16];
    const auto numberEnd = std::to_chars(number, number + sizeof number, h.line).ptr;
    const qsizetype numberLength = numberEnd - number;
    const char* const space = spacer(h.line);
    const auto spaceLength = qsizetype(std::strlen(space));
    const QByteArrayView bytes(m_text.data() + h.offset, h.length);
    // Characters above ASCII grow in UTF-8, so the final length is not known before decoding.
    if (!m_utf8) {
        out.append(number, numberLength);
        out.append(space, spaceLength);
        out.append(Windows1252::decode(bytes).toUtf8());
        out.append('\n');
        return;
    }
    // One resize and plain copies: this runs for every line a command writes.
    const qsizetype at = out.size();
    out.resize(at + numberLength + spaceLength + h.length + 1);
    char* dst = out.data() + at;
    std::memcpy(dst, number, std::size_t(numberLength));
    dst += numberLength;
    std::memcpy(dst, space, std::size_t(spaceLength));
    dst += spaceLength;
    std::memcpy(dst, bytes.data(), std::size_t(h.length));
    dst[h.length] = '\n';
}

void ScanResult::appendHits(const ScanResult& other, int afterLine) {
    for (const Hit& h : other.m_hits) {
        if (h.line <= afterLine)
            continue;
        // The text lands at a new place, so the other result's offset cannot be kept.
        const auto offset = qsizetype(m_text.size());
        m_text.append(other.m_text, std::size_t(h.offset), std::size_t(h.length));
        m_hits.push_back(Hit{h.line, offset, h.length});
    }
}
