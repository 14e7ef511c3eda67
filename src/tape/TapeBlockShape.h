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
    /// The first token after the slash (and its blanks): where a new N word goes (for a
    /// program line, its program number).
    int bodyToken = -1;
    /// The first token after the N word, or bodyToken when there is none.
    int afterSequence = -1;

    static TapeBlockShape of(const std::vector<TapeToken>& tokens);
    /// The block of the tokens [begin, end) of a line (one of the blocks between its ";" where
    /// the machine reads ";" as an end of block); the indices returned count from the line's
    /// first token.
    static TapeBlockShape of(const std::vector<TapeToken>& tokens, int begin, int end);
    /// The end of the block that starts at token begin: the index of its end of block, or the
    /// number of tokens.
    static int blockEnd(const std::vector<TapeToken>& tokens, int begin);

    /// The token's text in upper case equals word (ASCII letters only).
    static bool textIs(QByteArrayView line, const TapeToken& token, QByteArrayView word);
};
