/*
 * Converts between Windows-1252 bytes and Unicode text, one byte to one character. Both directions
 * use the same table for 0x80 to 0x9F and pass the other codes through, so bytes that are decoded
 * and encoded again come back unchanged.
 */
#include "searchlist/Windows1252.h"

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes keep their own code.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // 0x80 takes entry 0, U+20AC; 0xE9 lies above the table's range and becomes U+00E9.
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray EncodeWindows1252(const QString& text, bool* ok) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool all = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        int found = -1;
        // U+2022 is found at index 21 and so becomes byte 0x95. The search ends at the first
        // match.
        for (int k = 0; k < 32 && found < 0; ++k)
            if (kCp1252High[k] == u)
                found = k;
        if (found < 0)
            all = false;
        else
            bytes.append(char(0x80 + found));
    }
    if (ok)
        *ok = all;
    return bytes;
}
