#pragma once

#include <QString>

/// What is typed into the calculator box: a number or an arithmetic of numbers ("25.4*2",
/// "(1+2)/4", "-3"), with "*" and "/" before "+" and "-" and parentheses, the decimal point
/// a ".". Spaces are passed over.
class CalcExpression {
public:
    enum class State {
        Complete, ///< a whole expression with a value
        Partial,  ///< characters of an expression, not yet a whole one (or one without a
                  ///< value, as a division by zero)
        Refused,  ///< a character no expression holds
    };

    /// Reads text; value is set when the state is Complete.
    static State evaluate(const QString& text, double* value = nullptr);
    /// True for the characters an expression is made of.
    static bool allowed(QChar c);
};
