#pragma once

#include "colouring/TapeBlockLexer.h"
#include "documents/ByteEdits.h"
#include "tape/TapeLines.h"

/// Comments a range of blocks out and back in. Where ";" starts a comment the block becomes
/// "; " and the block; otherwise it goes into parentheses, its own parentheses written "<" and
/// ">" so that the comment is not closed early. Taking a comment back restores the bytes
/// exactly. Empty lines and "%" lines are left as they are, as are blocks that hold "<" or ">"
/// when parentheses are used (they could not be told apart on the way back).
class TapeComments {
public:
    static ByteEdits commentOut(QByteArrayView bytes, TapeLines::Range range = {},
                                TapeDialect dialect = {});
    /// Takes back what commentOut made: a line that begins with "; " (";" a comment), or that
    /// is one comment from its first byte to its last.
    static ByteEdits commentIn(QByteArrayView bytes, TapeLines::Range range = {},
                               TapeDialect dialect = {});
};
