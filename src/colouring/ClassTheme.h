#pragma once

#include "colouring/TextClass.h"

#include <array>
#include <cstdint>

/// The colours of the text classes: one set for light backgrounds, one for dark ones, each
/// colour taken from the set that stands out more on the editor's background. Colours are
/// 0xRRGGBB.
namespace ClassTheme {

using Colours = std::array<std::uint32_t, kTextClassCount>;

/// The colour of each class on a background; plain text keeps the user's text colour, and a
/// class whose colour would stand out less than that text colour takes the text colour.
Colours colours(std::uint32_t background, std::uint32_t text);
/// Classes shown in bold (statement words) and in italics (comments).
bool bold(TextClass cls);
bool italic(TextClass cls);
/// The contrast ratio of two colours (1 to 21) by their relative luminance.
double contrast(std::uint32_t a, std::uint32_t b);

} // namespace ClassTheme
