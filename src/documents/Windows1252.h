#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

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
};
