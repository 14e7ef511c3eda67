#pragma once

#include <QFlags>
#include <QString>

#include <optional>

/// The four styles a stored font can carry.
enum class FontStyle { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

/// The stored set form, members in the order bold, italic, underline, strike-out:
/// "[fsBold,fsItalic]", "[]" for no style.
QString fontStyleSetText(FontStyles styles);

/// Reads the set form strictly: brackets around identifiers separated by commas (blanks
/// around them allowed, letter case ignored). Nullopt when the text is not such a set.
std::optional<FontStyles> parseFontStyleSet(const QString& text);
