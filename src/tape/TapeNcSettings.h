#pragma once

class SettingsStore;

/// What the NC functions remember, in the settings key "NC Functions": the last renumber's
/// choices and whether numbers past 99999 go on from 1 (with a warning) or are refused.
struct TapeNcSettings {
    int start = 10;
    int step = 10;
    int digits = 0;
    bool onlyNumbered = false;
    bool numberComments = false;
    bool numberEmpty = false;
    bool numberAssignments = false;
    bool numberPrograms = false;
    bool wrapNumbers = false;

    static constexpr const char* kSection = "NC Functions";
    static TapeNcSettings read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;
};
