/*
 * Makes the controls of the command table and routes their clicks to the handlers in its rows. The
 * constructor goes over the rows to create menu items, buttons and pop-up items, then fills the
 * pop-ups in their own order, then connects everything. A click ends in run, which does nothing
 * until setTargets has supplied the owners. Enabling works from the same rows, so the controls of
 * one command are switched together.
 */
#include "shell/ui/MainActions.h"

#include "platform/ui/Hint.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace {

QAction* makeAction(QWidget* owner, const CommandControl& control) {
    auto* a = new QAction(QString::fromLatin1(control.caption), owner);
    a->setObjectName(QString::fromLatin1(control.name));
    const QString hint = QString::fromLatin1(control.hint);
    if (!hint.isEmpty())
        setHint(a, hint);
    return a;
}

QMenu* makeMenu(QWidget* owner, const char* name, const QString& title) {
    auto* m = new QMenu(title, owner);
    m->setObjectName(QString::fromLatin1(name));
    m->setToolTipsVisible(false);
    return m;
}

/// The platform's key for a standard command, or the usual one where the platform has none;
/// then the further keys.
QList<QKeySequence> shortcuts(const CommandKey& key) {
    QList<QKeySequence> keys;
    if (key.standard != QKeySequence::UnknownKey) {
        const QList<QKeySequence> standard = QKeySequence::keyBindings(key.standard);
        if (!standard.isEmpty())
            keys << standard.first();
    }
    // The usual key steps in both when the row names no standard key and when the platform has no
    // binding for it.
    if (keys.isEmpty() && key.usual.key() != Qt::Key_unknown)
        keys << QKeySequence(key.usual);
    // A further key already in the list is skipped, so an action never carries the same key twice.
    for (const QKeyCombination more : key.also)
        if (!keys.contains(QKeySequence(more)))
            keys << QKeySequence(more);
    return keys;
}

} // namespace

// The slots are indexed by the number of the enum value but sized by the count of rows. The table
// therefore needs a row for every Command, or slot would reach past the end of the vector.
MainActions::MainActions(QWidget* owner, ToolBarArea* toolBarArea)
    : m_toolBarArea(toolBarArea), m_slots(commandTable().size()) {
    fileMenu = makeMenu(owner, "File1", QStringLiteral("&File"));
    reopenMenu = makeMenu(owner, "Reopen1", QStringLiteral("Reopen"));
    editMenu = makeMenu(owner, "Edit1", QStringLiteral("&Edit"));
    searchMenu = makeMenu(owner, "Search1", QStringLiteral("&Search"));
    ncMenu = makeMenu(owner, "NC1", QStringLiteral("&NC"));
    viewMenu = makeMenu(owner, "View1", QStringLiteral("&View"));
    transferMenu = makeMenu(owner, "Transfer1", QStringLiteral("&Transfer"));
    helpMenu = makeMenu(owner, "Help1", QStringLiteral("&Help"));
    editorMenu = makeMenu(owner, "EditorMenu", QString());
    tabMenu = makeMenu(owner, "TabMenu", QString());
    tabsMenu = makeMenu(owner, "Tabs1", QStringLiteral("Tabs"));

    std::vector<const CommandRow*> popupRows;
    for (const CommandRow& row : commandTable()) {
        Slot& s = slot(row.id);
        if (row.menu != MenuPlace::None) {
            s.item = makeAction(owner, row.item);
            s.item->setShortcuts(shortcuts(row.key));
            // The key still shows in the menu, but the narrow context keeps the action from taking
            // it away from the editor.
            if (row.flags & EditorHandlesKey)
                s.item->setShortcutContext(Qt::WidgetShortcut);
            QMenu* m = menu(row.menu);
            if (row.separatorBefore) {
                QAction* separator = m->addSeparator();
                // The main window inserts the Reopen submenu in front of this separator, so the
                // row of Close has to keep its separatorBefore.
                if (row.id == Command::Close)
                    reopenSeparator = separator;
            }
            m->addAction(s.item);
        }
        if (row.button.name)
            s.button = m_toolBarArea->addButton(row.band, row.button.name,
                                                QString::fromLatin1(row.button.caption),
                                                QString::fromLatin1(row.button.hint), row.icon);
        if (row.popup != PopupPlace::None) {
            s.popupItem = makeAction(owner, row.popupItem);
            popupRows.push_back(&row);
        }
    }
    // A stable sort keeps rows of equal order as the table has them: orders 2, 1, 1 come out as
    // the two ones in table order, then the 2.
    std::stable_sort(
        popupRows.begin(), popupRows.end(),
        [](const CommandRow* a, const CommandRow* b) { return a->popupOrder < b->popupOrder; });
    QActionGroup* group = nullptr;
    for (const CommandRow* row : popupRows) {
        QMenu* m = popup(row->popup);
        if (row->popupSeparatorBefore)
            m->addSeparator();
        m->addAction(slot(row->id).popupItem);
        // The group is made at the first exclusive row and shared by the later ones.
        if (row->flags & Exclusive) {
            if (!group)
                group = new QActionGroup(owner);
            group->addAction(slot(row->id).popupItem);
        }
    }
    tabMenu->addMenu(tabsMenu);

    for (const CommandRow& row : commandTable()) {
        Slot& s = slot(row.id);
        QAction* state = action(row.id);
        const Command id = row.id;
        // The handler hangs on triggered, not toggled, so setChecked from the program moves the
        // mark without running the command. A checkable row needs at least one control, because
        // state is used here without a null check.
        if (row.flags & Checkable) {
            state->setCheckable(true);
            state->setChecked(row.flags & CheckedAtStart);
            // Qt flips the mark; the handler follows it. The other controls flip the mark.
            QObject::connect(state, &QAction::triggered, owner,
                             [this, id](bool checked) { run(id, checked); });
            for (QAction* other : {s.item, s.button, s.popupItem})
                if (other && other != state)
                    QObject::connect(other, &QAction::triggered, state, &QAction::trigger);
        } else {
            for (QAction* control : {s.item, s.button, s.popupItem})
                if (control)
                    QObject::connect(control, &QAction::triggered, owner,
                                     [this, id] { run(id, false); });
        }
    }
}

