/*
 * Searches files for a text given as one or more byte strings, ignoring the case of ASCII letters
 * on request. The constructor prepares the needles and settles the scanner; fileContains and
 * fileContainsAt turn away files too small to match and hand the others to readerContains. It
 * reads window after window into m_buffer, each overlapping the last by the longest needle, and
 * windowContains tries the needles through scanOne. The buffer is kept from call to call, so one
 * object must not search on two threads at once.
 */
#include "findfiles/ContentSearch.h"

#include "files/Windows1252.h"
#include "platform/NativeName.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PELMAR_FIND_SSE2 1
#endif

namespace {

// Leaves bytes from 0x80 up alone, so accented letters match only in the same case.
inline char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool equalFolded(const char* a, const char* folded, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (foldAscii(a[i]) != folded[i])
            return false;
    return true;
}

#ifdef PELMAR_FIND_SSE2
// The candidates of a window are the positions whose first and last bytes equal those of the
// text (either case of a letter unless case is heeded); only they are compared in full.
// Loads run up to 31 bytes past the last candidate, within the buffer's padding.

inline char otherCase(char c) {
    // Needles are lower case when folding, so only that direction is needed.
    if (c >= 'a' && c <= 'z')
        return char(c - ('a' - 'A'));
    return c;
}

// The mask has already matched the first and last bytes, which leaves the L - 2 between them, and
// none for L up to 2.
template <bool Fold> bool verify(const char* at, const char* needle, qsizetype L) {
    if (L <= 2)
        return true;
    return Fold ? equalFolded(at + 1, needle + 1, L - 2)
                : std::memcmp(at + 1, needle + 1, size_t(L - 2)) == 0;
}

template <bool Fold> bool scanSse2(const char* data, qsizetype n, const char* needle, qsizetype L) {
    const __m128i f1 = _mm_set1_epi8(needle[0]);
    const __m128i f2 = _mm_set1_epi8(Fold ? otherCase(needle[0]) : needle[0]);
    const __m128i l1 = _mm_set1_epi8(needle[L - 1]);
    const __m128i l2 = _mm_set1_epi8(Fold ? otherCase(needle[L - 1]) : needle[L - 1]);
    const qsizetype lastStart = n - L;
    for (qsizetype i = 0; i <= lastStart; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Shifted by L - 1, so that bit k of both comparisons speaks of a match starting at i + k.
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + L - 1));
        __m128i ea = _mm_cmpeq_epi8(a, f1);
        __m128i eb = _mm_cmpeq_epi8(b, l1);
        if (Fold) {
            ea = _mm_or_si128(ea, _mm_cmpeq_epi8(a, f2));
            eb = _mm_or_si128(eb, _mm_cmpeq_epi8(b, l2));
        }
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(ea, eb)));
        // Starts past lastStart would compare bytes beyond the window. With lastStart - i at 4,
        // the mask 0x1F keeps the starts 0 to 4.
        if (lastStart - i < 15)
            mask &= (1u << (lastStart - i + 1)) - 1;
        for (; mask; mask &= mask - 1)
            if (verify<Fold>(data + i + __builtin_ctz(mask), needle, L))
                return true;
    }
    return false;
}

// AVX2 is enabled by the attribute for this function alone, so it must run only where the
// processor has it; the constructor turns Widest into Narrow elsewhere.
template <bool Fold>
__attribute__((target("avx2"))) bool scanAvx2(const char* data, qsizetype n, const char* needle,
                                              qsizetype L) {
    const __m256i f1 = _mm256_set1_epi8(needle[0]);
    const __m256i f2 = _mm256_set1_epi8(Fold ? otherCase(needle[0]) : needle[0]);
    const __m256i l1 = _mm256_set1_epi8(needle[L - 1]);
    const __m256i l2 = _mm256_set1_epi8(Fold ? otherCase(needle[L - 1]) : needle[L - 1]);
    const qsizetype lastStart = n - L;
    for (qsizetype i = 0; i <= lastStart; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + L - 1));
        __m256i ea = _mm256_cmpeq_epi8(a, f1);
        __m256i eb = _mm256_cmpeq_epi8(b, l1);
        if (Fold) {
            ea = _mm256_or_si256(ea, _mm256_cmpeq_epi8(a, f2));
            eb = _mm256_or_si256(eb, _mm256_cmpeq_epi8(b, l2));
        }
        quint32 mask = quint32(_mm256_movemask_epi8(_mm256_and_si256(ea, eb)));
        // At 31 or more all 32 bits count, and the shift would reach the width of the type, which
        // is undefined.
        if (lastStart - i < 31)
            mask &= (quint32(1) << (lastStart - i + 1)) - 1;
        for (; mask; mask &= mask - 1)
            if (verify<Fold>(data + i + __builtin_ctz(mask), needle, L))
                return true;
    }
    return false;
}
#endif

