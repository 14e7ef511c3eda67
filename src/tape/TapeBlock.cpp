/*
 * Sorts the tokens of one block into flags, G and M code lists and one number per address letter.
 * read() resets the block, walks the tokens once and passes numeric words to setValue(), which
 * keeps the values packed in alphabetical order beside a bit mask of the letters present. Whatever
 * cannot be run becomes a message in problems, and reading goes on.
 */
#include "tape/TapeBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QString quoted(QByteArrayView line, const TapeToken& t) {
    return QString::fromLatin1(line.sliced(t.start, t.length).trimmed());
}

// The address letters the interpreter reads.
constexpr std::uint32_t kKnown = [] {
    // The loop over the literal also meets its closing zero byte, which the test skips before it
    // could reach the shift.
    std::uint32_t bits = 0;
    for (char c : "DFGHIJKLMNPQRSTXYZ")
        if (c)
            bits |= 1u << (c - 'A');
    return bits;
}();

} // namespace

void TapeBlock::read(QByteArrayView line, const TapeToken* begin, const TapeToken* end) {
    // A block is read again in place where the reader keeps its memory.
    gCount = mCount = 0;
    blockDelete = percent = false;
    programNumber = -1;
    empty = true;
    comment = QByteArrayView();
    problems.clear();
    // m_values needs no clearing, since only slots counted by m_present hold values.
    m_present = m_point = m_negative = 0;
    m_largest = 0;
    bool macro = false;
    for (const TapeToken* token = begin; token != end; ++token) {
        const TapeToken& t = *token;
        switch (t.kind) {
        // These leave empty as it is, as do "%", the slash and comments, so a line of nothing else
        // counts as empty.
        case TapeTokenKind::Blank:
        case TapeTokenKind::Leader:
        case TapeTokenKind::EndOfBlock:
        case TapeTokenKind::ProgramName:
            break;
        case TapeTokenKind::Percent:
            percent = true;
            break;
        case TapeTokenKind::BlockDelete:
            blockDelete = true;
            break;
        case TapeTokenKind::Comment:
            if (t.unclosed)
                problems.push_back(QStringLiteral("comment not closed"));
            // Only the first comment is kept, as a view into line, so the line's bytes must
            // outlive its use. "(TOOL 1)" loses one character at each end; an unclosed one loses
            // only the first.
            if (comment.isNull()) {
                const bool paren = line[t.start] == '(';
                const int skip = 1;
                const int drop = paren && !t.unclosed ? 1 : 0;
                comment = line.sliced(t.start + skip, t.length - skip - drop).trimmed();
            }
            break;
        case TapeTokenKind::ProgramNumber: {
            double v = 0;
            // The cap keeps the conversion within int; a number that cannot be read leaves -1.
            if (TapeBlockLexer::numberOf(line, t, v))
                programNumber = int(std::min(v, 1e9));
            empty = false;
            break;
        }
        case TapeTokenKind::Sequence: {
            double v = 0;
            if (TapeBlockLexer::numberOf(line, t, v)) {
                setValue('N', v);
            }
            empty = false;
            break;
        }
        case TapeTokenKind::Word: {
            empty = false;
            double v = 0;
            bool point = false;
            if (!TapeBlockLexer::numberOf(line, t, v, &point)) {
                macro = true;
                break;
            }
            const int index = t.letter - 'A';
            if (t.letter == 'G') {
                // Codes past the eighth are not stored, so gCount stays within the array. Rounding
                // makes G90.1 exactly 901 even if the product falls a hair short.
                if (gCount < 8)
                    gCodes[gCount++] = int(std::lround(v * 10));
                break;
            }
            if (t.letter == 'M') {
                if (mCount < 8)
                    mCodes[mCount++] = int(std::min(std::fabs(v), 1e6));
                break;
            }
            // The range test must come first, because bit() may only shift for A to Z.
            if (index < 0 || index >= 26 || !(kKnown & bit(t.letter))) {
                // Rotary and secondary axes, and letters no block takes here.
                problems.push_back(QStringLiteral("unknown word \"%1\"").arg(quoted(line, t)));
                break;
            }
            if (m_present & bit(t.letter))
                problems.push_back(
                    QStringLiteral("%1 given twice; the last one counts").arg(QChar(t.letter)));
            setValue(t.letter, v);
            // The point flag follows the latest value, so a repeated word without a point clears
            // it.
            if (point)
                m_point |= bit(t.letter);
            else
                m_point &= ~bit(t.letter);
            break;
        }
        case TapeTokenKind::Unknown:
            empty = false;
            problems.push_back(QStringLiteral("unknown word \"%1\"").arg(quoted(line, t)));
            break;
        default: // variables, expressions, macro words and functions
            empty = false;
            macro = true;
            break;
        }
    }
    // Told once per block, however many macro tokens it held.
    if (macro)
        problems.push_back(QStringLiteral("macro statement not evaluated"));
}

void TapeBlock::setValue(char letter, double v) {
    const std::uint32_t b = bit(letter);
    // The rank is the number of present letters earlier in the alphabet. With X and Z stored, a
    // new Y gets rank 1 and Z moves from slot 1 to slot 2; a letter already present is overwritten
    // in place.
    const int rank = std::popcount(m_present & (b - 1));
    if (!(m_present & b)) {
        const int count = std::popcount(m_present);
        std::memmove(m_values + rank + 1, m_values + rank, sizeof(double) * size_t(count - rank));
        m_present |= b;
    }
    m_values[rank] = v;
    if (v < 0)
        m_negative |= b;
    else
        m_negative &= ~b;
    m_largest = std::max(m_largest, std::fabs(v));
}
