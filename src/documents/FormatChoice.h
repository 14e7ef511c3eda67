#pragma once

#include "files/TextFormat.h"

#include <QString>

#include <optional>

/// The encodings and line ends a document can be given from the File menu, and how a
/// document's format is shown.
namespace FormatChoice {

enum class Encoding { Utf8, Utf8WithMark, Windows1252 };

/// The format saved after the encoding is chosen: the line ends and rich text as they were.
TextFormat withEncoding(TextFormat format, Encoding encoding);
TextFormat withLineEnd(TextFormat format, TextFormat::LineEnd lineEnd);

/// The choice a format stands for, to tick in the menu: plain ASCII is UTF-8 (a character
/// typed beyond it is saved so); UTF-16 is none of the three.
std::optional<Encoding> chosenEncoding(const TextFormat& format);

/// The format as the status bar shows it: "UTF-8, CR LF", "Windows-1252, LF",
/// "UTF-8 with mark, CR", "ASCII, LF", "UTF-16 LE, CR LF"; rich text is "RTF".
QString describe(const TextFormat& format);

} // namespace FormatChoice
