#pragma once

#include "colouring/TapeBlockLexer.h"

#include <QByteArrayView>
#include <QString>

#include <bit>
#include <cstdint>
#include <vector>

/// The words of one block, read from its tokens: one value per address letter, the G and M
/// codes in the order written, and what else the line held.
struct TapeBlock {
    /// A value given for an address letter A-Z.
    bool has(char letter) const { return (m_present >> (letter - 'A')) & 1; }
    double value(char letter) const {
        return m_values[std::popcount(m_present & (bit(letter) - 1))];
    }
    /// Whether the number was written with a decimal point.
    bool hasPoint(char letter) const { return (m_point >> (letter - 'A')) & 1; }
    bool hasAny(std::uint32_t letters) const { return (m_present & letters) != 0; }
    static constexpr std::uint32_t bit(char letter) { return 1u << (letter - 'A'); }
    /// The largest magnitude of the values given (0 without any).
    double largest() const { return m_largest; }
    /// The letters given a negative value.
    std::uint32_t negatives() const { return m_negative; }

    // The fields every block reads first stand together.
    bool blockDelete = false;
    bool percent = false;
    bool empty = true;      ///< no word at all (blanks, comments)
    int programNumber = -1; ///< O or ":" at the block's start, -1 without
    int gCount = 0;
    int mCount = 0;
    /// G codes times ten (G1 is 10, G90.1 is 901), M codes as written.
    int gCodes[8] = {};
    int mCodes[8] = {};
    QByteArrayView comment; ///< the first comment's text, without its parentheses

    /// What the line held that the block cannot run, each a message for the diagnostics.
    std::vector<QString> problems;

    /// Reads the tokens of one line. Expressions and variables are read, not evaluated: a
    /// block that holds them is told as a problem.
    void read(QByteArrayView line, const TapeToken* begin, const TapeToken* end);

private:
    void setValue(char letter, double v);

    std::uint32_t m_present = 0;
    std::uint32_t m_point = 0;
    std::uint32_t m_negative = 0;
    double m_largest = 0;
    // The values of the present letters in the order of the alphabet, packed, so that a
    // block touches only as much memory as it has words.
    double m_values[26];
};
