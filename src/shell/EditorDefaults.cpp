/*
 * Reads the look of new editors from the settings, passing each field's initial value as the
 * fallback for its own read.
 */
#include "shell/EditorDefaults.h"

#include "settings/SettingsStore.h"
#include "settings/StyleFromText.h"

EditorDefaults EditorDefaults::read(const SettingsStore& s) {
    const QString options = QStringLiteral("Options Settings");
    EditorDefaults d;
    d.EditorColor = s.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), d.EditorColor);
    d.EditorFontColor =
        s.ReadNumber(options, QStringLiteral("FButton1_Fontcolor"), d.EditorFontColor);
    d.EditorFontSize = s.ReadNumber(options, QStringLiteral("FButton1_FontSize"), d.EditorFontSize);
    d.EditorFontName = s.ReadText(options, QStringLiteral("FButton1_FontName"), d.EditorFontName);
    // The fallback is a text, not a style, because it goes through StyleFromText too: "[fsBold]"
    // yields the same Bold as the field's initial value.
    d.EditorFontStyle = StyleFromText(
        s.ReadText(options, QStringLiteral("FButton1_Fontstyle"), QStringLiteral("[fsBold]")));
    return d;
}
