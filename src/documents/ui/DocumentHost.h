#pragma once

#include <QString>

class DocumentTab;

/// What the document commands need of the main window around them, beyond what they announce
/// (DocumentCommands' signals): what only the window can do.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void EnableCommands() = 0;
    /// Refreshes the search list for the document in front.
    virtual void refreshSearchList() = 0;
    virtual void bringWindowToFront() = 0;
    virtual void showExplorerPage() = 0;
    virtual bool refreshLists() const = 0;
    virtual void setRefreshLists(bool on) = 0;
    /// Connects a new editor's change and selection handlers, once it is loaded.
    virtual void attachEditor(DocumentTab* tab) = 0;
    /// Runs the tab-change handling for the tab now in front (after a close).
    virtual void tabChangedAfterClose() = 0;
};
