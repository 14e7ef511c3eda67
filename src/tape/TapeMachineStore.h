#pragma once

#include "tape/TapeMachine.h"

#include <QStringList>

#include <optional>

class SettingsStore;

/// The named machines in the settings store: a list under "Tape Machines" and one key per
/// machine beneath it with its values.
namespace TapeMachineStore {

/// The names of the stored machines, in the order they were added.
QStringList names(const SettingsStore& store);
/// The machine of that name (compared without regard to case), or nullopt.
std::optional<TapeMachine> read(const SettingsStore& store, const QString& name);
/// Adds or replaces the machine of machine.name. False for a name that cannot be a key
/// (empty, or holding a backslash).
bool write(SettingsStore& store, const TapeMachine& machine);
void remove(SettingsStore& store, const QString& name);
/// The machine chosen last (empty when none) and the choice.
QString current(const SettingsStore& store);
void setCurrent(SettingsStore& store, const QString& name);

} // namespace TapeMachineStore
