/*
 * Computes the value of a typed arithmetic. CalcExpression::evaluate first refuses the text if it
 * holds a foreign character, then lets Reader walk it once from left to right. In Reader, sum
 * calls product, product calls factor, and factor comes back to sum for parentheses; they share
 * the position m_at, which only moves forward. A step that fails passes false up the chain, and
 * evaluate turns that into Partial.
 */
#include "views/CalcExpression.h"

#include <cmath>

namespace {

/// A recursive-descent reading of the grammar
///   sum := product (("+" | "-") product)*
///   product := factor (("*" | "/") factor)*
///   factor := ("+" | "-") factor | number | "(" sum ")"
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    // Succeeds only when the sum uses up the text: "2 3" stops after the 2 and fails, and a result
    // that overflowed to infinity is no value.
    bool whole(double& value) {
        if (!sum(value))
            return false;
        skipSpaces();
        return m_at == m_text.size() && std::isfinite(value);
    }

private:
    void skipSpaces() {
        while (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char(' '))
            ++m_at;
    }
    // Moves past c only on a match, so a caller can try one character after another at the same
    // place.
    bool take(char c) {
        skipSpaces();
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char(c)) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Adding inside the loop groups from the left: "8-3-2" gives 5-2 = 3.
    bool sum(double& value) {
        if (!product(value))
            return false;
        for (;;) {
            double next = 0;
            if (take('+')) {
                if (!product(next))
                    return false;
                value += next;
            } else if (take('-')) {
                if (!product(next))
                    return false;
                value -= next;
            } else {
                return true;
            }
        }
    }
    bool product(double& value) {
        if (!factor(value))
            return false;
        for (;;) {
            double next = 0;
            if (take('*')) {
                if (!factor(next))
                    return false;
                value *= next;
            } else if (take('/')) {
                // A zero divisor fails the whole reading, so "1/0" ends as Partial and not as
                // infinity.
                if (!factor(next) || next == 0.0)
                    return false;
                value /= next;
            } else {
                return true;
            }
        }
    }
    // A sign applies to the factor after it and may repeat: "2*-3" is -6 and "--3" is 3.
    bool factor(double& value) {
        if (take('-')) {
            if (!factor(value))
                return false;
            value = -value;
            return true;
        }
        if (take('+'))
            return factor(value);
        if (take('(')) {
            if (!sum(value))
                return false;
            return take(')');
        }
        return number(value);
    }
    bool number(double& value) {
        skipSpaces();
        const qsizetype start = m_at;
        qsizetype digits = 0;
        bool point = false;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c.isDigit() && c.unicode() < 128) {
                ++digits;
            } else if (c == QLatin1Char('.') && !point) {
                point = true;
            } else {
                break;
            }
            ++m_at;
        }
        // "5." and ".5" are numbers, but a lone "." has no digit and fails here.
        if (digits == 0)
            return false;
        bool ok = false;
        value = m_text.mid(start, m_at - start).toDouble(&ok);
        return ok;
    }

    // A reference, so the text must outlive the Reader.
    const QString& m_text;
    qsizetype m_at = 0;
};

} // namespace

bool CalcExpression::allowed(QChar c) {
    return (c.isDigit() && c.unicode() < 128) || QStringLiteral(".+-*/() ").contains(c);
}

CalcExpression::State CalcExpression::evaluate(const QString& text, double* value) {
    for (const QChar c : text)
        if (!allowed(c))
            return State::Refused;
    double result = 0;
    if (!Reader(text).whole(result))
        return State::Partial;
    if (value)
        *value = result;
    return State::Complete;
}
