#pragma once

#include <functional>

class AssociatedPage;
class DocumentCommands;
class FindFilesPage;
class PageControl;
class QTabWidget;
class QWidget;
class SearchPage;
class StatusPanels;
class ToolBarArea;
class WindowStateBinder;
class MainActions;

/// Where the balloon hints open from their control, in the order of the stored names
/// "hdUpRight", "hdUpLeft", "hdDownRight", "hdDownLeft".
enum class BalloonDirection { UpRight, UpLeft, DownRight, DownLeft };

/// What the main window keeps in "Main Settings" besides its placement.
struct MainSettingsTargets {
    MainActions& actions;
    DocumentCommands& documents;
    ToolBarArea* coolBar;
    QTabWidget* sidePanel;
    PageControl* pages;
    StatusPanels* statusBar;
    SearchPage* searchPage;
    FindFilesPage* findFilesPage;
    AssociatedPage* associatedPage;
    bool& tipsOnStart;
    bool& balloonHints;
    BalloonDirection& balloonDirection;
    /// Brings a side-panel page to the front as the program's own change (no page-change
    /// handling), for the stored front page.
    std::function<void(QWidget*)> showPageQuietly;
    /// The side panel's width as stored: the width it was last shown at.
    std::function<int()> sidePanelWidth;
    std::function<void(int)> setSidePanelWidth;
    /// The side-panel page stored as the one in front.
    std::function<QWidget*()> frontPage;
};

/// Registers the stored entries of the main window with its window-state store.
void bindMainSettings(WindowStateBinder& b, const MainSettingsTargets& t);
