/*
 * Cuts bytes into lines, trims each one and asks the matcher about it; a hit's text is copied
 * upper-cased to the end of the result's buffer and recorded by offset and length. A whole
 * document goes through in one call, or piece by piece, in which case the caller carries the line
 * number on and hands the unscanned tail in again with the bytes that follow it.
 */
#include "searchlist/LineScanner.h"

#include "searchlist/LineMatcher.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

/// The first CR or LF in [p, end), or end.
inline const char* findLineBreak(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    // With SSE2 at most 15 bytes are left here, which a 16-byte load would overrun.
    while (p != end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

inline bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

ScanResult scanLines(QByteArrayView bytes, bool utf8, const SearchItem& item) {
    ScanResult result(utf8);
    const LineMatcher matcher(item, utf8);
    if (!matcher.hasPatterns())
        return result;
    int line = 0;
    scanLinesOfPiece(bytes, true, matcher, line, result);
    return result;
}

qsizetype scanLinesOfPiece(QByteArrayView piece, bool atEnd, const LineMatcher& matcher, int& line,
                           ScanResult& result) {
    if (piece.isEmpty())
        return 0;
    std::string& out = result.buffer();
    const char* const begin = piece.data();
    const char* p = begin;
    const char* const end = p + piece.size();
    for (;;) {
        const char* lineEnd = findLineBreak(p, end);
        // Within a piece, a line whose end is not yet known waits for the next piece.
        if (!atEnd && (lineEnd == end || (*lineEnd == '\r' && lineEnd + 1 == end)))
            return p - begin;
        // Counted only once the line is sure to be scanned now, so a line held back for the next
        // piece is not counted twice.
        ++line;
        const char* s = p;
        const char* e = lineEnd;
        while (s != e && isTrimmed(*s))
            ++s;
        while (e != s && isTrimmed(e[-1]))
            --e;
        if (s != e && matcher.matches(s, e, end)) {
            const std::size_t offset = out.size();
            out.append(s, std::size_t(e - s));
            for (char* c = out.data() + offset; c != out.data() + out.size(); ++c)
                *c = static_cast<char>(LineMatcher::upper(static_cast<unsigned char>(*c)));
            result.addHit(line, qsizetype(offset), e - s);
        }
        if (lineEnd == end)
            return piece.size();
        // CR LF is one line end. After a break at the document's end the next pass counts one
        // more, empty line: "A\n" has two lines.
        p = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n') ? 2 : 1);
    }
}
