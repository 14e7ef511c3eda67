/*
 * Finds the address word at a column of one tape line and works out new value text for it from a
 * typed expression. The Word from wordAt goes to compute with the same line, because its byte
 * offsets are used to slice that line again. The line itself is left unchanged; the caller puts
 * the returned text in place.
 */
#include "tape/WordCalculation.h"

#include "tape/TapeNumberForm.h"
#include "views/CalcExpression.h"

#include <vector>

std::optional<WordCalculation::Word> WordCalculation::wordAt(QByteArrayView line, int column,
                                                             const TapeDialect& dialect) {
    TapeBlockLexer lexer(dialect);
    lexer.setBeforeFirstPercent(false);
    std::vector<TapeToken> tokens;
    lexer.lexLine(line, tokens);
    // The word the caret stands on, else the one it stands right after.
    const TapeToken* found = nullptr;
    for (const TapeToken& t : tokens)
        if (t.kind == TapeTokenKind::Word && t.letter != 'N' && t.letter != 'O' &&
            column >= t.start && column < t.start + t.length)
            found = &t;
    // Reached by a caret with no word under it: in "X10Y20" column 3 already took Y20 above, while
    // column 6 takes it here.
    for (const TapeToken& t : tokens)
        if (!found && t.kind == TapeTokenKind::Word && t.letter != 'N' && t.letter != 'O' &&
            column == t.start + t.length)
            found = &t;
    if (found) {
        const TapeToken& t = *found;
        Word w;
        if (!TapeBlockLexer::numberOf(line, t, w.value))
            return std::nullopt;
        w.letter = t.letter;
        w.valueStart = t.valueStart;
        w.valueEnd = t.valueStart + t.valueLength;
        return w;
    }
    return std::nullopt;
}

std::optional<QByteArray> WordCalculation::compute(QByteArrayView line, const Word& word,
                                                   const QString& expression, QString* error) {
    const QString e = expression.trimmed();
    const bool onValue = !e.isEmpty() && QStringLiteral("+-*/").contains(e.front());
    // The brackets keep a negative value whole, so -5 with "*2" is read as (-5)*2. A typed "-3"
    // therefore subtracts 3 and does not replace the value.
    const QString whole = onValue ? QStringLiteral("(%1)").arg(word.value, 0, 'g', 15) + e : e;
    double value = 0;
    if (CalcExpression::evaluate(whole, &value) != CalcExpression::State::Complete) {
        // The caller may pass a null error when it has no use for the reason.
        if (error)
            *error = QStringLiteral("'%1' has no value").arg(e);
        return std::nullopt;
    }
    const TapeNumberForm form =
        TapeNumberForm::of(line.sliced(word.valueStart, word.valueEnd - word.valueStart));
    // G, M, T and the like hold whole numbers.
    const bool whole_ = QByteArrayView("GMTHDSLP").contains(word.letter) && !form.point;
    return form.write(value, whole_ ? 0 : 3);
}
