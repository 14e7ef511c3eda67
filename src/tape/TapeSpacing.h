#pragma once

#include "colouring/TapeBlockLexer.h"
#include "documents/ByteEdits.h"
#include "tape/TapeLines.h"

/// Blanks between the words of tape blocks: one put between two words that touch, or the
/// blanks between words taken away. Words are address words with their values, N words,
/// program numbers and names, and comments; nothing changes inside a comment or a word, nor in
/// the blanks of a macro statement or an expression, nor before the first word or after the
/// last.
class TapeSpacing {
public:
    static ByteEdits insertBlanks(QByteArrayView bytes, TapeLines::Range range = {},
                                  TapeDialect dialect = {});
    static ByteEdits removeBlanks(QByteArrayView bytes, TapeLines::Range range = {},
                                  TapeDialect dialect = {});
};
