/*
 * Searches UTF-8 bytes with Horspool's algorithm. The constructor prepares the needle and the
 * shift table, and the const searches only read them. next() takes candidates from find(), which
 * compares bytes through occursAt(), and for a whole-word search has each one judged by wordAt(),
 * or by the caller's check where ASCII alone cannot decide. Offsets are byte offsets, not
 * character positions.
 */
#include "documents/BufferSearch.h"

namespace {

// Bytes from 0x80 up pass unchanged, so folding never damages a multi-byte character.
unsigned char fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

enum class CharClass { Space, NewLine, Word, Punctuation };

CharClass asciiClass(unsigned char c) {
    // Tested before the blanks, because both line break bytes are also below 0x20.
    if (c == '\r' || c == '\n')
        return CharClass::NewLine;
    if (c < 0x20 || c == ' ')
        return CharClass::Space;
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
        return CharClass::Word;
    return CharClass::Punctuation;
}

bool isAscii(unsigned char c) {
    return c < 0x80;
}

} // namespace

BufferSearch::BufferSearch(QByteArrayView needle, bool matchCase, bool wholeWord)
    : m_needle(needle.toByteArray()), m_matchCase(matchCase), m_wholeWord(wholeWord) {
    if (!matchCase)
        for (char& c : m_needle)
            c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    // Horspool's shifts: how far the window may move on, given its last byte.
    const qsizetype m = m_needle.size();
    m_shift.fill(m);
    // The last byte is left out, since it would get shift 0 and the search would stand still. For
    // "abca" the shifts are a 3, b 2, c 1 and 4 for other bytes. Where a byte repeats, its later
    // position wins with the smaller shift.
    for (qsizetype i = 0; i + 1 < m; ++i) {
        const auto c = static_cast<unsigned char>(m_needle[i]);
        m_shift[c] = m - 1 - i;
        // find() looks up shifts by the unfolded buffer byte, so the capital needs the same entry.
        if (!matchCase && c >= 'a' && c <= 'z')
            m_shift[c - 'a' + 'A'] = m - 1 - i;
    }
}

// Needs a non-empty needle, because it reads the needle's last byte at once; next() makes sure of
// that. With "abca" in "xxbcabca" the window starts at 0, moves by 1 on "c", fails at 1, moves by
// 3 on "a" and matches at 4.
qint64 BufferSearch::find(QByteArrayView buffer, qint64 from) const {
    const qsizetype m = m_needle.size();
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data());
    const auto* n = reinterpret_cast<const unsigned char*>(m_needle.constData());
    const unsigned char lastOfNeedle = n[m - 1];
    for (qint64 at = from; at + m <= buffer.size();) {
        const unsigned char c = p[at + m - 1];
        if ((m_matchCase ? c : fold(c)) == lastOfNeedle && occursAt(buffer, at))
            return at;
        at += m_shift[c];
    }
    return -1;
}

bool BufferSearch::occursAt(QByteArrayView buffer, qint64 at) const {
    if (m_needle.isEmpty() || at < 0 || at + m_needle.size() > buffer.size())
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data()) + at;
    const auto* n = reinterpret_cast<const unsigned char*>(m_needle.constData());
    for (qsizetype i = 0; i < m_needle.size(); ++i)
        if ((m_matchCase ? p[i] : fold(p[i])) != n[i])
            return false;
    return true;
}

// Expects a match at this offset, since it reads the first and last matched bytes without a range
// check.
std::optional<bool> BufferSearch::wordAt(QByteArrayView buffer, qint64 at) const {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data());
    const qint64 end = at + m_needle.size();
    const unsigned char first = p[at];
    const unsigned char last = p[end - 1];
    if (!isAscii(first) || !isAscii(last) || (at > 0 && !isAscii(p[at - 1])) ||
        (end < buffer.size() && !isAscii(p[end])))
        return std::nullopt;
    // An edge on a blank or line break never counts, and the start or end of the buffer counts as
    // a boundary. "G1" is a whole word in "G1 X" but not in "G10", where "1" and "0" share a
    // class.
    const auto bounds = [](CharClass inside, std::optional<CharClass> outside) {
        return (inside == CharClass::Word || inside == CharClass::Punctuation) &&
               (!outside || *outside != inside);
    };
    const bool startsWord = bounds(
        asciiClass(first), at > 0 ? std::optional<CharClass>(asciiClass(p[at - 1])) : std::nullopt);
    const bool endsWord =
        bounds(asciiClass(last),
               end < buffer.size() ? std::optional<CharClass>(asciiClass(p[end])) : std::nullopt);
    return startsWord && endsWord;
}

qint64 BufferSearch::next(QByteArrayView buffer, qint64 from, const WordCheck& isWordAt) const {
    if (m_needle.isEmpty() || from < 0)
        return -1;
    // Moves on by one byte rather than the needle's length, so a match overlapping a rejected
    // candidate is still found.
    for (qint64 at = find(buffer, from); at >= 0; at = find(buffer, at + 1)) {
        if (!m_wholeWord)
            return at;
        const std::optional<bool> word = wordAt(buffer, at);
        if (word ? *word : isWordAt(at))
            return at;
        // The next candidate may begin at the next byte: a needle never begins with a
        // continuation byte, so no match is found inside a character.
    }
    return -1;
}
