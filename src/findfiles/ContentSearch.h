#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

/// The finder's content test: does a file hold a text?
///
/// The file is read in windows of at most WindowSize bytes into one reused buffer; each
/// later window starts L bytes (the text's length) before the end of the previous one, so an
/// occurrence across a border lies wholly in the later window. Unless the test heeds case,
/// only the bytes A to Z are folded to a to z. The first occurrence ends the reading.
class ContentSearch {
public:
    static constexpr qsizetype WindowSize = 32767;

    /// Which window scan runs: the widest the processor offers, 16-byte vectors, or bytes.
    enum class Scan { Widest, Narrow, Bytes };

    ContentSearch(const QByteArray& text, bool caseSensitive, Scan scan = Scan::Widest);

    /// The text's length in bytes (L).
    qsizetype length() const { return m_needle.size(); }
    /// False for a text the window scheme cannot hold (WindowSize bytes or more).
    static bool fits(qsizetype textLength) { return textLength < WindowSize; }

    /// Called between windows; returns false to give the file up (a stop was requested).
    using Interrupt = std::function<bool()>;
    /// Reads at most size bytes of the file at hostPath (size from its listing). A file that
    /// cannot be opened does not match. attention, when set, makes the test call interrupt
    /// before the next window.
    bool fileContains(const QString& hostPath, qint64 size,
                      const std::atomic<bool>* attention = nullptr,
                      const Interrupt& interrupt = {});

#ifdef Q_OS_UNIX
    /// The same for the file name in the open folder dirFd.
    bool fileContainsAt(int dirFd, const char* name, qint64 size,
                        const std::atomic<bool>* attention = nullptr,
                        const Interrupt& interrupt = {});
#endif

    /// Searches data[0, n); the n bytes are followed by at least Padding readable bytes.
    /// Unless the test heeds case the bytes are compared folded (data stays as it is).
    bool windowContains(const char* data, qsizetype n) const;

    static constexpr qsizetype Padding = 64;

private:
    template <typename Reader>
    bool readerContains(Reader& file, qint64 size, const std::atomic<bool>* attention,
                        const Interrupt& interrupt);
    bool windowContainsPortable(const char* data, qsizetype n) const;

    QByteArray m_needle; ///< folded unless case sensitive
    bool m_caseSensitive;
    Scan m_scan;
    std::vector<char> m_buffer;
};
