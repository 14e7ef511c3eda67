#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

/// Windows-1252 text, lossless in both directions for every byte: the five bytes the code page
/// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the code points of the same number.
class Windows1252 {
public:
    static QChar toUnicode(uchar byte);
    /// The byte for a character, or -1 when the code page has none.
    static int fromUnicode(QChar ch);

    static QString decode(QByteArrayView bytes);
    /// Characters the code page cannot hold become "?"; *lossless tells whether any did.
    static QByteArray encode(QStringView text, bool* lossless = nullptr);

    /// The UTF-8 form of Windows-1252 bytes; bytes below 0x80 are copied as they are.
    static QByteArray toUtf8(QByteArrayView bytes);
    /// The Windows-1252 bytes of well-formed UTF-8 text, or nothing when a character has no
    /// byte in the code page. toUtf8 and fromUtf8 undo each other for any bytes.
    static std::optional<QByteArray> fromUtf8(QByteArrayView utf8);
};
