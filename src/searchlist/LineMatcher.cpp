#include "searchlist/LineMatcher.h"

#include "files/Windows1252.h"
#include "searchlist/SearchItem.h"

LineMatcher::LineMatcher(const SearchItem& item, bool utf8)
    : m_withNumber(item.withNumber), m_anywhere(item.anywhere) {
    for (const QString& p : item.patterns) {
        bool ok = true;
        QByteArray bytes = utf8 ? p.toUtf8() : Windows1252::encode(p, &ok);
        // An empty pattern never matches, nor one the document's encoding cannot hold, nor
        // one with a blank, since M has none.
        if (bytes.isEmpty() || !ok || bytes.contains(' '))
            continue;
        m_patterns[m_count++] = bytes;
        // Indexed by the line's own byte, so the scan upper-cases only at candidates.
        const auto first = static_cast<unsigned char>(bytes[0]);
        m_startsPattern[first] = true;
        if (first >= 'A' && first <= 'Z')
            m_startsPattern[first + ('a' - 'A')] = true;
    }
#if defined(__SSE2__)
    for (int b = 0; b < 256; ++b)
        if (m_startsPattern[std::size_t(b)])
            m_firstBytes[m_firstCount++] = _mm_set1_epi8(static_cast<char>(b));
#endif
}
