#pragma once

#include "searchlist/ScanResult.h"

#include <QByteArrayView>
#include <QString>

struct SearchItem;

/// Goes through the lines of a document's bytes (UTF-8, or Windows-1252 when utf8 is false)
/// and returns every line that holds a statement of the item's kind. Lines end at CR LF, LF
/// or a lone CR, as in the editor. Each line is trimmed of characters of code 32 or less,
/// its letters a to z upper-cased and its blanks removed before the patterns are compared.
ScanResult ScanLines(QByteArrayView bytes, bool utf8, const SearchItem& item);