void MainActions::fillMenuBar(QMenuBar* bar) {
    bar->addMenu(fileMenu);
    bar->addMenu(editMenu);
    bar->addMenu(searchMenu);
    bar->addMenu(ncMenu);
    bar->addMenu(viewMenu);
    bar->addMenu(transferMenu);
    bar->addMenu(helpMenu);
}

// None shares the fallback to the Help menu only to give the switch a result; the constructor does
// not ask for it.
QMenu* MainActions::menu(MenuPlace place) const {
    switch (place) {
    case MenuPlace::File:
        return fileMenu;
    case MenuPlace::Edit:
        return editMenu;
    case MenuPlace::Search:
        return searchMenu;
    case MenuPlace::Nc:
        return ncMenu;
    case MenuPlace::View:
        return viewMenu;
    case MenuPlace::Transfer:
        return transferMenu;
    case MenuPlace::Help:
    case MenuPlace::None:
        break;
    }
    return helpMenu;
}

QMenu* MainActions::popup(PopupPlace place) const {
    switch (place) {
    case PopupPlace::Editor:
        return editorMenu;
    case PopupPlace::Tabs:
        return tabsMenu;
    case PopupPlace::ToolBarArea:
        return m_toolBarArea->PopupMenu2;
    case PopupPlace::Tab:
    case PopupPlace::None:
        break;
    }
    return tabMenu;
}

QAction* MainActions::action(Command id) const {
    const Slot& s = slot(id);
    return s.item ? s.item : s.popupItem ? s.popupItem : s.button;
}

// CommandTargets holds references and cannot be assigned, so emplace builds it anew. The owners
// must outlive the last click.
void MainActions::setTargets(const CommandTargets& targets) {
    m_targets.emplace(targets);
}

bool MainActions::hasHandler(Command id) const {
    return row(id).run != nullptr;
}

void MainActions::run(Command id, bool checked) {
    if (const CommandHandler handler = row(id).run; handler && m_targets)
        handler(*m_targets, checked);
}

// A linear search that counts on every Command having a row; reaching its end is undefined
// behaviour.
const CommandRow& MainActions::row(Command id) {
    for (const CommandRow& r : commandTable())
        if (r.id == id)
            return r;
    Q_UNREACHABLE();
}

void MainActions::enable(bool documentOpen, bool activeModified) {
    for (const CommandRow& row : commandTable()) {
        bool on = true;
        switch (row.when) {
        case EnabledWhen::Always:
            break;
        case EnabledWhen::DocumentOpen:
            on = documentOpen;
            break;
        case EnabledWhen::ActiveModified:
            // The modified state counts only while a document is open.
            on = documentOpen && activeModified;
            break;
        }
        const Slot& s = slot(row.id);
        for (QAction* control : {s.item, s.button, s.popupItem})
            if (control)
                control->setEnabled(on);
    }
}

// Touches the rows of one rule and leaves the rest as they are, which lets the window switch the
// save commands without a full enable pass.
void MainActions::setEnabled(EnabledWhen rule, bool on) {
    for (const CommandRow& row : commandTable()) {
        if (row.when != rule)
            continue;
        const Slot& s = slot(row.id);
        for (QAction* control : {s.item, s.button, s.popupItem})
            if (control)
                control->setEnabled(on);
    }
}
