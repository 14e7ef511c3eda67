/*
 * Works out the byte edits that put a blank between touching words or take such blanks away.
 * TapeEdit::eachLine() hands each lambda a line with its tokens, and isWord() decides which tokens
 * count as words.
 */
#include "tape/TapeSpacing.h"

#include "tape/TapeEdit.h"

namespace {

bool isWord(TapeTokenKind kind) {
    switch (kind) {
    case TapeTokenKind::Sequence:
    case TapeTokenKind::Word:
    case TapeTokenKind::ProgramNumber:
    case TapeTokenKind::ProgramName:
    case TapeTokenKind::Comment:
        return true;
    default:
        return false;
    }
}

} // namespace

ByteEdits TapeSpacing::insertBlanks(QByteArrayView bytes, TapeLines::Range range,
                                    TapeDialect dialect) {
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [](const TapeLines::Line& l, const std::vector<TapeToken>& tokens, ByteEdits& edits) {
            // A blank between two words is a token of its own, so spaced words are not neighbours
            // here and get no second blank. In "G1X5" one goes in before X.
            for (size_t i = 1; i < tokens.size(); ++i)
                if (isWord(tokens[i - 1].kind) && isWord(tokens[i].kind))
                    edits.insert(l.start + tokens[i].start, " ");
        });
}

ByteEdits TapeSpacing::removeBlanks(QByteArrayView bytes, TapeLines::Range range,
                                    TapeDialect dialect) {
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [](const TapeLines::Line& l, const std::vector<TapeToken>& tokens, ByteEdits& edits) {
            // Both neighbours must exist; writing i + 1 < size() also keeps an empty token list
            // from wrapping the unsigned size.
            for (size_t i = 1; i + 1 < tokens.size(); ++i)
                if (tokens[i].kind == TapeTokenKind::Blank && isWord(tokens[i - 1].kind) &&
                    isWord(tokens[i + 1].kind))
                    edits.remove(l.start + tokens[i].start, tokens[i].length);
        });
}
