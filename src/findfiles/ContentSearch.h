#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

/// The finder's content test: does a file hold a text in any of its byte forms?
///
/// The file is read in windows into one reused buffer; each later window starts L bytes (the
/// longest form's length) before the end of the previous one, so an occurrence across a
/// border lies wholly in the later window. A window is ReadSize bytes where the file is
/// larger than WindowSize: fewer, larger reads find exactly the same occurrences. Unless the
/// test heeds case, only the bytes A to Z are folded to a to z. The first occurrence ends the
/// reading.
class ContentSearch {
public:
    static constexpr qsizetype WindowSize = 32767;
    static constexpr qsizetype ReadSize = 256 * 1024;

    /// Which window scan runs: the widest the processor offers, 16-byte vectors, or bytes.
    enum class Scan { Widest, Narrow, Bytes };

    ContentSearch(const QByteArray& text, bool caseSensitive, Scan scan = Scan::Widest);
    /// Any of the forms (at most two are scanned in one pass each).
    ContentSearch(const QList<QByteArray>& forms, bool caseSensitive, Scan scan = Scan::Widest);

    /// The byte forms a text is searched in: UTF-8, and Windows-1252 where every character
    /// has a byte there and the bytes differ (text in ASCII has one form).
    static QList<QByteArray> formsOf(const QString& text);

    /// The shortest form's length in bytes: a shorter file cannot match.
    qsizetype length() const { return m_minLength; }
    /// False for a text the window scheme cannot hold (WindowSize bytes or more).
    static bool fits(qsizetype textLength) { return textLength < WindowSize; }

    /// What the open descriptor of a tested entry said about it.
    struct Facts {
        bool regular = false; ///< a regular file; anything else is never read
        qint64 size = 0;
        qint64 modified = 0; ///< seconds since the epoch, UTC
    };

    /// Called between windows; returns false to give the file up (a stop was requested).
    using Interrupt = std::function<bool()>;
    /// Reads at most size bytes of the file at hostPath (size from its listing). A file that
    /// cannot be opened does not match. attention, when set, makes the test call interrupt
    /// before the next window.
    bool fileContains(const QString& hostPath, qint64 size,
                      const std::atomic<bool>* attention = nullptr,
                      const Interrupt& interrupt = {});

#ifdef Q_OS_UNIX
    /// The same for the file name in the open folder dirFd: opened without blocking (a FIFO
    /// or device swapped in is never waited for) and read only when the descriptor is a
    /// regular file of at least length() bytes; facts tells what the descriptor is.
    bool fileContainsAt(int dirFd, const char* name, Facts& facts,
                        const std::atomic<bool>* attention = nullptr,
                        const Interrupt& interrupt = {});
#endif

    /// Where several threads read, the first read of each file asks for FirstRead bytes: the
    /// system then reads the rest ahead in steps of growing size instead of in one request
    /// for the whole file. From the disk that made a search on fifteen threads about a fifth
    /// faster with the same bytes read; on one thread it made no difference there, and from
    /// the page cache the system call more a file cost a tenth.
    static constexpr qsizetype FirstRead = 4096;
    /// The first read of each file asks for at most bytes (0, as at first: a whole window).
    void setFirstRead(qsizetype bytes) {
        m_firstRead = bytes;
    }

    /// Searches data[0, n); the n bytes are followed by at least Padding readable bytes.
    /// Unless the test heeds case the bytes are compared folded (data stays as it is).
    bool windowContains(const char* data, qsizetype n) const;

    static constexpr qsizetype Padding = 64;

private:
    template <typename Reader>
    bool readerContains(Reader& file, qint64 size, const std::atomic<bool>* attention,
                        const Interrupt& interrupt);
    bool windowContainsPortable(const QByteArray& needle, const char* data, qsizetype n) const;

    bool scanOne(const QByteArray& needle, const char* data, qsizetype n) const;

    QList<QByteArray> m_needles; ///< folded unless case sensitive
    qsizetype m_minLength = 0;
    qsizetype m_maxLength = 0;
    bool m_caseSensitive;
    Scan m_scan;
    qsizetype m_firstRead = 0;
    std::vector<char> m_buffer;
};
