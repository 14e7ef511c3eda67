#pragma once

/// What the document commands need of the main window around them, beyond what they announce
/// (DocumentCommands' signals): what only the window can do, at the point in a command where
/// it must be done.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    /// Enables the window's commands for the documents as they now stand.
    virtual void EnableCommands() = 0;
    /// Refreshes the search list for the document in front.
    virtual void refreshSearchList() = 0;
    virtual void bringWindowToFront() = 0;
};
