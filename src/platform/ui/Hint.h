#pragma once

#include "documents/StatusTexts.h"

#include <QString>

/// Gives an action or a widget its hint "short|long": the short text is the tooltip, the long
/// one the status line's text; the whole hint is kept in the property "hint".
template <typename Target> void setHint(Target* target, const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    target->setToolTip(bar < 0 ? hint : hint.left(bar));
    target->setStatusTip(StatusTexts::longHint(hint));
    target->setProperty("hint", hint);
}
