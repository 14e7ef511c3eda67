#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// How a file's bytes are laid out: what the editor needs to show them and to save them back
/// unchanged.
struct TextFormat {
    enum class Encoding {
        Ascii,       ///< only bytes below 0x80 (and no BOM): the editor holds them as they are
        Utf8,        ///< valid UTF-8 with at least one multi-byte sequence, or with a BOM
        Windows1252, ///< anything else: decoded to UTF-8 for the editor, encoded back on save
    };
    enum class LineEnd { CrLf, Lf, Cr };

    Encoding encoding = Encoding::Ascii;
    /// The file began with the UTF-8 byte order mark; only with Encoding::Utf8, or in front of
    /// rich text (which the mark does not belong to, whatever the encoding).
    bool bom = false;
    /// The first line end of the file; CRLF when it has none.
    LineEnd lineEnd = LineEnd::CrLf;
    /// The file is in Rich Text Format (its text begins with "{\rtf").
    bool rtf = false;

    static constexpr QByteArrayView Utf8Bom{"\xEF\xBB\xBF", 3};

    /// The format of a whole file's bytes.
    static TextFormat detect(QByteArrayView fileBytes);
    /// The bytes the editor gets for a file of this format: without the BOM when there is one.
    QByteArrayView bufferOf(QByteArrayView fileBytes) const;
    /// The format a file takes when the editor's UTF-8 text is saved in this one: an ASCII
    /// file (or a new document) that now holds other characters becomes UTF-8 without a BOM,
    /// the encoding most programs on this system expect; every other format stays.
    TextFormat savedWith(QByteArrayView utf8Text) const;
    /// "\r\n", "\n" or "\r".
    QByteArrayView lineEndBytes() const;

    /// The number of leading bytes below 0x80 (the whole size when every byte is).
    static qsizetype asciiPrefixLength(QByteArrayView bytes);
    /// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool isValidUtf8(QByteArrayView bytes);
    static LineEnd firstLineEnd(QByteArrayView bytes);

    bool operator==(const TextFormat&) const = default;
};
