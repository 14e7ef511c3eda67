/*
 * Classifies a file's bytes by encoding, byte order mark, line end and rich text, and answers from
 * that result which bytes are the text and which mark and line end go with it. detect tries the
 * UTF-16 marks first, then sets a UTF-8 mark aside and tests for ASCII and UTF-8; Windows-1252
 * comes last because it takes whatever failed the other tests. It fills encoding and bom before
 * calling bufferOf, which depends on both through bomBytes. A buffer is a view into the caller's
 * bytes and lives no longer than they do.
 */
#include "files/TextFormat.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr quint64 HighBits = 0x8080808080808080ULL;

// Length of the sequence a lead byte starts, with the bounds of its second byte (which rule out
// overlong forms, surrogates and code points above U+10FFFF); 0 for a byte that cannot lead.
struct Lead {
    int length;
    uchar secondMin;
    uchar secondMax;
};

Lead leadOf(uchar b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte starts at A0.
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    // Has to come before the E1 to EF test, which would also take ED: ED A0 80 would be the
    // surrogate U+D800.
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

// Each stage stops at the start of the block that holds the first high byte, and the next finer
// one goes on from there. With 128 bytes and the first high byte at 70, the blocks and the words
// stop at 64 and the byte loop ends at 70.
qsizetype TextFormat::asciiPrefixLength(QByteArrayView bytes) {
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // 64 bytes at a time; the first block with a high bit is then narrowed down below.
    for (; i + 64 <= size; i += 64) {
        const auto* v = reinterpret_cast<const __m128i*>(data + i);
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                         _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
        if (_mm_movemask_epi8(any))
            break;
    }
#endif
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & HighBits)
            break;
    }
    while (i < size && !(uchar(data[i]) & 0x80))
        ++i;
    return i;
}

bool TextFormat::isValidUtf8(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            i += asciiPrefixLength(bytes.sliced(i));
            continue;
        }
        const Lead lead = leadOf(data[i]);
        // A sequence cut off by the end is invalid, and this test keeps the reads below inside the
        // view.
        if (lead.length == 0 || size - i < lead.length)
            return false;
        if (data[i + 1] < lead.secondMin || data[i + 1] > lead.secondMax)
            return false;
        for (int k = 2; k < lead.length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += lead.length;
    }
    return true;
}

TextFormat::LineEnd TextFormat::firstLineEnd(QByteArrayView bytes) {
    // An empty view may hold a null pointer, which memchr must not be given.
    if (bytes.isEmpty())
        return LineEnd::CrLf;
    const char* data = bytes.data();
    const auto size = size_t(bytes.size());
    const auto* lf = static_cast<const char*>(std::memchr(data, '\n', size));
    // Only a CR before the first LF matters. In "a\r\nb" the CR at 1 touches the LF at 2 and gives
    // CrLf; in "a\rb\nc" the LF is at 3, so the CR at 1 stands alone and gives Cr.
    const size_t crLimit = lf ? size_t(lf - data) : size;
    const auto* cr = static_cast<const char*>(std::memchr(data, '\r', crLimit));
    if (!cr)
        return lf ? LineEnd::Lf : LineEnd::CrLf;
    if (cr + 1 == lf)
        return LineEnd::CrLf;
    return LineEnd::Cr;
}

bool TextFormat::isValidUtf16(QByteArrayView bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const auto unitAt = [&](qsizetype i) {
        return bigEndian ? char16_t(data[i] << 8 | data[i + 1])
                         : char16_t(data[i + 1] << 8 | data[i]);
    };
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF)
            continue;
        // A low surrogate with no high one before it, or a high one with nothing after it.
        if (unit > 0xDBFF || i + 2 >= bytes.size())
            return false;
        const char16_t low = unitAt(i + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return false;
        // Steps over the low half, which the loop would otherwise reject as unpaired.
        i += 2;
    }
    return true;
}

