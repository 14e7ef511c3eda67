#pragma once

#include "colouring/TapeBlockLexer.h"
#include "compare/CompareOptions.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

/// A line's normalised text, hashed to 128 bits: two lines are taken for equal when their keys
/// are (the chance that two different lines share a key is far below one in 10^20).
struct LineKey {
    std::uint64_t lo = 0, hi = 0;
    bool operator==(const LineKey&) const = default;
};

/// One word of a line as the compare sees it: where it stands in the line's bytes, and what
/// it is compared by (its number, or its normalised text).
struct NormWord {
    int start = 0;
    int length = 0;
    bool numeric = false;
    char letter = 0;
    double value = 0;
    QByteArray text; ///< the normalised text; for a number, the address letter alone
};

/// Turns a line into what the switches of a compare leave of it. Tape words are read with the
/// shared lexer of tape blocks, so that a line is read as the colouring and the interpreter read
/// it; without a switch that knows tape words a line is plain text (blanks and letter case
/// still fold when asked). Lines are given in file order: the lexer keeps the one state a tape
/// carries from line to line.
class BlockNormaliser {
public:
    explicit BlockNormaliser(const CompareOptions& options);

    /// The key of the next line (without its line end; the end counts only when the options
    /// say so).
    LineKey keyOf(QByteArrayView line, QByteArrayView lineEnd);
    /// The words of the next line that the switches leave; the runs of blanks among them only
    /// when blanks is set (they count for a line, but are not words to mark).
    void wordsOf(QByteArrayView line, std::vector<NormWord>& out, bool blanks);

    /// The state the lexer carries between lines, so that a line can be read again alone.
    bool beforeFirstPercent() const { return m_lexer.beforeFirstPercent(); }
    void setBeforeFirstPercent(bool before) { m_lexer.setBeforeFirstPercent(before); }

    /// Words and lines compared as the switches say: numbers within the tolerance.
    bool sameWord(const NormWord& a, const NormWord& b) const;
    bool sameWords(const std::vector<NormWord>& a, const std::vector<NormWord>& b) const;

    static LineKey hash(QByteArrayView bytes);

private:
    struct Piece {
        int start, length;
        bool numeric;
        char letter;
        double value;
    };
    /// Calls f(Piece) for every word the switches leave, in line order.
    template <class F> void forEachWord(QByteArrayView line, F f);
    template <class F> void forEachPlainWord(QByteArrayView line, F f) const;
    void appendText(QByteArrayView text, QByteArray& out) const;
    std::int64_t quantised(double value) const;

    CompareOptions m_options;
    TapeBlockLexer m_lexer;
    std::vector<TapeToken> m_tokens;
    QByteArray m_scratch;
};
