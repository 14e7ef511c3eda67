/*
 * Converts between Windows-1252 bytes and UTF-16 text. Only 0x80 to 0x9F need the table; other
 * bytes equal their code points.
 */
#include "documents/Windows1252.h"

#include <array>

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
    // Code points 0x80 to 0x9F must go through the table: U+0081 is found there, while U+0080 is
    // not and gives -1, since byte 0x80 means the euro sign.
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
    // One byte per UTF-16 unit is the most that can be needed; a surrogate pair yields a single
    // "?", so the surplus is cut off at the end.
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
    bytes.truncate(out - bytes.data());
    if (lossless)
        *lossless = all;
    return bytes;
}
