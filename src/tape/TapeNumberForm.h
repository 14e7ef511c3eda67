#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// How a tape wrote a number (a decimal point or not, how many decimals, a zero before the
/// point, trailing zeros), so that a new value can be written the same way.
struct TapeNumberForm {
    bool point = true;
    int decimals = 3;
    bool leadingZero = true;
    int intDigits = 0;  ///< digits before the point where the tape pads with zeros, else 0
    bool fixed = false; ///< trailing zeros written: every number has its full decimals

    /// The form of a word's value as written ("10.500", "-.5", "0", "5.").
    static TapeNumberForm of(QByteArrayView value);
    /// The value in this form: a whole number without a point where the form has none, else
    /// with a point and up to unitDecimals places (the form's own, if more), trailing zeros
    /// dropped unless the form keeps them all; "-0" is written as "0".
    QByteArray write(double value, int unitDecimals) const;
};
