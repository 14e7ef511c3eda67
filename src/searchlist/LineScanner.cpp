#include "searchlist/LineScanner.h"

#include "searchlist/SearchItem.h"
#include "searchlist/Windows1252.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

class Matcher {
public:
    Matcher(const SearchItem& item, bool utf8) : m_withNumber(item.withNumber), m_anywhere(item.anywhere) {
        for (const QString& p : item.patterns) {
            bool ok = true;
            QByteArray bytes = utf8 ? p.toUtf8() : EncodeWindows1252(p, &ok);
            // A pattern the document's encoding cannot hold can never occur in it.
            if (!ok)
                bytes.clear();
            m_storage.push_back(bytes);
        }
        for (const QByteArray& b : m_storage) {
            if (b.isEmpty())
                continue;
            m_patterns[m_count++] = std::string_view(b.constData(), std::size_t(b.size()));
            m_longest = std::max(m_longest, std::size_t(b.size()));
        }
    }

    bool hasPatterns() const { return m_count > 0; }

    /// Whether the line [begin, end), already trimmed and not empty, is a hit.
    bool matches(const char* begin, const char* end) {
        // At line start only the first longest + 1 characters of M are ever looked at.
        const std::size_t limit = m_anywhere ? std::size_t(end - begin) : m_longest + 1;
        squeeze(begin, end, limit);
        const std::string_view m(m_squeezed.data(), m_squeezedLength);
        for (int k = 0; k < m_count; ++k) {
            const std::string_view p = m_patterns[k];
            std::size_t at;
            if (m_anywhere) {
                at = m.find(p);
                if (at == std::string_view::npos)
                    continue;
            } else {
                if (m.size() < p.size() || std::memcmp(m.data(), p.data(), p.size()) != 0)
                    continue;
                at = 0;
            }
            if (!m_withNumber)
                return true;
            const std::size_t next = at + p.size();
            return next < m.size() && m[next] >= '0' && m[next] <= '9';
        }
        return false;
    }

private:
    static char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c; }

    /// M: the line upper-cased with its blanks removed, at most limit characters of it.
    void squeeze(const char* begin, const char* end, std::size_t limit) {
        if (m_squeezed.size() < limit)
            m_squeezed.resize(std::max(limit, m_squeezed.size() * 2));
        char* out = m_squeezed.data();
        std::size_t n = 0;
        for (const char* p = begin; p != end && n < limit; ++p)
            if (*p != ' ')
                out[n++] = upper(*p);
        m_squeezedLength = n;
    }

    bool m_withNumber;
    bool m_anywhere;
    std::vector<QByteArray> m_storage;
    std::string_view m_patterns[3];
    int m_count = 0;
    std::size_t m_longest = 0;
    std::vector<char> m_squeezed;
    std::size_t m_squeezedLength = 0;
};

bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

QString CheckSpaces(int lineNumber) {
    if (lineNumber < 10)
        return QStringLiteral("       : ");
    if (lineNumber < 100)
        return QStringLiteral("     : ");
    if (lineNumber < 1000)
        return QStringLiteral("   : ");
    return QStringLiteral(" : ");
}

ScanResult ScanLines(QByteArrayView bytes, bool utf8, const SearchItem& item) {
    ScanResult result(utf8);
    Matcher matcher(item, utf8);
    if (!matcher.hasPatterns() || bytes.isEmpty())
        return result;

    QByteArray& out = result.buffer();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The next LF at or after p, end when there is none; looked for again only once passed,
    // so that lone CRs do not make every line search the rest of the buffer.
    const char* nl = nullptr;
    int line = 0;
    for (;;) {
        ++line;
        if (!nl || nl < p) {
            nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!nl)
                nl = end;
        }
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(nl - p)));
        const char* lineEnd = cr ? cr : nl;
        const char* next = nullptr;
        if (cr)
            next = (cr + 1 == nl && nl != end) ? nl + 1 : cr + 1;
        else if (nl != end)
            next = nl + 1;

        const char* s = p;
        const char* e = lineEnd;
        while (s != e && isTrimmed(*s))
            ++s;
        while (e != s && isTrimmed(e[-1]))
            --e;
        if (s != e && matcher.matches(s, e)) {
            const qsizetype offset = out.size();
            out.resize(offset + (e - s));
            char* dst = out.data() + offset;
            for (const char* c = s; c != e; ++c)
                *dst++ = (*c >= 'a' && *c <= 'z') ? char(*c - ('a' - 'A')) : *c;
            result.addHit(line, offset, e - s);
        }
        if (!next)
            break;
        p = next;
    }
    return result;
}
