/*
 * Turns a document's text and state into a recovery record and back. encode() produces the body
 * and settles bodyFormat, which header() then writes beside the document's own format, so encode()
 * must run first and bodySize must be set before the header is written. The header is lines of
 * "key: value" after the magic bytes, closed by a blank line. parseHeader() rebuilds the state and
 * reports where the body starts; editorText() uses the restored bodyFormat to turn the body into
 * UTF-8.
 */
#include "recovery/RecoverySnapshot.h"

#include "files/DocumentFile.h"
#include "files/RtfWriter.h"
#include "files/Windows1252.h"
#include "platform/NativeName.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>

namespace {

// These names are stored in the header and read back by encodingOf, so both must change together.
// ASCII leaves the switch and shares the final return.
QByteArray encodingName(TextFormat::Encoding e) {
    switch (e) {
    case TextFormat::Encoding::Utf8:
        return "utf-8";
    case TextFormat::Encoding::Windows1252:
        return "windows-1252";
    case TextFormat::Encoding::Utf16Le:
        return "utf-16le";
    case TextFormat::Encoding::Utf16Be:
        return "utf-16be";
    case TextFormat::Encoding::Ascii:
        break;
    }
    return "ascii";
}

std::optional<TextFormat::Encoding> encodingOf(const QByteArray& name) {
    if (name == "ascii")
        return TextFormat::Encoding::Ascii;
    if (name == "utf-8")
        return TextFormat::Encoding::Utf8;
    if (name == "windows-1252")
        return TextFormat::Encoding::Windows1252;
    if (name == "utf-16le")
        return TextFormat::Encoding::Utf16Le;
    if (name == "utf-16be")
        return TextFormat::Encoding::Utf16Be;
    // An unknown or missing name gives no value, which makes takeFormat refuse the header instead
    // of guessing an encoding.
    return std::nullopt;
}

QByteArray lineEndName(TextFormat::LineEnd l) {
    switch (l) {
    case TextFormat::LineEnd::Lf:
        return "lf";
    case TextFormat::LineEnd::Cr:
        return "cr";
    case TextFormat::LineEnd::CrLf:
        break;
    }
    return "crlf";
}

std::optional<TextFormat::LineEnd> lineEndOf(const QByteArray& name) {
    if (name == "crlf")
        return TextFormat::LineEnd::CrLf;
    if (name == "lf")
        return TextFormat::LineEnd::Lf;
    if (name == "cr")
        return TextFormat::LineEnd::Cr;
    return std::nullopt;
}

// Only the exact texts "0" and "1" count; a missing key arrives as an empty value and is refused.
std::optional<bool> flagOf(const QByteArray& v) {
    if (v == "0")
        return false;
    if (v == "1")
        return true;
    return std::nullopt;
}

// Paths may hold any character, a line break too, and bytes that are not UTF-8: they are
// kept as the file system's bytes.
QByteArray text(const QString& s) {
    // The percent sign and line breaks are not in the list of kept characters, so they are
    // escaped: "50%.src" becomes "50%25.src" and a line break "%0A". A value therefore cannot
    // break its line or end the header early.
    return NativeName::encode(s).toPercentEncoding(" /\\:()[]{}~!$&'*+,;=@");
}

QString fromText(const QByteArray& value) {
    return NativeName::decode(QByteArray::fromPercentEncoding(value));
}

// The prefix lets two formats share one header: "bom" belongs to the document, "body-bom" to the
// stored body.
void putFormat(QByteArray& out, const QByteArray& prefix, const TextFormat& f) {
    out += prefix + "encoding: " + encodingName(f.encoding) + '\n';
    out += prefix + "bom: " + (f.bom ? "1" : "0") + '\n';
    out += prefix + "line-end: " + lineEndName(f.lineEnd) + '\n';
    out += prefix + "rich: " + (f.rtf ? "1" : "0") + '\n';
}

bool takeFormat(const QHash<QByteArray, QByteArray>& v, const QByteArray& prefix, TextFormat& f) {
    const auto enc = encodingOf(v.value(prefix + "encoding"));
    const auto bom = flagOf(v.value(prefix + "bom"));
    const auto le = lineEndOf(v.value(prefix + "line-end"));
    const auto rich = flagOf(v.value(prefix + "rich"));
    // All four values are checked before the first is assigned, so a refused format leaves f
    // untouched.
    if (!enc || !bom || !le || !rich)
        return false;
    f.encoding = *enc;
    f.bom = *bom;
    f.lineEnd = *le;
    f.rtf = *rich;
    return true;
}

std::optional<qint64> numberOf(const QByteArray& v) {
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

RecoverySnapshot::Bytes RecoverySnapshot::encode(QByteArrayView utf8Text, const RtfDocument* rich,
                                                 bool asRtf) {
    Bytes out;
    // A request for rich text without a rich document falls through and is kept as plain text.
    if (asRtf && rich) {
        out.own = RtfWriter::write(*rich);
        out.isOwn = true;
        bodyFormat = format;
        bodyFormat.rtf = true;
        bodyFormat.bom = false;
        return out;
    }
    // Rich text saved as plain text gets the encoding a new document gets.
    bodyFormat = DocumentFile::plainFormat(format, utf8Text);
    // A character the chosen encoding cannot hold would be lost in the body, so UTF-8 is used
    // instead. Only bodyFormat changes; format keeps the document's own encoding.
    if (!DocumentFile::canHold(utf8Text, bodyFormat))
        bodyFormat.encoding = TextFormat::Encoding::Utf8;
    DocumentFile::Encoded encoded = DocumentFile::encode(utf8Text, bodyFormat);
    if (!encoded.error.isEmpty()) {
        // Out of memory for the conversion: the text as UTF-8 loses nothing either.
        bodyFormat.encoding = TextFormat::Encoding::Utf8;
        encoded = DocumentFile::encode(utf8Text, bodyFormat);
    }
    out.head = encoded.head;
    out.own = std::move(encoded.converted);
    out.isOwn = encoded.isConverted;
    return out;
}

QByteArray RecoverySnapshot::header() const {
    QByteArray out(Magic.data(), Magic.size());
    out += "path: " + text(path) + '\n';
    out += "caption: " + text(caption) + '\n';
    out += QByteArray("untitled: ") + (untitled ? "1" : "0") + '\n';
    putFormat(out, "", format);
    putFormat(out, "body-", bodyFormat);
    // The line is left out when no time was recorded, and its absence is read back as no value.
    if (recordedTime)
        out += "recorded-time: " + QByteArray::number(recordedTime->seconds()) + ' ' +
               QByteArray::number(recordedTime->nanoseconds()) + '\n';
    out += "snapshot-time: " + QByteArray::number(snapshotTime.toMSecsSinceEpoch()) + '\n';
    out += "pid: " + QByteArray::number(process.pid) + '\n';
    out += "process-start: " + QByteArray::number(process.startTime) + '\n';
    out += "host: " + text(process.host) + '\n';
    out += "boot-id: " + text(process.bootId) + '\n';
    out += "body-size: " + QByteArray::number(bodySize) + '\n';
    // This empty line gives the two line breaks in a row that parseHeader looks for.
    out += '\n';
    return out;
}

std::optional<RecoverySnapshot> RecoverySnapshot::parseHeader(QByteArrayView bytes,
                                                              qsizetype* headerSize) {
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    // The search stops at MaxHeaderSize, so a long body is not scanned when the blank line is
    // missing.
    const qsizetype end = QByteArrayView(bytes.first(qMin(bytes.size(), MaxHeaderSize)))
                              .indexOf(QByteArrayView("\n\n"));
    if (end < 0)
        return std::nullopt;
    QHash<QByteArray, QByteArray> v;
    // The slice runs from behind the magic bytes through the first of the two line breaks. With 10
    // magic bytes and the pair at 50, it takes 41 bytes, positions 10 to 50.
    const QByteArray head = bytes.sliced(Magic.size(), end + 1 - Magic.size()).toByteArray();
    for (const QByteArray& line : head.split('\n')) {
        if (line.isEmpty())
            continue;
        // The first ": " divides the line, so a caption such as "a: b" keeps its own colon. A line
        // without a key is refused, and a repeated key takes its last value.
        const qsizetype colon = line.indexOf(": ");
        if (colon <= 0)
            return std::nullopt;
        v.insert(line.left(colon), line.mid(colon + 2));
    }
    RecoverySnapshot s;
    const auto untitled = flagOf(v.value("untitled"));
    const auto time = numberOf(v.value("snapshot-time"));
    const auto pid = numberOf(v.value("pid"));
    const auto start = numberOf(v.value("process-start"));
    const auto size = numberOf(v.value("body-size"));
    // The path must be present but may be empty. Caption, host and boot-id are not required and
    // come out empty when absent.
    if (!v.contains("path") || !untitled || !time || !pid || !start || !size || *size < 0 ||
        !takeFormat(v, "", s.format) || !takeFormat(v, "body-", s.bodyFormat))
        return std::nullopt;
    s.path = fromText(v.value("path"));
    s.caption = fromText(v.value("caption"));
    s.untitled = *untitled;
    if (v.contains("recorded-time")) {
        const QList<QByteArray> parts = v.value("recorded-time").split(' ');
        const auto secs = numberOf(parts.value(0));
        const auto nanos = numberOf(parts.value(1));
        // Two numbers are required, the second within one second's nanoseconds. A time that is
        // present but malformed refuses the whole header.
        if (parts.size() != 2 || !secs || !nanos || *nanos < 0 || *nanos > 999999999)
            return std::nullopt;
        s.recordedTime = FileTime(*secs, qint32(*nanos));
    }
    s.snapshotTime = QDateTime::fromMSecsSinceEpoch(*time, Qt::UTC);
    s.process.pid = *pid;
    s.process.startTime = quint64(*start);
    s.process.host = fromText(v.value("host"));
    s.process.bootId = fromText(v.value("boot-id"));
    s.bodySize = *size;
    // The body begins after both line breaks: a pair found at 200 gives 202. The caller's variable
    // is written on success only.
    if (headerSize)
        *headerSize = end + 2;
    return s;
}

QByteArray RecoverySnapshot::editorText(QByteArrayView body) const {
    const QByteArrayView text = bodyFormat.bufferOf(body);
    if (bodyFormat.encoding == TextFormat::Encoding::Windows1252)
        return Windows1252::toUtf8(text);
    if (bodyFormat.isUtf16()) {
        // The flag makes the decoder keep a byte order mark at the start as a character instead of
        // dropping it.
        QStringDecoder decoder(bodyFormat.encoding == TextFormat::Encoding::Utf16Be
                                   ? QStringConverter::Utf16BE
                                   : QStringConverter::Utf16LE,
                               QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder.decode(text)).toUtf8();
    }
    // ASCII and UTF-8 bytes need no conversion; the copy does not depend on the caller's body
    // staying alive.
    return text.toByteArray();
}