/// Reads until n bytes or the end of the file; returns the bytes read, -1 on error.
class FileReader {
public:
#ifdef Q_OS_UNIX
    FileReader(int dirFd, const char* name) {
        do {
            // Without O_NONBLOCK, opening a FIFO would wait for a writer. The type is not checked
            // here; fileContainsAt does that with its own fstat.
            m_fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
    }
#endif
    explicit FileReader(const QString& path) {
#ifdef Q_OS_UNIX
        const QByteArray native = NativeName::encode(path);
        do {
            m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
        struct stat st;
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);
            // Keeps the destructor from closing the descriptor a second time.
            m_fd = -1;
        }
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
#ifdef Q_OS_UNIX
    int fd() const {
        return m_fd;
    }
#endif

    /// The first read asks for at most bytes (0: no limit).
    void limitFirstRead(qsizetype bytes) {
        m_firstLimit = bytes;
    }

    qsizetype read(char* into, qsizetype n) {
        qsizetype got = 0;
        while (got < n) {
            qsizetype ask = n - got;
            // Caps one request, not the total: for n of 65536 and a limit of 4096 the first call
            // asks for 4096 bytes and the next for up to the remaining 61440.
            if (m_firstLimit > 0) {
                ask = std::min(ask, m_firstLimit);
                m_firstLimit = 0;
            }
#ifdef Q_OS_UNIX
            const ssize_t r = ::read(m_fd, into + got, size_t(ask));
            if (r < 0 && errno == EINTR)
                continue;
#else
            const qint64 r = m_file.read(into + got, ask);
#endif
            // Bytes read before an error are still returned; readerContains scans them, then stops
            // because the window came up short.
            if (r < 0)
                return got > 0 ? got : -1;
            if (r == 0)
                break;
            got += qsizetype(r);
        }
        return got;
    }

private:
    qsizetype m_firstLimit = 0;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    QFile m_file;
#endif
};

} // namespace

ContentSearch::ContentSearch(const QByteArray& text, bool caseSensitive, Scan scan)
    : ContentSearch(QList<QByteArray>{text}, caseSensitive, scan) {}

ContentSearch::ContentSearch(const QList<QByteArray>& forms, bool caseSensitive, Scan scan)
    : m_caseSensitive(caseSensitive), m_scan(scan) {
#ifdef PELMAR_FIND_SSE2
    if (m_scan == Scan::Widest && !__builtin_cpu_supports("avx2"))
        m_scan = Scan::Narrow;
#else
    m_scan = Scan::Bytes;
#endif
    for (QByteArray needle : forms) {
        if (!caseSensitive)
            for (char& c : needle)
                c = foldAscii(c);
        // Compared after folding, so "AB" and "ab" leave one needle when case is ignored.
        if (needle.isEmpty() || m_needles.contains(needle))
            continue;
        m_needles.append(needle);
        // The first needle sets the minimum outright, so the field's initial value does not take
        // part. The minimum rules out small files; the maximum sets the overlap of windows.
        m_minLength = m_needles.size() == 1 ? needle.size() : std::min(m_minLength, needle.size());
        m_maxLength = std::max(m_maxLength, needle.size());
    }
}

QList<QByteArray> ContentSearch::formsOf(const QString& text) {
    QList<QByteArray> forms{text.toUtf8()};
    bool lossless = false;
    const QByteArray ansi = Windows1252::encode(text, &lossless);
    // For "é" the forms are C3 A9 and E9; for plain ASCII both are the same and one is kept, and a
    // text the code page cannot hold has only its UTF-8 form.
    if (lossless && ansi != forms.first())
        forms.append(ansi);
    return forms;
}

bool ContentSearch::fileContains(const QString& hostPath, qint64 size,
                                 const std::atomic<bool>* attention, const Interrupt& interrupt) {
    if (m_needles.isEmpty() || !fits(m_maxLength) || size < m_minLength)
        return false;
    FileReader file(hostPath);
    file.limitFirstRead(m_firstRead);
    return readerContains(file, size, attention, interrupt);
}

