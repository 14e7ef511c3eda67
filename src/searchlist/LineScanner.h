#pragma once

#include "searchlist/ScanResult.h"

#include <QByteArrayView>
#include <QString>

class LineMatcher;
struct SearchItem;

/// Goes through the lines of a document's bytes (UTF-8, or Windows-1252 when utf8 is false)
/// and returns every line that holds a statement of the item's kind. Lines end at CR LF, LF
/// or a lone CR, as in the editor. Each line is trimmed of characters of code 32 or less,
/// its letters a to z upper-cased and its blanks removed before the patterns are compared.
ScanResult scanLines(QByteArrayView bytes, bool utf8, const SearchItem& item);

/// Scans the lines of a piece of a document as scanLines does, adding the hits to result and
/// numbering the lines on from line (the number of the line before the piece, updated to the
/// last line scanned). When atEnd is false the piece's last line is left for the next piece
/// unless its end is known: a line feed, or a CR followed by another byte. Returns the count
/// of bytes scanned, always the whole piece when atEnd is true; an empty piece holds no line.
qsizetype scanLinesOfPiece(QByteArrayView piece, bool atEnd, const LineMatcher& matcher, int& line,
                           ScanResult& result);
