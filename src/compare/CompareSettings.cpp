/*
 * Moves the compare switches and the tolerance between CompareOptions and the settings store. One
 * table pairs each stored name with its option field and default, and reading and saving both walk
 * it, so a switch added there is handled both ways. The tolerance is kept as text and checked on
 * reading.
 */
#include "compare/CompareSettings.h"

#include "settings/SettingsStore.h"

#include <cmath>

namespace {

const QString kSection = QLatin1String(CompareSettings::Section);

struct Flag {
    const char* name;
    bool CompareOptions::*field;
    bool tapeDefault;
};

const Flag kFlags[] = {
    {"Ignore Numbers", &CompareOptions::ignoreNumbers, true},
    {"Ignore Blanks", &CompareOptions::ignoreBlanks, true},
    {"Ignore Comments", &CompareOptions::ignoreComments, false},
    {"By Value", &CompareOptions::byValue, true},
    {"Ignore Feeds", &CompareOptions::ignoreFeeds, false},
    {"Ignore Case", &CompareOptions::ignoreCase, false},
    {"Line Ends", &CompareOptions::lineEnds, false},
};

} // namespace

bool CompareSettings::parseTolerance(const QString& text, double& value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return false;
    value = v;
    return true;
}

double CompareSettings::tolerance(const SettingsStore& store) {
    double v = CompareOptions::DefaultTolerance;
    if (!parseTolerance(store.ReadText(kSection, QStringLiteral("Tolerance"), QString()), v))
        return CompareOptions::DefaultTolerance;
    return v;
}

CompareOptions CompareSettings::tapeOptions(const SettingsStore& store) {
    CompareOptions o;
    for (const Flag& f : kFlags)
        o.*f.field = store.ReadNumber(kSection, QLatin1String(f.name), f.tapeDefault ? 1 : 0) != 0;
    o.tolerance = tolerance(store);
    return o;
}

void CompareSettings::saveTapeOptions(SettingsStore& store, const CompareOptions& options) {
    store.beginBatch();
    for (const Flag& f : kFlags)
        store.WriteFlag(kSection, QLatin1String(f.name), options.*f.field);
    // QString::number keeps six significant digits by default, so 0.12345678 is stored as
    // 0.123457.
    store.WriteText(kSection, QStringLiteral("Tolerance"), QString::number(options.tolerance));
    store.endBatch();
}