namespace {

/// The first line end of UTF-16 text, read a code unit at a time (CR LF when there is none).
TextFormat::LineEnd firstLineEndUtf16(QByteArrayView units, bool big) {
    // Whole units are compared because a byte 0x0A may be half of another character, as in U+010A.
    const auto unitAt = [&](qsizetype i) {
        const auto hi = uchar(units[big ? i : i + 1]), lo = uchar(units[big ? i + 1 : i]);
        return char16_t(hi << 8 | lo);
    };
    for (qsizetype i = 0; i + 1 < units.size(); i += 2) {
        const char16_t u = unitAt(i);
        if (u == u'\n')
            return TextFormat::LineEnd::Lf;
        // The second unit takes the bytes i + 2 and i + 3, so a CR in the last unit counts as Cr.
        if (u == u'\r')
            return i + 3 < units.size() && unitAt(i + 2) == u'\n' ? TextFormat::LineEnd::CrLf
                                                                  : TextFormat::LineEnd::Cr;
    }
    return TextFormat::LineEnd::CrLf;
}

} // namespace

TextFormat TextFormat::detect(QByteArrayView fileBytes) {
    TextFormat format;
    // A UTF-16 mark in front of well-formed UTF-16; anything else with those first bytes is
    // read as before, so that it still saves back byte for byte.
    for (const bool big : {false, true}) {
        const QByteArrayView mark = big ? Utf16BeBom : Utf16LeBom;
        if (fileBytes.startsWith(mark) && isValidUtf16(fileBytes.sliced(2), big)) {
            format.encoding = big ? Encoding::Utf16Be : Encoding::Utf16Le;
            format.bom = true;
            format.lineEnd = firstLineEndUtf16(fileBytes.sliced(2), big);
            return format;
        }
    }
    QByteArrayView body = fileBytes;
    const bool hasBom = fileBytes.startsWith(Utf8Bom);
    if (hasBom)
        body = fileBytes.sliced(Utf8Bom.size());

    const qsizetype ascii = asciiPrefixLength(body);
    // With a mark, even plain ASCII or an empty body counts as UTF-8, so that bom can be set
    // below.
    if (ascii == body.size() && !hasBom)
        format.encoding = Encoding::Ascii;
    else if (isValidUtf8(body.sliced(ascii)))
        format.encoding = Encoding::Utf8;
    else
        format.encoding = Encoding::Windows1252;
    // A BOM in front of bytes that are not UTF-8 is just three more Windows-1252 characters,
    // except in front of rich text, which is read without it.
    format.rtf = body.startsWith(QByteArrayView("{\\rtf"));
    format.bom = hasBom && (format.encoding == Encoding::Utf8 || format.rtf);

    const QByteArrayView buffer = format.bufferOf(fileBytes);
    format.lineEnd = firstLineEnd(buffer);
    return format;
}

TextFormat TextFormat::savedWith(QByteArrayView utf8Text) const {
    TextFormat saved = *this;
    if (encoding == Encoding::Ascii && asciiPrefixLength(utf8Text) != utf8Text.size())
        saved.encoding = Encoding::Utf8;
    return saved;
}

QByteArrayView TextFormat::bomBytes() const {
    if (!bom)
        return {};
    switch (encoding) {
    case Encoding::Utf16Le:
        return Utf16LeBom;
    case Encoding::Utf16Be:
        return Utf16BeBom;
    // With bom set, detect gives Windows-1252 only for rich text that follows a UTF-8 mark.
    case Encoding::Ascii:
    case Encoding::Utf8:
    case Encoding::Windows1252:
        break;
    }
    return Utf8Bom;
}

QByteArrayView TextFormat::bufferOf(QByteArrayView fileBytes) const {
    const QByteArrayView mark = bomBytes();
    if (!mark.isEmpty() && fileBytes.startsWith(mark))
        return fileBytes.sliced(mark.size());
    return fileBytes;
}

QByteArrayView TextFormat::lineEndBytes() const {
    switch (lineEnd) {
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::CrLf:
        break;
    }
    return "\r\n";
}
