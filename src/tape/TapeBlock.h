#pragma once

#include "colouring/TapeBlockLexer.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

/// The words of one block, read from its tokens: one value per address letter, the G and M
/// codes in the order written, and what else the line held.
struct TapeBlock {
    /// A value given for an address letter A-Z.
    bool has(char letter) const { return (m_present >> (letter - 'A')) & 1; }
    double value(char letter) const { return m_values[letter - 'A']; }
    /// Whether the number was written with a decimal point.
    bool hasPoint(char letter) const { return (m_point >> (letter - 'A')) & 1; }
    bool hasAny(std::uint32_t letters) const { return (m_present & letters) != 0; }
    static constexpr std::uint32_t bit(char letter) { return 1u << (letter - 'A'); }

    /// G codes times ten (G1 is 10, G90.1 is 901), M codes as written.
    int gCodes[8] = {};
    int gCount = 0;
    int mCodes[8] = {};
    int mCount = 0;

    bool blockDelete = false;
    bool percent = false;
    int programNumber = -1; ///< O or ":" at the block's start, -1 without
    bool empty = true;      ///< no word at all (blanks, comments)
    QByteArrayView comment; ///< the first comment's text, without its parentheses

    /// What the line held that the block cannot run, each a message for the diagnostics.
    std::vector<QString> problems;

    /// Reads the tokens of one line. Expressions and variables are read, not evaluated: a
    /// block that holds them is told as a problem.
    void read(QByteArrayView line, const TapeToken* begin, const TapeToken* end);

private:
    double m_values[26]; // only those of present letters are set
    std::uint32_t m_present = 0;
    std::uint32_t m_point = 0;
};
