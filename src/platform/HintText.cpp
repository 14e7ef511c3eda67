/*
 * Splits a hint at its first bar only: "a|b|c" gives "a" and "b|c".
 */
#include "platform/HintText.h"

QString HintText::shortPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString HintText::longPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