#ifdef Q_OS_UNIX
bool ContentSearch::fileContainsAt(int dirFd, const char* name, Facts& facts,
                                   const std::atomic<bool>* attention, const Interrupt& interrupt) {
    facts = Facts{};
    if (m_needles.isEmpty() || !fits(m_maxLength))
        return false;
    FileReader file(dirFd, name);
    file.limitFirstRead(m_firstRead);
    struct stat st;
    if (!file.isOpen() || ::fstat(file.fd(), &st) != 0)
        return false;
    // Filled in before the file can be turned away for its type or size, so the caller gets the
    // facts either way. They stay at their defaults when the file cannot be opened.
    facts.regular = S_ISREG(st.st_mode);
    facts.size = qint64(st.st_size);
    facts.modified = qint64(st.st_mtim.tv_sec);
    if (!facts.regular || facts.size < m_minLength)
        return false;
    return readerContains(file, facts.size, attention, interrupt);
}
#endif

template <typename Reader>
bool ContentSearch::readerContains(Reader& file, qint64 size, const std::atomic<bool>* attention,
                                   const Interrupt& interrupt) {
    // The longest needle sets the overlap, so that none of them is missed across a window's edge.
    const qsizetype L = m_maxLength;
    if (!file.isOpen())
        return false;
    // Reads land on a 64-byte boundary (the kernel copies fastest there); the L bytes a
    // window shares with the previous one are put just before it. A text longer than the
    // room for them keeps its overlap at the front of the buffer instead.
    constexpr qsizetype Room = 128;
    const qsizetype span = size > WindowSize ? ReadSize : WindowSize;
    if (qsizetype(m_buffer.size()) < Room + span + Padding + 64)
        m_buffer.resize(size_t(Room + span + Padding + 64));
    char* base = m_buffer.data();
    // Moves up by at most 63 bytes, which the extra 64 in the size allow for; resize may move the
    // buffer, so this is worked out on each call.
    base += (64 - reinterpret_cast<quintptr>(base) % 64) % 64;
    char* const readAt = L <= Room ? base + Room : base;

    qint64 remaining = size;
    qsizetype carried = 0; // bytes of the current window already in the buffer
    while (remaining > 0) {
        // interrupt runs only while the flag is set. A stop returns false, the same as no match.
        if (attention && attention->load(std::memory_order_relaxed) && interrupt && !interrupt())
            return false;
        const qsizetype w = qsizetype(std::min<qint64>(remaining, span));
        char* const window = L <= Room ? readAt - carried : base;
        const qsizetype got = file.read(window + carried, w - carried);
        if (got < 0)
            return false;
        const qsizetype n = carried + got;
        if (windowContains(window, n))
            return true;
        if (n < w) // the file is shorter now than its listing said
            return false;
        // The carried bytes count again in the next window. With a span of 400, L of 10 and a size
        // of 1000, the windows are 400, 400 and 220 and the new bytes 400, 390 and 210. The loop
        // advances only because span is larger than L.
        remaining = (w == remaining) ? 0 : remaining - w + L;
        if (remaining > 0) {
            std::memmove(L <= Room ? readAt - L : base, window + w - L, size_t(L));
            carried = L;
        }
    }
    return false;
}

bool ContentSearch::windowContains(const char* data, qsizetype n) const {
    for (const QByteArray& needle : m_needles)
        if (scanOne(needle, data, n))
            return true;
    return false;
}

bool ContentSearch::scanOne(const QByteArray& needle, const char* data, qsizetype n) const {
    const qsizetype L = needle.size();
    // A window may be long enough for one needle and too short for another; the scanners would get
    // a negative lastStart.
    if (L == 0 || n < L)
        return false;
#ifdef PELMAR_FIND_SSE2
    if (m_scan == Scan::Widest)
        return m_caseSensitive ? scanAvx2<false>(data, n, needle.constData(), L)
                               : scanAvx2<true>(data, n, needle.constData(), L);
    if (m_scan == Scan::Narrow)
        return m_caseSensitive ? scanSse2<false>(data, n, needle.constData(), L)
                               : scanSse2<true>(data, n, needle.constData(), L);
#endif
    return windowContainsPortable(needle, data, n);
}

bool ContentSearch::windowContainsPortable(const QByteArray& text, const char* data,
                                           qsizetype n) const {
    const qsizetype L = text.size();
    const char* needle = text.constData();
    // One past the last position where a match still fits.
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
    // The needle is already folded, so only the bytes of the data are folded as they are compared.
    for (const char* p = data; p < end; ++p)
        if (foldAscii(*p) == needle[0] && equalFolded(p, needle, L))
            return true;
    return false;
}
