#include "files/DocumentFile.h"

#include "files/FileMessages.h"
#include "files/SafeWrite.h"
#include "files/Windows1252.h"
#include "platform/PathRules.h"
#include "platform/RegularFile.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

using FileMessages::openError;
using FileMessages::readError;
using FileMessages::writeError;

} // namespace

QString DocumentFile::tooLargeText(qint64 size) {
    const QLocale c = QLocale::c();
    return QStringLiteral("It holds %1 bytes; the editor holds at most %2.")
        .arg(c.toString(size), c.toString(MaxBytes));
}

namespace {

// A large buffer is filled page by page as the read copies into it; huge pages make that
// several times cheaper where the system offers them on request.
void preferHugePages(QByteArray& bytes) {
#ifdef Q_OS_LINUX
    constexpr quintptr Huge = 2 * 1024 * 1024;
    if (bytes.size() < qsizetype(4 * Huge))
        return;
    const auto begin = (quintptr(bytes.data()) + Huge - 1) & ~(Huge - 1);
    const auto end = (quintptr(bytes.data()) + quintptr(bytes.size())) & ~(Huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(bytes);
#endif
}

// Reads until the end of the file: it may have changed size since it was measured. False with
// the reason when it cannot be read or grew beyond what the editor holds.
bool readAll(RegularFile& file, QByteArray& bytes, QString& reason) {
    const qint64 expected = file.size();
    bytes.resize(expected);
    preferHugePages(bytes);
    qint64 got = 0;
    while (got < expected) {
        const qint64 n = file.read(bytes.data() + got, expected - got);
        if (n < 0) {
            reason = file.errorString();
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    if (got < expected)
        return true;
    char more[65536];
    for (;;) {
        const qint64 n = file.read(more, sizeof more);
        if (n < 0) {
            reason = file.errorString();
            return false;
        }
        if (n == 0)
            return true;
        if (bytes.size() + n > DocumentFile::MaxBytes) {
            reason = DocumentFile::tooLargeText(bytes.size() + n);
            return false;
        }
        bytes.append(more, n);
    }
}

// The longest line of UTF-8 text, counted in bytes, up to the first beyond limit; a line
// ends at "\r" or "\n".
bool hasLineLongerThan(QByteArrayView text, qsizetype limit) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        if (stop - p > limit) {
            // Only a segment this long can hold a line this long; CRs may split it.
            for (const char* q = p; q < stop;) {
                const auto* cr = static_cast<const char*>(std::memchr(q, '\r', size_t(stop - q)));
                const char* lineEnd = cr ? cr : stop;
                if (lineEnd - q > limit)
                    return true;
                q = lineEnd + 1;
            }
        }
        p = lf ? lf + 1 : end;
    }
    return false;
}

// The text with every line longer than limit broken into pieces of at most limit bytes,
// each ending on a whole character and followed by lineBreak.
QByteArray breakLongLines(QByteArrayView text, qsizetype limit, QByteArrayView lineBreak) {
    QByteArray out;
    out.reserve(text.size() + (text.size() / limit + 1) * lineBreak.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    qsizetype run = 0; // bytes since the last line end
    while (p != end) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            run = 0;
            out += c;
            ++p;
            continue;
        }
        // Copy up to the next line end or the limit, whichever comes first.
        qsizetype room = limit - run;
        const char* stop = p;
        while (stop != end && stop - p < room && *stop != '\r' && *stop != '\n')
            ++stop;
        if (stop != end && *stop != '\r' && *stop != '\n' && stop - p == room) {
            // At the limit inside a line: back off to the start of a character.
            const char* cut = stop;
            while (cut > p && (uchar(*cut) & 0xC0) == 0x80)
                --cut;
            if (cut == p && run == 0)
                cut = stop; // a piece is never empty
            out.append(p, cut - p);
            out.append(lineBreak);
            run = 0;
            p = cut;
            continue;
        }
        out.append(p, stop - p);
        run += stop - p;
        p = stop;
    }
    return out;
}

// The UTF-8 form of well-formed UTF-16 (after its mark) and back.
QByteArray utf16ToUtf8(QByteArrayView bytes, bool bigEndian) {
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless |
                               QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(bytes)).toUtf8();
}

