#pragma once

#include "colouring/TapeBlockLexer.h"

#include <vector>

/// What a tape line is as a block, read from its tokens: where its block-delete slash and its
/// sequence number stand, and whether it is a block a renumber numbers.
struct TapeBlockShape {
    enum class Kind {
        Empty,       ///< nothing but blanks
        Tape,        ///< "%" or the leader
        Program,     ///< "O1234", ":1234" or "<NAME>" at its start
        CommentOnly, ///< nothing but comments (and an end of block)
        Assignment,  ///< "#1=..." (after a slash and a number, if any)
        Words,       ///< every other block: words, macro statements
    };
    Kind kind = Kind::Empty;
    int deleteToken = -1;   ///< the "/" or "/n" at its start
    int sequenceToken = -1; ///< its "N" word
    /// The first token after the slash (and its blanks): where a new N word goes.
    int bodyToken = -1;
    /// The first token after the N word, or bodyToken when there is none.
    int afterSequence = -1;

    static TapeBlockShape of(const std::vector<TapeToken>& tokens);

    /// The token's text in upper case equals word (ASCII letters only).
    static bool textIs(QByteArrayView line, const TapeToken& token, QByteArrayView word);
};
