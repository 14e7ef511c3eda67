#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// How a tape wrote a number (a decimal point or not, how many decimals, a zero before the
/// point, trailing zeros), so that a new value can be written the same way.
struct TapeNumberForm {
    bool point = true;
    int decimals = 3;
    bool leadingZero = true;
    int intDigits = 1;  ///< digits before the point, leading zeros counted
    bool fixed = false; ///< trailing zeros written: every number has its full decimals

    /// The form of a word's value as written ("10.500", "-.5", "0", "5.").
    static TapeNumberForm of(QByteArrayView value);
    /// The value in this form, with at least unitDecimals places where the form has a point
    /// or the value is not whole (trailing zeros dropped down to the form's own decimals, or
    /// kept all for a fixed form); "-0" is written as "0".
    QByteArray write(double value, int unitDecimals) const;
};
