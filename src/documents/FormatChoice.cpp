/*
 * Maps the menu's encoding and line-end choices onto a TextFormat and back, and names a format for
 * display. The functions keep no state: the format comes in by value or const reference, and a
 * changed copy is returned.
 */
#include "documents/FormatChoice.h"

namespace {

QString encodingName(const TextFormat& f) {
    switch (f.encoding) {
    case TextFormat::Encoding::Ascii:
        return QStringLiteral("ASCII");
    case TextFormat::Encoding::Utf8:
        return f.bom ? QStringLiteral("UTF-8 with mark") : QStringLiteral("UTF-8");
    case TextFormat::Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case TextFormat::Encoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case TextFormat::Encoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    }
    // A value matching no case gives an empty name rather than undefined behaviour.
    return QString();
}

QString lineEndName(TextFormat::LineEnd lineEnd) {
    switch (lineEnd) {
    case TextFormat::LineEnd::CrLf:
        return QStringLiteral("CR LF");
    case TextFormat::LineEnd::Lf:
        return QStringLiteral("LF");
    case TextFormat::LineEnd::Cr:
        return QStringLiteral("CR");
    }
    return QString();
}

} // namespace

TextFormat FormatChoice::withEncoding(TextFormat format, Encoding encoding) {
    format.encoding = encoding == Encoding::Windows1252 ? TextFormat::Encoding::Windows1252
                                                        : TextFormat::Encoding::Utf8;
    // Set for every choice, so going from UTF-8 with mark to Windows-1252 also clears the mark.
    format.bom = encoding == Encoding::Utf8WithMark;
    return format;
}

TextFormat FormatChoice::withLineEnd(TextFormat format, TextFormat::LineEnd lineEnd) {
    format.lineEnd = lineEnd;
    return format;
}

// ASCII comes back as Utf8, so this is no exact inverse of withEncoding(): applying the result to
// an ASCII format turns it into UTF-8.
std::optional<FormatChoice::Encoding> FormatChoice::chosenEncoding(const TextFormat& format) {
    switch (format.encoding) {
    case TextFormat::Encoding::Ascii:
        return Encoding::Utf8;
    case TextFormat::Encoding::Utf8:
        return format.bom ? Encoding::Utf8WithMark : Encoding::Utf8;
    case TextFormat::Encoding::Windows1252:
        return Encoding::Windows1252;
    default:
        return std::nullopt;
    }
}

QString FormatChoice::describe(const TextFormat& format) {
    // Rich text is tested first, because its encoding and line end are not shown at all.
    if (format.rtf)
        return QStringLiteral("RTF");
    return encodingName(format) + QStringLiteral(", ") + lineEndName(format.lineEnd);
}
