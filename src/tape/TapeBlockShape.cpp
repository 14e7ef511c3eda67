#include "tape/TapeBlockShape.h"

namespace {

int skipBlanks(const std::vector<TapeToken>& tokens, int i) {
    while (i < int(tokens.size()) && tokens[size_t(i)].kind == TapeTokenKind::Blank)
        ++i;
    return i;
}

} // namespace

TapeBlockShape TapeBlockShape::of(const std::vector<TapeToken>& tokens) {
    TapeBlockShape b;
    const int n = int(tokens.size());
    int i = skipBlanks(tokens, 0);
    if (i >= n)
        return b;
    const TapeTokenKind first = tokens[size_t(i)].kind;
    if (first == TapeTokenKind::Percent || first == TapeTokenKind::Leader) {
        b.kind = Kind::Tape;
        return b;
    }
    if (first == TapeTokenKind::ProgramNumber || first == TapeTokenKind::ProgramName) {
        b.kind = Kind::Program;
        return b;
    }
    if (first == TapeTokenKind::BlockDelete) {
        b.deleteToken = i;
        i = skipBlanks(tokens, i + 1);
    }
    b.bodyToken = i;
    if (i < n && tokens[size_t(i)].kind == TapeTokenKind::Sequence) {
        b.sequenceToken = i;
        i = skipBlanks(tokens, i + 1);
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
    if (i < n && tokens[size_t(i)].kind == TapeTokenKind::Variable)
        b.kind = Kind::Assignment;
    else if (onlyComments && b.sequenceToken < 0)
        b.kind = Kind::CommentOnly;
    else
        b.kind = Kind::Words;
    return b;
}

bool TapeBlockShape::textIs(QByteArrayView line, const TapeToken& token, QByteArrayView word) {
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
