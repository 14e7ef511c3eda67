#pragma once

#include <QIcon>
#include <QPixmap>

/// The image set the side lists share (the associated files list, the find-in-files
/// results) and the side panel's page tabs. Every slot has a fixed role; the pictures are
/// drawn here, so present and missing files differ in shape, not only in colour.
class SideListIcons {
public:
    enum Slot : int {
        Initial = 1,           ///< the groups before the first rebuild
        Group = 2,             ///< a group of files
        Present = 3,           ///< a file that exists
        Missing = 4,           ///< a file that does not exist
        Marked = 5,            ///< a "$"-marked reference without a file
        NotAvailable = 6,      ///< nothing to list for this kind of document
        Root = 8,              ///< the first line of the tree
        Summary = 12,          ///< a count line
        AssociatedTab = 40,    ///< the Associated page and button, automatic update off
        AssociatedTabAuto = 43 ///< the Associated page with automatic update on
    };

    /// The picture of a slot at size x size pixels; a null pixmap for a slot without one.
    static QPixmap pixmap(int slot, int size = 16);
    /// The icon of a slot, the same picture when selected; a null icon for an unknown slot.
    static QIcon icon(int slot);
    static bool hasSlot(int slot);
};
