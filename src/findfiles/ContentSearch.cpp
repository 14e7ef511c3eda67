#include "findfiles/ContentSearch.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#define PELMAR_FIND_SSE2 1
#endif

namespace {

inline char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool equalFolded(const char* a, const char* folded, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (foldAscii(a[i]) != folded[i])
            return false;
    return true;
}

/// Reads until n bytes or the end of the file; returns the bytes read, -1 on error.
class FileReader {
public:
    explicit FileReader(const QString& path) {
#ifdef Q_OS_UNIX
        const QByteArray native = QFile::encodeName(path);
        do {
            m_fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
#else
        // QFile opens with read and write sharing on Windows.
        m_file.setFileName(path);
        m_file.open(QIODevice::ReadOnly);
#endif
    }
    ~FileReader() {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool isOpen() const {
#ifdef Q_OS_UNIX
        return m_fd >= 0;
#else
        return m_file.isOpen();
#endif
    }

    qsizetype read(char* into, qsizetype n) {
        qsizetype got = 0;
        while (got < n) {
#ifdef Q_OS_UNIX
            const ssize_t r = ::read(m_fd, into + got, size_t(n - got));
            if (r < 0 && errno == EINTR)
                continue;
#else
            const qint64 r = m_file.read(into + got, n - got);
#endif
            if (r < 0)
                return got > 0 ? got : -1;
            if (r == 0)
                break;
            got += qsizetype(r);
        }
        return got;
    }

private:
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    QFile m_file;
#endif
};

} // namespace

ContentSearch::ContentSearch(const QByteArray& text, bool caseSensitive)
    : m_needle(text), m_caseSensitive(caseSensitive) {
    if (!caseSensitive)
        for (char& c : m_needle)
            c = foldAscii(c);
}

bool ContentSearch::fileContains(const QString& hostPath, qint64 size,
                                 const std::atomic<bool>* attention, const Interrupt& interrupt) {
    const qsizetype L = m_needle.size();
    if (L == 0 || !fits(L) || size < L)
        return false;
    FileReader file(hostPath);
    if (!file.isOpen())
        return false;
    if (m_buffer.empty())
        m_buffer.resize(size_t(WindowSize + Padding));
    char* buf = m_buffer.data();

    // The window scheme, with the overlap kept in the buffer instead of read twice:
    // window k+1 begins with the last L bytes of window k.
    qint64 remaining = size;
    qsizetype carried = 0; // bytes at the front of buf that belong to the current window
    while (remaining > 0) {
        if (attention && attention->load(std::memory_order_relaxed) && interrupt && !interrupt())
            return false;
        const qsizetype w = qsizetype(std::min<qint64>(remaining, WindowSize));
        const qsizetype got = file.read(buf + carried, w - carried);
        if (got < 0)
            return false;
        const qsizetype n = carried + got;
        if (windowContains(buf, n))
            return true;
        if (n < w) // the file is shorter now than its listing said
            return false;
        remaining = (w == remaining) ? 0 : remaining - w + L;
        if (remaining > 0) {
            std::memmove(buf, buf + w - L, size_t(L));
            carried = L;
        }
    }
    return false;
}

bool ContentSearch::windowContains(const char* data, qsizetype n) const {
    const qsizetype L = m_needle.size();
    if (L == 0 || n < L)
        return false;
#ifdef PELMAR_FIND_SSE2
    const char* needle = m_needle.constData();
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[L - 1]);
    const __m128i bias = _mm_set1_epi8(char(128 - 'A'));
    const __m128i limit = _mm_set1_epi8(char(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const bool fold = !m_caseSensitive;
    auto load = [&](const char* p) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (fold) {
            // Bytes A..Z map to -128..-103 after the bias, the only ones below the limit.
            const __m128i upper = _mm_cmplt_epi8(_mm_add_epi8(v, bias), limit);
            v = _mm_or_si128(v, _mm_and_si128(upper, caseBit));
        }
        return v;
    };
    const qsizetype lastStart = n - L; // candidate starts 0..lastStart
    for (qsizetype i = 0; i <= lastStart; i += 16) {
        const __m128i eq = _mm_and_si128(_mm_cmpeq_epi8(first, load(data + i)),
                                         _mm_cmpeq_epi8(last, load(data + i + L - 1)));
        unsigned mask = unsigned(_mm_movemask_epi8(eq));
        if (lastStart - i < 15)
            mask &= (1u << (lastStart - i + 1)) - 1;
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            const bool same = fold ? equalFolded(data + at + 1, needle + 1, L - 2 > 0 ? L - 2 : 0)
                                   : std::memcmp(data + at + 1, needle + 1,
                                                 size_t(L - 2 > 0 ? L - 2 : 0)) == 0;
            if (same)
                return true;
            mask &= mask - 1;
        }
    }
    return false;
#else
    return windowContainsPortable(data, n);
#endif
}

bool ContentSearch::windowContainsPortable(const char* data, qsizetype n) const {
    const qsizetype L = m_needle.size();
    const char* needle = m_needle.constData();
    const char* end = data + n - L + 1;
    if (m_caseSensitive) {
        for (const char* p = data; p < end;) {
            p = static_cast<const char*>(std::memchr(p, needle[0], size_t(end - p)));
            if (!p)
                return false;
            if (std::memcmp(p, needle, size_t(L)) == 0)
                return true;
            ++p;
        }
        return false;
    }
    for (const char* p = data; p < end; ++p)
        if (foldAscii(*p) == needle[0] && equalFolded(p, needle, L))
            return true;
    return false;
}
