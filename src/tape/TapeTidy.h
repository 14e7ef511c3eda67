#pragma once

#include "colouring/TapeBlockLexer.h"
#include "documents/ByteEdits.h"
#include "tape/TapeLines.h"

/// Two clean-ups of a range of a tape.
class TapeTidy {
public:
    /// Takes away the lines that hold nothing but blanks, each with its line end (the blanks of
    /// a last line that has no line end).
    static ByteEdits removeEmptyLines(QByteArrayView bytes, TapeLines::Range range = {},
                                      TapeDialect dialect = {});
    /// Upper-cases the letters outside comments, the leader and program names.
    static ByteEdits upperCase(QByteArrayView bytes, TapeLines::Range range = {},
                               TapeDialect dialect = {});
};
