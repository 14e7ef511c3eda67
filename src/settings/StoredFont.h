#pragma once

#include "settings/FontStyle.h"

#include <QString>
#include <QStringList>

/// A font in its seven stored values. Height is negative: the character height in pixels;
/// color is in the platform colour form (see ColorForm), by default the system's window text.
struct StoredFont {
    enum class Pitch { Default, Variable, Fixed };

    int charset = 1;
    qint32 color = qint32(0x80000008u);
    int height = -11;
    QString name = QStringLiteral("MS Sans Serif");
    Pitch pitch = Pitch::Default;
    int size = 8;
    FontStyles style;

    bool operator==(const StoredFont&) const = default;

    /// "fpDefault", "fpVariable", "fpFixed".
    static const QStringList& pitchNames();
};
