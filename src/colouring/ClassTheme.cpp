#include "colouring/ClassTheme.h"

#include <cmath>

namespace {

constexpr double kReadable = 4.5;

// In the order of TextClass; plain text's entries are never used.
constexpr ClassTheme::Colours kOnLight = {
    0x000000, // Plain
    0x8B008B, // Geometry
    0xB22222, // Motion
    0x006400, // Control
    0x8B4513, // Label
    0x00607F, // Variable
    0x5A189A, // FileStatement
    0x005F5F, // Machine
    0xA03C00, // Number
    0x000000, // Brace
    0x6A6A6A, // Comment
    0x6A6A6A, // BlockNumber
    0xB00000, // GCode
    0x8B008B, // MCode
    0x004C99, // Axis
    0x006400, // Word
    0x7A3E00, // ProgramStart
    0xB34700, // BlockDelete
    0x00707A, // MacroWord
    0x7B1FA2, // Expression
};

constexpr ClassTheme::Colours kOnDark = {
    0xFFFFFF, // Plain
    0xFF99FF, // Geometry
    0xFF9980, // Motion
    0x8CEB8C, // Control
    0xF0C080, // Label
    0x80D8FF, // Variable
    0xD0B0FF, // FileStatement
    0x80F0F0, // Machine
    0xFFC070, // Number
    0xFFFFFF, // Brace
    0xB0B0B0, // Comment
    0xB0B0B0, // BlockNumber
    0xFF8080, // GCode
    0xFF99FF, // MCode
    0x90C8FF, // Axis
    0x8CEB8C, // Word
    0xF0C080, // ProgramStart
    0xFFA050, // BlockDelete
    0x60E0E8, // MacroWord
    0xE0A0FF, // Expression
};

double channel(std::uint32_t c, int shift) {
    const double v = double((c >> shift) & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t c) {
    return 0.2126 * channel(c, 16) + 0.7152 * channel(c, 8) + 0.0722 * channel(c, 0);
}

} // namespace

double ClassTheme::contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ClassTheme::Colours ClassTheme::colours(std::uint32_t background, std::uint32_t text) {
    Colours out{};
    const double textContrast = contrast(text, background);
    for (int i = 0; i < kTextClassCount; ++i) {
        const std::uint32_t light = kOnLight[size_t(i)];
        const std::uint32_t dark = kOnDark[size_t(i)];
        std::uint32_t c = contrast(light, background) >= contrast(dark, background) ? light : dark;
        const double cc = contrast(c, background);
        if (i == int(TextClass::Plain) || (cc < kReadable && cc < textContrast))
            c = text;
        out[size_t(i)] = c;
    }
    return out;
}

bool ClassTheme::bold(TextClass cls) {
    switch (cls) {
    case TextClass::Geometry:
    case TextClass::Motion:
    case TextClass::Control:
    case TextClass::FileStatement:
    case TextClass::Machine:
    case TextClass::GCode:
    case TextClass::MCode:
    case TextClass::BlockDelete:
    case TextClass::MacroWord:
        return true;
    default:
        return false;
    }
}

bool ClassTheme::italic(TextClass cls) {
    return cls == TextClass::Comment;
}