QByteArray utf8ToUtf16(QByteArrayView utf8, bool bigEndian) {
    // A mark at the start of the text is a character of it, kept as the file had it.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(utf8);
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

} // namespace

QByteArrayView DocumentFile::Loaded::buffer() const {
    if (linesBroken || format.encoding == TextFormat::Encoding::Windows1252 || format.isUtf16())
        return text;
    return format.bufferOf(bytes);
}

void DocumentFile::decode(Loaded& loaded) {
    loaded.format = TextFormat::detect(loaded.bytes);
    if (loaded.format.rtf)
        return;
    if (loaded.format.encoding == TextFormat::Encoding::Windows1252)
        loaded.text = Windows1252::toUtf8(loaded.bytes);
    if (loaded.format.isUtf16()) {
        loaded.text = utf16ToUtf8(loaded.format.bufferOf(loaded.bytes),
                                  loaded.format.encoding == TextFormat::Encoding::Utf16Be);
        loaded.format.lineEnd = TextFormat::firstLineEnd(loaded.text);
    }
    const QByteArrayView text = loaded.buffer();
    if (hasLineLongerThan(text, LineLimit)) {
        loaded.text = breakLongLines(text, LineLimit, loaded.format.lineEndBytes());
        loaded.linesBroken = true;
    }
}

bool DocumentFile::canHold(QByteArrayView utf8Text, const TextFormat& format) {
    if (format.encoding != TextFormat::Encoding::Windows1252)
        return true;
    return Windows1252::fromUtf8(utf8Text).has_value();
}

DocumentFile::Loaded DocumentFile::load(const QString& path) {
    Loaded result;
    // Anything but a regular file (a FIFO, a device) is refused without waiting on it.
    RegularFile file(path);
    if (!file.isOpen()) {
        result.error = openError(path, file.errorString());
        return result;
    }
    if (file.size() > MaxBytes) {
        result.error = openError(path, tooLargeText(file.size()));
        return result;
    }
    try {
        QString reason;
        if (!readAll(file, result.bytes, reason)) {
            result.error = readError(path, reason);
            result.bytes.clear();
            return result;
        }
        decode(result);
    } catch (const std::bad_alloc&) {
        result.bytes = QByteArray();
        result.text = QByteArray();
        result.error = readError(path, QStringLiteral("Not enough memory."));
        return result;
    }
    return result;
}

DocumentFile::Encoded DocumentFile::encode(QByteArrayView utf8Text, const TextFormat& format) {
    Encoded result;
    result.head = format.bomBytes();
    if (format.isUtf16()) {
        try {
            result.converted =
                utf8ToUtf16(utf8Text, format.encoding == TextFormat::Encoding::Utf16Be);
        } catch (const std::bad_alloc&) {
            result.error = QStringLiteral("Not enough memory.");
            return result;
        }
        result.isConverted = true;
        return result;
    }
    if (format.encoding != TextFormat::Encoding::Windows1252)
        return result;
    std::optional<QByteArray> converted;
    try {
        converted = Windows1252::fromUtf8(utf8Text);
    } catch (const std::bad_alloc&) {
        result.error = QStringLiteral("Not enough memory.");
        return result;
    }
    if (!converted) {
        result.error = QStringLiteral("The text holds characters that Windows-1252 cannot hold.");
        return result;
    }
    result.converted = std::move(*converted);
    result.isConverted = true;
    return result;
}

TextFormat DocumentFile::plainFormat(const TextFormat& document, QByteArrayView utf8Text) {
    return (document.rtf ? TextFormat{} : document).savedWith(utf8Text);
}

bool DocumentFile::savesAsRtf(const TextFormat& document, const QString& path) {
    return document.rtf ||
           PathRules::extension(path).compare(QStringLiteral(".rtf"), Qt::CaseInsensitive) == 0;
}

QString DocumentFile::save(const QString& path, QByteArrayView buffer, const TextFormat& format) {
    const Encoded encoded = encode(buffer, format);
    if (!encoded.error.isEmpty())
        return writeError(path, encoded.error);
    return save(path, encoded.head, encoded.body(buffer));
}

QString DocumentFile::save(const QString& path, QByteArrayView bytes) {
    return save(path, QByteArrayView(), bytes);
}

QString DocumentFile::save(const QString& path, QByteArrayView head, QByteArrayView body) {
    return SafeWrite::write(path, head, body);
}
