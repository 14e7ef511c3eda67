#pragma once

#include <QString>

#include <functional>

class SearchItemList;
class SettingsStore;

/// What LoadSearchItems found besides the rows.
struct LoadedSearchItems {
    /// A list was stored ("total" above 0) and replaced the rows.
    bool storedListExists = false;
    /// The raw "CheckBox5_checked" text of "Options Settings"; read only with a stored list.
    QString singleClickText;
};

/// Replaces the rows by the stored list when one exists; otherwise leaves them as they are.
LoadedSearchItems LoadSearchItems(const SettingsStore& settings, SearchItemList& list);

/// Stores the check marks, the number of rows and the item texts. Item texts stored at
/// positions beyond the new number are left in place; loading never reads them.
/// betweenSteps, when given, runs after the check marks are written and before the rest.
void SaveSearchItems(SettingsStore& settings, const SearchItemList& list,
                     const std::function<void()>& betweenSteps = {});
