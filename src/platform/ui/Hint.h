#pragma once

#include "platform/HintText.h"

#include <QString>

/// Gives an action or a widget its hint "short|long": the short text is the tooltip, the long
/// one the status line's text; the whole hint is kept in the property "hint".
template <typename Target> void setHint(Target* target, const QString& hint) {
    target->setToolTip(HintText::shortPart(hint));
    target->setStatusTip(HintText::longPart(hint));
    target->setProperty("hint", hint);
}
