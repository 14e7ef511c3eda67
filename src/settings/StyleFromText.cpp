/*
 * Builds the style set by four independent substring searches, so "[FSBOLD,fsItalic]" gives Bold
 * and Italic, and a text with none of the words gives an empty set.
 */
#include "settings/StyleFromText.h"

FontStyles StyleFromText(const QString& text) {
    FontStyles styles;
    if (text.contains(QLatin1String("fsBold"), Qt::CaseInsensitive))
        styles |= FontStyle::Bold;
    if (text.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive))
        styles |= FontStyle::Italic;
    if (text.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive))
        styles |= FontStyle::Underline;
    if (text.contains(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive))
        styles |= FontStyle::StrikeOut;
    return styles;
}
