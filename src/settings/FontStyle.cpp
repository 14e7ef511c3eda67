/*
 * Turns a set of font styles into its stored bracketed text and back, both ways through the one
 * table kNames, so that a style added there is both written and read.
 */
#include "settings/FontStyle.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<FontStyle, const char*>, 4> kNames{{
    {FontStyle::Bold, "fsBold"},
    {FontStyle::Italic, "fsItalic"},
    {FontStyle::Underline, "fsUnderline"},
    {FontStyle::StrikeOut, "fsStrikeOut"},
}};

} // namespace

QString fontStyleSetText(FontStyles styles) {
    QStringList names;
    for (const auto& [style, name] : kNames)
        if (styles.testFlag(style))
            names << QLatin1String(name);
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

std::optional<FontStyles> parseFontStyleSet(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return std::nullopt;
    const QString inner = t.mid(1, t.size() - 2).trimmed();
    FontStyles styles;
    // Needed because splitting an empty text gives one empty part, which would match no name and
    // turn "[]" into a failure.
    if (inner.isEmpty())
        return styles;
    for (const QString& part : inner.split(QLatin1Char(','))) {
        const QString id = part.trimmed();
        bool known = false;
        for (const auto& [style, name] : kNames) {
            if (id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                styles |= style;
                known = true;
            }
        }
        // One unknown or empty part, as in "[fsBold,]", rejects the whole set; a repeated name
        // only sets its flag again.
        if (!known)
            return std::nullopt;
    }
    return styles;
}
