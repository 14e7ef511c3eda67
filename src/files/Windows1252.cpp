/*
 * Converts between Windows-1252 bytes and both QString and UTF-8. The High table gives the code
 * points of bytes 0x80 to 0x9F, while the other bytes equal their code point; toUnicode and
 * fromUnicode hold this mapping and the four converters go through them. The UTF-8 pair copies
 * ASCII runs whole and maps single characters between them. encode replaces what has no byte,
 * whereas fromUtf8 gives up and returns nothing.
 */
#include "files/Windows1252.h"

#include "files/TextFormat.h"

#include <array>
#include <cstring>

namespace {

// 0x80..0x9F; the undefined bytes keep their own number.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar Windows1252::toUnicode(uchar byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(High[byte - 0x80]);
    return QChar(byte);
}

int Windows1252::fromUnicode(QChar ch) {
    const char16_t u = ch.unicode();
    // U+0080 itself has no byte: it falls outside both ranges and is not in High, while U+0081 is
    // found at index 1 and gives 0x81.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(High.size()); ++i) {
        if (High[i] == u)
            return 0x80 + i;
    }
    return -1;
}

QString Windows1252::decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = toUnicode(uchar(c));
    return text;
}

QByteArray Windows1252::encode(QStringView text, bool* lossless) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = fromUnicode(text[i]);
        if (b < 0) {
            all = false;
            // A character beyond the BMP is one "?", not two.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
        *out++ = b < 0 ? '?' : char(b);
    }
    // Shorter than text when a surrogate pair became one "?".
    bytes.truncate(out - bytes.data());
    if (lossless)
        *lossless = all;
    return bytes;
}

QByteArray Windows1252::toUtf8(QByteArrayView bytes) {
    // Each byte takes at most three bytes in UTF-8 (the euro sign and the quotes do).
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    char* o = out.data();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        const qsizetype ascii = TextFormat::asciiPrefixLength(QByteArrayView(p, end));
        std::memcpy(o, p, size_t(ascii));
        o += ascii;
        p += ascii;
        if (p == end)
            break;
        const char16_t u = toUnicode(uchar(*p++)).unicode();
        // Never below 0x80 here, so one byte is not a case. 0xE9 gives U+00E9 and so C3 A9; 0x80
        // gives U+20AC and so E2 82 AC.
        if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    out.truncate(o - out.data());
    // Gives back the rest of the threefold allocation.
    out.squeeze();
    return out;
}

std::optional<QByteArray> Windows1252::fromUtf8(QByteArrayView utf8) {
    // Large enough, since each character takes at least one byte and yields one.
    QByteArray out(utf8.size(), Qt::Uninitialized);
    char* o = out.data();
    const auto* p = reinterpret_cast<const uchar*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p != end) {
        const qsizetype ascii = TextFormat::asciiPrefixLength(
            QByteArrayView(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end)));
        std::memcpy(o, p, size_t(ascii));
        o += ascii;
        p += ascii;
        if (p == end)
            break;
        // Every character the code page holds is below U+10000: two or three bytes.
        char32_t u;
        // The length tests keep p[1] and p[2] inside the view; that they are continuation bytes
        // rests on the precondition that the text is well-formed.
        if ((*p & 0xE0) == 0xC0 && end - p >= 2) {
            u = char32_t(*p & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
        } else if ((*p & 0xF0) == 0xE0 && end - p >= 3) {
            u = char32_t(*p & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            p += 3;
        } else {
            // Four-byte sequences end here, being above U+FFFF.
            return std::nullopt;
        }
        const int b = u > 0xFFFF ? -1 : fromUnicode(QChar(char16_t(u)));
        if (b < 0)
            return std::nullopt;
        *o++ = char(b);
    }
    out.truncate(o - out.data());
    return out;
}
