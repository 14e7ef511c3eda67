#pragma once

#include "platform/Prompts.h"
#include "tape/TapeRenumber.h"

class SettingsStore;

/// What the NC functions remember, in the settings key "NC Functions": the last renumber's
/// choices and whether numbers past 99999 go on from 1 (with a warning) or are refused.
struct TapeNcSettings {
    /// The choices the Renumber dialog opens on, as it gave them last.
    Prompts::RenumberChoice renumber;
    bool wrapNumbers = false;

    static constexpr const char* kSection = "NC Functions";
    static TapeNcSettings read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;
    /// The renumber these choices ask for, over the whole text.
    TapeRenumber::Options renumberOptions() const;
};
