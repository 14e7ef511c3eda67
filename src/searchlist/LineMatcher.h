#pragma once

#include <QByteArray>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct SearchItem;

/// Decides whether one trimmed line is a hit for a search item, with the item's patterns
/// encoded as the document is (UTF-8, or Windows-1252 when utf8 is false).
///
/// The patterns are compared against M, the trimmed line upper-cased and without blanks, by
/// walking the line itself: blanks are skipped and letters a to z upper-cased on the way, so no
/// copy of the line is made.
class LineMatcher {
public:
    LineMatcher(const SearchItem& item, bool utf8);

    bool hasPatterns() const { return m_count > 0; }

    /// Whether the line [s, e), trimmed and not empty, is a hit. The bytes up to limit (at or
    /// after e) may be read, though not taken into account.
    bool matches(const char* s, const char* e, const char* limit) const {
        if (!m_anywhere) {
            if (!m_startsPattern[static_cast<unsigned char>(*s)])
                return false;
            for (int k = 0; k < m_count; ++k)
                if (const char* after = matchAt(s, e, m_patterns[k]))
                    return numberTest(after, e);
            return false;
        }

        if (m_count == 0)
            return false;
        // The first pattern in order that occurs anywhere decides, at its first occurrence.
        const char* after[3] = {nullptr, nullptr, nullptr};
        for (const char* q = s; q != e; ++q) {
            q = nextCandidate(q, e, limit);
            if (q == e)
                break;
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

    static unsigned char upper(unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
    }

private:
    /// The first byte in [q, e) that can begin a pattern, or e.
    const char* nextCandidate(const char* q, const char* e, const char* limit) const {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they lie within limit, bits past e masked off.
        while (limit - q >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            __m128i hit = _mm_cmpeq_epi8(v, m_firstBytes[0]);
            for (int j = 1; j < m_firstCount; ++j)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, m_firstBytes[j]));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            if (e - q < 16)
                mask &= (1u << (e - q)) - 1;
            if (mask)
                return q + __builtin_ctz(mask);
            if (e - q <= 16)
                return e;
            q += 16;
        }
#else
        (void)limit;
#endif
        while (q != e && !m_startsPattern[static_cast<unsigned char>(*q)])
            ++q;
        return q;
    }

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
#if defined(__SSE2__)
    /// The bytes m_startsPattern holds (at most two for each pattern), each in every lane.
    __m128i m_firstBytes[6] = {};
    int m_firstCount = 0;
#endif
};
