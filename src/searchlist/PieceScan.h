#pragma once

#include "searchlist/ScanResult.h"

#include <QtGlobal>

#include <functional>

struct SearchItem;

/// Reads up to n bytes into a buffer: the count read, less than n only at the end of the
/// file, or -1 on an error.
using PieceReader = std::function<qint64(char* into, qint64 n)>;

/// The size of the buffer scanInPieces reads into, unless a line is longer.
inline constexpr qsizetype DefaultScanPieceSize = qsizetype(512) * 1024;

/// Reads a whole file through read and scans it for the item's lines piece by piece, through
/// one buffer of pieceSize bytes (grown for a longer line), into result: the same result as
/// scanLines over the file's bytes, with the encoding the editor gives the file (UTF-8, its
/// byte order mark skipped, when the whole file is valid UTF-8, else Windows-1252). False, with
/// result left as it was, when read fails. A sizeHint, the size the file is expected to have,
/// lets the result make room for its hits at once instead of growing step by step.
bool scanInPieces(const PieceReader& read, const SearchItem& item, ScanResult& result,
                  qint64 sizeHint = -1, qsizetype pieceSize = DefaultScanPieceSize);
