#pragma once

#include <QByteArray>

#include <array>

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

    static unsigned char upper(unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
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
