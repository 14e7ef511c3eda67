#pragma once

#include "files/RtfDocument.h"

#include <QByteArrayView>

/// Reads Rich Text Format into plain text and formatting runs: bold, italic, underline,
/// strike-out, colour (\cf with \colortbl), size (\fs) and font (\f with \fonttbl).
///
/// Groups, control words and symbols, \par, \line and \tab (as "\r\n", "\r\n" and "\t"),
/// \'hh escapes (Windows-1252), \uN with \ucN fallback skipping and \binN are understood; a
/// carriage return or line feed given as a character is a line break too, so every break in
/// the text is "\r\n". Ignorable destinations (\*, the tables, stylesheet, info, pictures,
/// headers and the like) are skipped. Damaged or truncated input gives the text read up to
/// the damage.
class RtfReader {
public:
    static RtfDocument read(QByteArrayView rtf);
};
