#include "tape/TapeNumberForm.h"

#include <algorithm>
#include <cmath>

TapeNumberForm TapeNumberForm::of(QByteArrayView value) {
    TapeNumberForm f;
    const QByteArrayView v = value.trimmed();
    const qsizetype dot = v.indexOf('.');
    f.point = dot >= 0;
    qsizetype digitsStart = 0;
    while (digitsStart < v.size() &&
           (v[digitsStart] == '-' || v[digitsStart] == '+' || v[digitsStart] == ' '))
        ++digitsStart;
    const qsizetype intEnd = f.point ? dot : v.size();
    // A width to keep only where the tape pads with zeros ("010.5").
    const qsizetype width = intEnd - digitsStart;
    f.intDigits = width > 1 && v[digitsStart] == '0' ? int(width) : 0;
    f.leadingZero = width > 0;
    f.decimals = f.point ? int(v.size() - dot - 1) : 0;
    f.fixed = f.decimals > 0 && v.endsWith('0');
    return f;
}

QByteArray TapeNumberForm::write(double value, int unitDecimals) const {
    if (!point) {
        const double whole = std::round(value);
        if (std::fabs(value - whole) < 0.5 * std::pow(10.0, -unitDecimals))
            return QByteArray::number(qint64(whole));
    }
    const int most = std::max(point ? decimals : 0, unitDecimals);
    QByteArray s = QByteArray::number(value, 'f', most);
    // Trailing zeros go, unless the tape writes every number with its full decimals.
    const int least = fixed ? most : 0;
    qsizetype dot = s.indexOf('.');
    while (s.size() - dot - 1 > least && s.endsWith('0'))
        s.chop(1);
    if (s.startsWith("-") && s.mid(1).toDouble() == 0)
        s.remove(0, 1);
    const bool negative = s.startsWith('-');
    QByteArray digits = negative ? s.mid(1) : s;
    dot = digits.indexOf('.');
    if (!leadingZero && digits.startsWith("0."))
        digits.remove(0, 1);
    else if (leadingZero && intDigits > 1 && dot >= 0 && dot < intDigits)
        digits.prepend(QByteArray(intDigits - dot, '0'));
    return negative ? '-' + digits : digits;
}
