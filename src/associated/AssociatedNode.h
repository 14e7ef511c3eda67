#pragma once

#include <QString>

#include <optional>
#include <vector>

/// The roles of the associated-files icons; each value is the role's slot in the image set
/// the side lists share.
enum class AssociatedIcon : int {
    Initial = 1,
    Group = 2,
    Present = 3,
    Missing = 4,
    Marked = 5,
    NotAvailable = 6,
    Root = 8,
    Summary = 12,
};

/// One entry of the associated files tree. Its text is its whole payload: for a file entry
/// the file's full path, possibly preceded by "$".
struct AssociatedNode {
    QString text;
    AssociatedIcon icon = AssociatedIcon::Initial;
    /// The icon while selected, where it differs from icon (only in the initial content).
    std::optional<AssociatedIcon> selectedIcon;
    bool bold = false;
    std::vector<AssociatedNode> children;

    bool operator==(const AssociatedNode&) const = default;
};

using AssociatedTree = std::vector<AssociatedNode>;

/// True for an entry that names a file (present, missing or marked "$"): the rows that launch
/// and that can be dragged, as against the titles, groups and counts.
inline bool isFileEntry(const AssociatedNode& n) {
    return n.icon == AssociatedIcon::Present || n.icon == AssociatedIcon::Missing ||
           n.icon == AssociatedIcon::Marked;
}
