#include "searchlist/LineScanner.h"

#include "documents/Windows1252.h"
#include "searchlist/SearchItem.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline unsigned char upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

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
    while (p != end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

/// Compares the patterns against M, the trimmed line upper-cased and without blanks, by
/// walking the line itself: blanks are skipped and letters upper-cased on the way, so no
/// copy of the line is made.
class Matcher {
public:
    Matcher(const SearchItem& item, bool utf8)
        : m_withNumber(item.withNumber), m_anywhere(item.anywhere) {
        for (const QString& p : item.patterns) {
            bool ok = true;
            QByteArray bytes = utf8 ? p.toUtf8() : Windows1252::encode(p, &ok);
            // An empty pattern never matches, nor one the document's encoding cannot hold,
            // nor one with a blank, since M has none.
            if (bytes.isEmpty() || !ok || bytes.contains(' '))
                continue;
            m_patterns[m_count++] = bytes;
            // Indexed by the line's own byte, so the scan upper-cases only at candidates.
            const auto first = static_cast<unsigned char>(bytes[0]);
            m_startsPattern[first] = true;
            if (first >= 'A' && first <= 'Z')
                m_startsPattern[first + ('a' - 'A')] = true;
        }
    }

    bool hasPatterns() const { return m_count > 0; }

    /// Whether the line [s, e), trimmed and not empty, is a hit.
    bool matches(const char* s, const char* e) const {
        if (!m_anywhere) {
            if (!m_startsPattern[static_cast<unsigned char>(*s)])
                return false;
            for (int k = 0; k < m_count; ++k)
                if (const char* after = matchAt(s, e, m_patterns[k]))
                    return numberTest(after, e);
            return false;
        }

        // The first pattern in order that occurs anywhere decides, at its first occurrence.
        const char* after[3] = {nullptr, nullptr, nullptr};
        for (const char* q = s; q != e; ++q) {
            if (!m_startsPattern[static_cast<unsigned char>(*q)])
                continue;
            const unsigned char c = upper(static_cast<unsigned char>(*q));
            for (int k = 0; k < m_count; ++k) {
                if (after[k] || static_cast<unsigned char>(m_patterns[k][0]) != c)
                    continue;
                after[k] = matchAt(q, e, m_patterns[k]);
            }
            if (after[0])
                break;
        }
        for (int k = 0; k < m_count; ++k)
            if (after[k])
                return numberTest(after[k], e);
        return false;
    }

private:
    /// Where M continues after the pattern when M holds it at q (a non-blank), else nullptr.
    static const char* matchAt(const char* q, const char* e, const QByteArray& pattern) {
        const char* p = pattern.constData();
        const char* const pend = p + pattern.size();
        for (;;) {
            if (q == e || upper(static_cast<unsigned char>(*q)) != static_cast<unsigned char>(*p))
                return nullptr;
            ++q;
            if (++p == pend)
                return q;
            while (q != e && *q == ' ')
                ++q;
        }
    }

    bool numberTest(const char* after, const char* e) const {
        if (!m_withNumber)
            return true;
        while (after != e && *after == ' ')
            ++after;
        return after != e && *after >= '0' && *after <= '9';
    }

    bool m_withNumber;
    bool m_anywhere;
    std::array<QByteArray, 3> m_patterns;
    int m_count = 0;
    std::array<bool, 256> m_startsPattern{};
};

inline bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

ScanResult ScanLines(QByteArrayView bytes, bool utf8, const SearchItem& item) {
    ScanResult result(utf8);
    const Matcher matcher(item, utf8);
    if (!matcher.hasPatterns() || bytes.isEmpty())
        return result;

    std::string& out = result.buffer();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    int line = 0;
    for (;;) {
        ++line;
        const char* lineEnd = findLineBreak(p, end);
        const char* s = p;
        const char* e = lineEnd;
        while (s != e && isTrimmed(*s))
            ++s;
        while (e != s && isTrimmed(e[-1]))
            --e;
        if (s != e && matcher.matches(s, e)) {
            const std::size_t offset = out.size();
            out.resize(offset + std::size_t(e - s));
            char* dst = out.data() + offset;
            for (const char* c = s; c != e; ++c)
                *dst++ = static_cast<char>(upper(static_cast<unsigned char>(*c)));
            result.addHit(line, qsizetype(offset), e - s);
        }
        if (lineEnd == end)
            break;
        p = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n') ? 2 : 1);
    }
    return result;
}
