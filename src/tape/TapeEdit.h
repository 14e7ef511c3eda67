#pragma once

#include "colouring/TapeBlockLexer.h"
#include "documents/ByteEdits.h"
#include "tape/TapeLines.h"

#include <vector>

/// The walk the NC functions share: each line of the range read into tokens and handed to a
/// function that adds its replacements.
namespace TapeEdit {

/// perLine(const TapeLines::Line&, const std::vector<TapeToken>&, ByteEdits&) for each line of
/// the range; the lines before it are read too, so that the lexer knows where the tape starts.
template <typename PerLine>
ByteEdits eachLine(QByteArrayView bytes, TapeLines::Range range, TapeDialect dialect,
                   PerLine perLine) {
    ByteEdits edits;
    TapeBlockLexer lexer(dialect);
    std::vector<TapeToken> tokens;
    TapeLines lines(bytes);
    TapeLines::Line l;
    while (lines.next(l)) {
        const int line = lines.lineNumber() - 1;
        if (range.beyond(line))
            break;
        lexer.lexLine(l.text, tokens);
        if (range.contains(line))
            perLine(l, tokens, edits);
    }
    return edits;
}

} // namespace TapeEdit
