/*
 * Sorts a block of tokens into a kind in one forward walk: an optional slash, then an optional
 * sequence number, then whatever is left decides. Blanks between these parts are stepped over. The
 * result holds token indices, with -1 for a part that was not found or not reached.
 */
#include "tape/TapeBlockShape.h"

namespace {

int skipBlanks(const std::vector<TapeToken>& tokens, int i, int end) {
    while (i < end && tokens[size_t(i)].kind == TapeTokenKind::Blank)
        ++i;
    return i;
}

} // namespace

TapeBlockShape TapeBlockShape::of(const std::vector<TapeToken>& tokens) {
    return of(tokens, 0, int(tokens.size()));
}

int TapeBlockShape::blockEnd(const std::vector<TapeToken>& tokens, int begin) {
    const int n = int(tokens.size());
    while (begin < n && tokens[size_t(begin)].kind != TapeTokenKind::EndOfBlock)
        ++begin;
    return begin;
}

TapeBlockShape TapeBlockShape::of(const std::vector<TapeToken>& tokens, int begin, int end) {
    TapeBlockShape b;
    const int n = end;
    int i = skipBlanks(tokens, begin, n);
    if (i >= n)
        return b;
    const TapeTokenKind first = tokens[size_t(i)].kind;
    // These lines return before any index is set, so a caller must look at the kind before it uses
    // bodyToken.
    if (first == TapeTokenKind::Percent || first == TapeTokenKind::Leader) {
        b.kind = Kind::Tape;
        return b;
    }
    if (first == TapeTokenKind::ProgramNumber || first == TapeTokenKind::ProgramName) {
        b.kind = Kind::Program;
        b.bodyToken = b.afterSequence = i;
        return b;
    }
    if (first == TapeTokenKind::BlockDelete) {
        b.deleteToken = i;
        i = skipBlanks(tokens, i + 1, n);
    }
    // When nothing follows the slash this equals end, one past the block's last token, so check it
    // before indexing with it.
    b.bodyToken = i;
    if (i < n && tokens[size_t(i)].kind == TapeTokenKind::Sequence) {
        b.sequenceToken = i;
        i = skipBlanks(tokens, i + 1, n);
    }
    b.afterSequence = i;
    bool onlyComments = true;
    for (int k = i; k < n; ++k) {
        const TapeTokenKind kind = tokens[size_t(k)].kind;
        if (kind != TapeTokenKind::Blank && kind != TapeTokenKind::Comment &&
            kind != TapeTokenKind::EndOfBlock) {
            onlyComments = false;
            break;
        }
    }
    // "N10 (TEXT)" holds only a comment after its number, yet the sequence test makes it Words;
    // "(TEXT)" alone is CommentOnly.
    if (i < n && tokens[size_t(i)].kind == TapeTokenKind::Variable)
        b.kind = Kind::Assignment;
    else if (onlyComments && b.sequenceToken < 0)
        b.kind = Kind::CommentOnly;
    else
        b.kind = Kind::Words;
    return b;
}

bool TapeBlockShape::textIs(QByteArrayView line, const TapeToken& token, QByteArrayView word) {
    // Equal lengths keep word[i] in range. Only the line's letters are raised, so word must be
    // passed in upper case.
    if (token.length != word.size())
        return false;
    for (int i = 0; i < token.length; ++i) {
        char c = line[token.start + i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}
