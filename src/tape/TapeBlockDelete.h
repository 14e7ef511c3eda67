#pragma once

#include "colouring/TapeBlockLexer.h"
#include "documents/ByteEdits.h"
#include "tape/TapeLines.h"

/// The block-delete slash on the blocks of a range. The slash goes first in the block (before
/// its N word, after leading blanks); a block that has one keeps it with its level ("/2").
/// Empty lines, "%" lines and program number lines take none.
class TapeBlockDelete {
public:
    enum class Change { Add, Remove, Toggle };
    static ByteEdits apply(QByteArrayView bytes, Change change, TapeLines::Range range = {},
                           TapeDialect dialect = {});
};
