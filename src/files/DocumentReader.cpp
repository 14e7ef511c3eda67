#include "files/DocumentReader.h"

#include "files/DocumentFile.h"
#include "files/FileMessages.h"
#include "files/Windows1252.h"
#include "platform/RegularFile.h"

#include <QByteArray>

#include <cstring>

namespace {

using FileMessages::openError;
using FileMessages::readError;

// The bytes a UTF-8 sequence with this lead byte takes (1 for a byte that cannot lead one).
int sequenceLength(uchar lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Where the bytes read so far can be cut, so that what follows completes a UTF-8 sequence
// begun at the end (in UTF-8) or a CR LF whose CR is the last byte.
qsizetype cutOf(QByteArrayView bytes, bool utf8) {
    qsizetype cut = bytes.size();
    if (utf8) {
        qsizetype k = cut - 1;
        while (k >= 0 && cut - k < 4 && (uchar(bytes[k]) & 0xC0) == 0x80)
            --k;
        if (k >= 0 && sequenceLength(uchar(bytes[k])) > cut - k)
            cut = k;
    }
    if (cut > 0 && bytes[cut - 1] == '\r')
        --cut;
    return cut;
}

// Whether every line of text stays within limit bytes; run counts the bytes of the line the
// text begins inside and becomes those of the line it ends inside. A line ends at CR or LF.
bool linesWithin(QByteArrayView text, qsizetype limit, qsizetype& run) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        if (run + (stop - p) <= limit && lf) {
            p = lf + 1;
            run = 0;
            continue;
        }
        // Only CRs can split a segment this long, or the last one, whose run goes on.
        for (const char* q = p;;) {
            const auto* cr = static_cast<const char*>(std::memchr(q, '\r', size_t(stop - q)));
            const char* lineEnd = cr ? cr : stop;
            if (run + (lineEnd - q) > limit)
                return false;
            if (!cr) {
                run += lineEnd - q;
                break;
            }
            run = 0;
            q = cr + 1;
        }
        if (!lf)
            break;
        run = 0;
        p = lf + 1;
    }
    return true;
}

/// One read of a file: the state carried from piece to piece.
class Reading {
public:
    Reading(const QString& path, const DocumentReader::Sink& sink, qsizetype pieceBytes)
        : m_path(path), m_sink(sink), m_pieceBytes(qMax<qsizetype>(pieceBytes, 1)) {}

    DocumentReader::Result run();

private:
    enum class Step { Go, Whole, Again, Failed };

    void start(qint64 fileBytes);
    void begin();
    Step take(QByteArrayView bytes);
    Step hand(QByteArrayView text);
    void noteLineEnd(QByteArrayView text);

    QString m_path;
    const DocumentReader::Sink& m_sink;
    qsizetype m_pieceBytes;
    DocumentReader::Result m_result;
    // Set when the bytes proved not to be UTF-8 after text beyond ASCII went on as UTF-8:
    // the file is read again from its start as Windows-1252.
    bool m_forced1252 = false;
    bool m_decided = false;
    bool m_utf8 = true;
    bool m_allAscii = true;
    bool m_lineEndKnown = false;
    qsizetype m_run = 0;
    qint64 m_fileBytes = 0;
    bool m_begun = false;
};

void Reading::start(qint64 fileBytes) {
    m_result.format = TextFormat();
    m_result.textBytes = 0;
    m_decided = false;
    m_utf8 = !m_forced1252;
    m_allAscii = true;
    m_lineEndKnown = false;
    m_run = 0;
    m_fileBytes = fileBytes;
    m_begun = false;
}

// The sink hears of the text only with its first piece, once the file's first bytes have
// been seen: a file read whole costs it nothing.
void Reading::begin() {
    if (!m_begun)
        m_sink.begin(m_fileBytes);
    m_begun = true;
}

void Reading::noteLineEnd(QByteArrayView text) {
    if (m_lineEndKnown)
        return;
    const auto size = size_t(text.size());
    if (!std::memchr(text.data(), '\n', size) && !std::memchr(text.data(), '\r', size))
        return;
    // A piece never ends on the CR of a CR LF, so its first line end is whole.
    m_result.format.lineEnd = TextFormat::firstLineEnd(text);
    m_lineEndKnown = true;
}

