#pragma once

#include <QObject>

#include <functional>

class PageControl;
class QAction;
class QTabWidget;
class QWidget;
class StatusPanels;
class ToolBarArea;

/// The commands that show, hide, move and stack the areas of the main window, and the
/// buttons that bring a side-panel page to the front.
class LayoutCommands : public QObject {
    Q_OBJECT
public:
    struct Areas {
        ToolBarArea* coolBar;
        QTabWidget* sidePanel;
        PageControl* pages;
        StatusPanels* statusBar;
        /// The check item of the captions ("Text" in the tool bar area's menu).
        QAction* captionsItem;
    };

    explicit LayoutCommands(Areas areas, QObject* parent = nullptr);

    // Each is given the check mark of its item as the user left it.
    void ToolBarClick(bool checked);
    void PelmarStuffClick(bool checked);
    void mmStatusBarClick(bool checked);
    void StacktabsClick(bool checked);
    void Text1Click(bool checked);
    /// Switches the captions as the item "Text" does, its check mark with them.
    void Text1Click();
    void TabTopClick();
    void TabBottomClick();
    /// Shows the side panel with a page in front, without touching "Pelmar Page".
    void showPage(QWidget* page);

Q_SIGNALS:
    /// The captions were switched, so the options dialog's box can follow.
    void captionsChanged(bool on);

private:
    Areas m_areas;
};
