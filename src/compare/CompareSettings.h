#pragma once

#include "compare/CompareOptions.h"

#include <QString>

class SettingsStore;

/// The switches of the compare as the settings keep them (key "Compare"): the tolerance for
/// numbers compared by value, and the switches last chosen for tapes. Other programs are
/// compared as plain text until switches are chosen for them in the view.
class CompareSettings {
public:
    static constexpr const char* Section = "Compare";

    /// The stored tolerance, or the default when none (or no number of 0 or more) is stored.
    static double tolerance(const SettingsStore& store);
    /// The switches a compare of tapes starts with: N numbers, blanks and numbers by value
    /// until others are stored.
    static CompareOptions tapeOptions(const SettingsStore& store);
    static void saveTapeOptions(SettingsStore& store, const CompareOptions& options);
    /// A tolerance as a text gives it: a number of 0 or more.
    static bool parseTolerance(const QString& text, double& value);
};
