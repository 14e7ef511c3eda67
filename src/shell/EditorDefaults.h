#pragma once

#include "settings/FontStyle.h"

#include <QString>

class SettingsStore;

/// The look given to every editor made from now on, as stored: colours in the platform
/// colour form. On a first start: bold navy 8-point Arial on white.
struct EditorDefaults {
    qint32 EditorColor = 16777215;
    qint32 EditorFontColor = 8388608;
    int EditorFontSize = 8;
    QString EditorFontName = QStringLiteral("Arial");
    FontStyles EditorFontStyle = FontStyle::Bold;

    /// "Rich"/"color" and the "FButton1_*" values of "Options Settings".
    static EditorDefaults read(const SettingsStore& settings);
};