Reading::Step Reading::hand(QByteArrayView text) {
    if (!linesWithin(text, DocumentFile::LineLimit, m_run))
        return Step::Whole;
    m_result.textBytes += text.size();
    if (m_result.textBytes > DocumentFile::MaxBytes) {
        m_result.error = DocumentFile::tooLargeText(m_result.textBytes);
        return Step::Failed;
    }
    noteLineEnd(text);
    begin();
    m_sink.piece(text);
    return Step::Go;
}

// Bytes of the file's body (after a UTF-8 mark), cut where a piece may end.
Reading::Step Reading::take(QByteArrayView bytes) {
    if (m_utf8) {
        const qsizetype ascii = TextFormat::asciiPrefixLength(bytes);
        if (ascii < bytes.size()) {
            if (TextFormat::isValidUtf8(bytes.sliced(ascii))) {
                m_allAscii = false;
                m_result.format.encoding = TextFormat::Encoding::Utf8;
            } else if (m_allAscii && !m_result.format.bom) {
                // Only ASCII went on so far, which Windows-1252 reads alike.
                m_utf8 = false;
                m_result.format.encoding = TextFormat::Encoding::Windows1252;
            } else {
                return Step::Again;
            }
        }
    }
    if (m_utf8)
        return hand(bytes);
    return hand(Windows1252::toUtf8(bytes));
}

DocumentReader::Result Reading::run() {
    RegularFile file(m_path);
    if (!file.isOpen()) {
        m_result.error = openError(m_path, file.errorString());
        return m_result;
    }
    if (file.size() > DocumentFile::MaxBytes) {
        m_result.error = openError(m_path, DocumentFile::tooLargeText(file.size()));
        return m_result;
    }
    for (;;) {
        start(file.size());
        if (m_forced1252)
            m_result.format.encoding = TextFormat::Encoding::Windows1252;
        QByteArray pending;
        qint64 got = 0;
        Step step = Step::Go;
        bool end = false;
        while (step == Step::Go && !end) {
            const qsizetype kept = pending.size();
            pending.resize(kept + m_pieceBytes);
            const qint64 n = file.read(pending.data() + kept, m_pieceBytes);
            if (n < 0) {
                m_result.error = readError(m_path, file.errorString());
                return m_result;
            }
            pending.resize(kept + qsizetype(n));
            got += n;
            end = n == 0;
            if (got > DocumentFile::MaxBytes) {
                m_result.error = readError(m_path, DocumentFile::tooLargeText(got));
                return m_result;
            }
            qsizetype from = 0;
            if (!m_decided) {
                // The first bytes tell what the file is: a mark and five more, or all there
                // are.
                if (pending.size() < 8 && !end)
                    continue;
                const QByteArrayView head(pending);
                if (head.startsWith(TextFormat::Utf16LeBom) ||
                    head.startsWith(TextFormat::Utf16BeBom)) {
                    step = Step::Whole;
                    break;
                }
                if (!m_forced1252 && head.startsWith(TextFormat::Utf8Bom)) {
                    m_result.format.bom = true;
                    m_result.format.encoding = TextFormat::Encoding::Utf8;
                    from = TextFormat::Utf8Bom.size();
                }
                if (head.sliced(qMin<qsizetype>(from, head.size()))
                        .startsWith(QByteArrayView("{\\rtf"))) {
                    step = Step::Whole;
                    break;
                }
                m_decided = true;
            }
            const QByteArrayView body = QByteArrayView(pending).sliced(from);
            const qsizetype cut = end ? body.size() : cutOf(body, m_utf8);
            step = take(body.first(cut));
            pending.remove(0, from + cut);
        }
        if (step == Step::Failed)
            return m_result;
        if (step == Step::Whole) {
            m_result.wholeFile = true;
            return m_result;
        }
        if (step == Step::Again) {
            if (!file.rewind()) {
                m_result.error = readError(m_path, file.errorString());
                return m_result;
            }
            m_forced1252 = true;
            continue;
        }
        begin();
        m_result.fileBytes = got;
        return m_result;
    }
}

} // namespace

DocumentReader::Result DocumentReader::read(const QString& path, const Sink& sink,
                                            qsizetype pieceBytes) {
    return Reading(path, sink, pieceBytes).run();
}
