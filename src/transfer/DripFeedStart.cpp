/*
 * Finds where a part-way restart begins and builds the bytes to send for it. resolve() turns typed
 * text into a line index from 0, with lineOfBlock() looking up block numbers; restartText() takes
 * such an index and puts preamble() ahead of the remaining text. startOf() goes the other way,
 * from a line to a label that resolve() can read. No state is kept between calls.
 */
#include "transfer/DripFeedStart.h"

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeInterpreter.h"
#include "tape/TapeLines.h"

#include <QRegularExpression>

#include <vector>

std::optional<int> DripFeedStart::lineOfBlock(QByteArrayView text, int sequenceNumber,
                                              const TapeMachine& machine) {
    // One lexer serves the whole scan and is fed from the first line on, so whatever it carries
    // from line to line is right at each block. If a number occurs twice, the first block wins.
    TapeBlockLexer lexer(machine.dialect());
    std::vector<TapeToken> tokens;
    TapeLines lines(text);
    QByteArrayView line;
    while (true) {
        // Read before next(), which moves on to the following line; afterwards it would be one too
        // high.
        const int number = lines.lineNumber();
        if (!lines.next(line))
            break;
        lexer.lexLine(line, tokens);
        for (const TapeToken& t : tokens) {
            if (t.kind == TapeTokenKind::Blank || t.kind == TapeTokenKind::BlockDelete)
                continue;
            double value = 0;
            if (t.kind == TapeTokenKind::Sequence && TapeBlockLexer::numberOf(line, t, value) &&
                value == sequenceNumber)
                return number;
            break; // the sequence number stands first in its block, or not at all
        }
    }
    return std::nullopt;
}

// The state is taken before the line, so the chosen block does not count towards it: that block is
// sent itself, right after the preamble.
QByteArray DripFeedStart::preamble(QByteArrayView text, int line, const TapeMachine& machine) {
    return TapeInterpreter::stateBeforeLine(text, machine, line).preamble(QByteArray("\n"));
}

QByteArray DripFeedStart::restartText(QByteArrayView text, int line, const TapeMachine& machine) {
    TapeLines lines(text);
    QByteArrayView skipped;
    while (lines.lineNumber() < line && lines.next(skipped)) {
    }
    return preamble(text, line, machine) + text.sliced(lines.offset()).toByteArray();
}

bool DripFeedStart::resolve(QByteArrayView text, const QString& where, const TapeMachine& machine,
                            int& line, QString& error) {
    // Nine digits at most keep toInt() from overflowing: 999999999 still fits a 32-bit int.
    static const QRegularExpression block(QStringLiteral("^\\s*[Nn]?\\s*(\\d{1,9})\\s*$"));
    static const QRegularExpression lineForm(
        QStringLiteral("^\\s*(?:[Ll]|line)\\s*(\\d{1,9})\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = lineForm.match(where); m.hasMatch()) {
        const int l = m.captured(1).toInt();
        // The lines are counted with TapeLines, the same splitter that lineOfBlock() and
        // restartText() use, so the limit agrees with them. "L37" needs at least 37 lines and
        // gives index 36; on failure line is left untouched.
        int count = 0;
        TapeLines lines(text);
        QByteArrayView any;
        while (lines.next(any))
            ++count;
        if (l < 1 || l > count) {
            error = QStringLiteral("the tape has no line %1").arg(l);
            return false;
        }
        line = l - 1;
        return true;
    }
    if (const auto m = block.match(where); m.hasMatch()) {
        const auto found = lineOfBlock(text, m.captured(1).toInt(), machine);
        if (!found) {
            error = QStringLiteral("the tape has no block N%1").arg(m.captured(1));
            return false;
        }
        line = *found;
        return true;
    }
    error = QStringLiteral("'%1' is neither a block number (N120) nor a line (L37)").arg(where);
    return false;
}

QString DripFeedStart::startOf(QByteArrayView lineText, int line, const TapeMachine& machine) {
    if (line <= 0)
        return {};
    TapeBlockLexer lexer(machine.dialect());
    // The lexer sees this line without the ones before it, so it has to be told that the first %
    // is already past.
    lexer.setBeforeFirstPercent(false);
    std::vector<TapeToken> tokens;
    lexer.lexLine(lineText, tokens);
    for (const TapeToken& t : tokens) {
        if (t.kind == TapeTokenKind::Blank || t.kind == TapeTokenKind::BlockDelete)
            continue;
        double n = 0;
        // The cast to an integer matters for the text: arg() would print the double 1234567 as
        // "1.23457e+06".
        if (t.kind == TapeTokenKind::Sequence && TapeBlockLexer::numberOf(lineText, t, n))
            return QStringLiteral("N%1").arg(qint64(n));
        break;
    }
    return QStringLiteral("L%1").arg(line + 1);
}
