#pragma once

#include "shell/ui/CommandTable.h"
#include "shell/ui/CommandTargets.h"

#include <QList>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;
class ToolBarArea;

/// The controls of every command in the command table: the menu items, the tool buttons of the
/// tool bar area and the items of the pop-up menus, made, connected and enabled from its rows.
class MainActions {
public:
    MainActions(QWidget* owner, ToolBarArea* toolBarArea);
    MainActions(const MainActions&) = delete;
    MainActions& operator=(const MainActions&) = delete;
    void fillMenuBar(QMenuBar* bar);

    /// The control that carries the command's state: its menu item, else its pop-up item,
    /// else its tool button.
    QAction* action(Command id) const;
    QAction* menuItem(Command id) const { return slot(id).item; }
    QAction* button(Command id) const { return slot(id).button; }
    QAction* popupItem(Command id) const { return slot(id).popupItem; }

    /// From now on every control of a command runs its row's handler on these owners. For a
    /// command with a check mark the handler is given the mark as the user left it; its
    /// buttons flip the mark.
    void setTargets(const CommandTargets& targets);
    bool hasHandler(Command id) const;

    /// Enables each command's controls by its row's rule.
    void enable(bool documentOpen, bool activeModified);
    /// Enables or disables the controls of every command with the rule.
    void setEnabled(EnabledWhen rule, bool on);

    QMenu* fileMenu;
    QMenu* reopenMenu;
    /// The separator after which the reopen submenu is inserted.
    QAction* reopenSeparator = nullptr;
    QMenu* editMenu;
    QMenu* searchMenu;
    /// The NC functions on the blocks of a tape.
    QMenu* ncMenu;
    QMenu* viewMenu;
    QMenu* transferMenu;
    QMenu* helpMenu;
    /// The editor's context menu.
    QMenu* editorMenu;
    /// The tab strip's context menu and its "Tabs" submenu.
    QMenu* tabMenu;
    QMenu* tabsMenu;

private:
    struct Slot {
        QAction* item = nullptr;
        QAction* button = nullptr;
        QAction* popupItem = nullptr;
    };
    const Slot& slot(Command id) const { return m_slots[static_cast<size_t>(id)]; }
    Slot& slot(Command id) { return m_slots[static_cast<size_t>(id)]; }
    QMenu* menu(MenuPlace place) const;
    QMenu* popup(PopupPlace place) const;
    void run(Command id, bool checked);
    static const CommandRow& row(Command id);

    ToolBarArea* m_toolBarArea;
    std::vector<Slot> m_slots;
    std::optional<CommandTargets> m_targets;
};
