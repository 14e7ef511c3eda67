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
        Utf16Le,     ///< well-formed UTF-16, little-endian, after its byte order mark
        Utf16Be,     ///< well-formed UTF-16, big-endian, after its byte order mark
    };
    enum class LineEnd { CrLf, Lf, Cr };

    Encoding encoding = Encoding::Ascii;
    /// The file began with the byte order mark of its encoding: the UTF-8 one with
    /// Encoding::Utf8 or in front of rich text (which the mark does not belong to, whatever the
    /// encoding); always with the UTF-16 encodings, which are known by their mark.
    bool bom = false;
    /// The first line end of the file; CRLF when it has none.
    LineEnd lineEnd = LineEnd::CrLf;
    /// The file is in Rich Text Format (its text begins with "{\rtf").
    bool rtf = false;

    static constexpr QByteArrayView Utf8Bom{"\xEF\xBB\xBF", 3};
    static constexpr QByteArrayView Utf16LeBom{"\xFF\xFE", 2};
    static constexpr QByteArrayView Utf16BeBom{"\xFE\xFF", 2};

    bool isUtf16() const { return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be; }
    /// The mark this format's file begins with (empty when it has none).
    QByteArrayView bomBytes() const;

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
    /// An even number of bytes in which every surrogate is one of a pair, in either order of
    /// bytes: text that decodes to Unicode and encodes back to the same bytes.
    static bool isValidUtf16(QByteArrayView bytes, bool bigEndian);
    static LineEnd firstLineEnd(QByteArrayView bytes);

    bool operator==(const TextFormat&) const = default;
};
