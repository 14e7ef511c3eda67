#pragma once

#include <QString>

#include <atomic>
#include <vector>

/// One entry of a folder as the explorer lists it.
struct FolderEntry {
    QString name;
    bool dir = false; ///< a folder, or a link to one
    bool operator==(const FolderEntry&) const = default;
};

/// One step that turns a sorted listing into another: `count` rows taken away from `row`, or
/// `count` rows of the new listing put in at `row`.
struct ListingRun {
    enum Kind { Remove, Insert };
    Kind kind = Remove;
    int row = 0;
    int count = 0;
    bool operator==(const ListingRun&) const = default;
};

/// Reading a folder for the explorer, on any thread: the entries, their order, and the
/// difference between two listings of the same folder.
namespace FolderListing {
/// The entries of a folder, hidden ones and special files too but not "." and "..", sorted.
/// Whether an entry is a folder comes from the directory entry; only links and entries of an
/// unknown type are looked up. Sets *ok false when the folder cannot be read (absent, not a
/// folder, no permission); stops early, with what it has, once *stop becomes true.
std::vector<FolderEntry> read(const QString& folder, bool* ok = nullptr,
                              const std::atomic<bool>* stop = nullptr);
/// The explorer's order: folders first, then by name as the locale sorts it, regardless of
/// case and with numbers by their value; names equal that way by their characters.
void sort(std::vector<FolderEntry>& entries);
/// The runs that turn `before` into `after` (both in the same order): first the removals,
/// from the last row up, each with its row in the listing as it stands then; then the
/// insertions from the first row down, each with its row in `after`. An entry whose kind
/// changed is taken away and put in again.
std::vector<ListingRun> diff(const std::vector<FolderEntry>& before,
                             const std::vector<FolderEntry>& after);
} // namespace FolderListing
