/*
 * Converts between the bytes of a settings file and its text. Reading goes from the surest sign of
 * an encoding to the weakest, and ends in Windows-1252, which cannot fail. Writing tries the
 * one-byte form first and uses isValidUtf8, the same test that decode applies, to make sure the
 * bytes will be read back as they were meant.
 */
#include "settings/SettingsFileText.h"

#include <QStringDecoder>

#include <array>

namespace {

// Bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives -1 for a character without a byte. U+0080 is one, as byte 0x80 stands for U+20AC, while
// U+0081 is found in the table and gives 0x81.
int byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

bool isAscii(const QByteArray& bytes) {
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

QString fromUtf16(const char* p, qsizetype size, bool bigEndian) {
    // Unit by unit, so that a lone surrogate read is a lone surrogate written.
    QString out;
    // An odd last byte is dropped: 5 bytes give 2 units.
    out.resize(size / 2);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto a = static_cast<unsigned char>(p[2 * i]);
        const auto b = static_cast<unsigned char>(p[2 * i + 1]);
        out[i] = QChar(bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
    }
    return out;
}

} // namespace

QString SettingsFileText::fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

// Each UTF-16 unit becomes one byte or fails, so surrogates always fail. On failure out is left
// partly filled and must not be used.
bool SettingsFileText::toWindows1252(const QString& text, QByteArray& out) {
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0)
            return false;
        out[i] = char(b);
    }
    return true;
}

bool SettingsFileText::isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so this line must come
    // before hasError. Being stateless, it also counts a sequence cut off at the end as an error.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString SettingsFileText::decode(const QByteArray& data) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE)
        return fromUtf16(data.constData() + 2, data.size() - 2, false);
    if (data.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF)
        return fromUtf16(data.constData() + 2, data.size() - 2, true);
    if (data.size() >= 2 && at(0) != 0 && at(1) == 0)
        return fromUtf16(data.constData(), data.size(), false);
    QByteArray bytes = data;
    // Left in place, the mark would come out of the Windows-1252 fallback as three characters
    // before the header.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromWindows1252(bytes);
}

QByteArray SettingsFileText::encode(const QString& body) {
    QString text = QLatin1String(OldHeader) + QStringLiteral("\r\n\r\n") + body;
    QByteArray ansi;
    // The text "Ã©" would be the bytes C3 A9, which decode would read as "é"; such a body goes out
    // as UTF-16. Pure ASCII reads the same either way.
    if (toWindows1252(text, ansi) && (isAscii(ansi) || !isValidUtf8(ansi)))
        return ansi;
    text = QLatin1String(NewHeader) + QStringLiteral("\r\n\r\n") + body;
    QByteArray out;
    out.resize(2 + 2 * text.size());
    out[0] = char(0xFF);
    out[1] = char(0xFE);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[2 + 2 * i] = char(c & 0xFF);
        out[3 + 2 * i] = char(c >> 8);
    }
    return out;
}
