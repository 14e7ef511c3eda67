#pragma once

#include "transfer/TransferProfile.h"

#include <QStringList>

#include <optional>

class SettingsStore;

/// The machine profiles kept in the settings: the names in the key "Transfer Profiles", in
/// the order they were made, each profile's settings in a key of its own below it, one value
/// per setting under its command-line name.
class TransferProfileStore {
public:
    explicit TransferProfileStore(SettingsStore& settings) : m_settings(settings) {}

    static QStringList names(const SettingsStore& settings);
    /// The profile of that name (compared without regard to case); none when it is not kept.
    static std::optional<TransferProfile> load(const SettingsStore& settings, const QString& name);
    /// Keeps the profile under its name, adding the name to the list when it is new.
    void save(const TransferProfile& profile);
    void remove(const QString& name);

private:
    SettingsStore& m_settings;
};
