#pragma once

#include "settings/FontStyle.h"

#include <QString>

/// The editor font style read from a stored text: each of "fsBold", "fsItalic",
/// "fsUnderline" and "fsStrikeOut" found anywhere in the text, without regard to letter
/// case, adds its own style; nothing else counts.
FontStyles StyleFromText(const QString& text);
