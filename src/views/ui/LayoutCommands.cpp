/*
 * Passes each command on to one of the window areas held in m_areas. These are plain pointers that
 * are not owned or checked, so the areas must exist whenever a command runs.
 */
#include "views/ui/LayoutCommands.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QTabWidget>

LayoutCommands::LayoutCommands(Areas areas, QObject* parent) : QObject(parent), m_areas(areas) {}

void LayoutCommands::ToolBarClick(bool checked) {
    m_areas.coolBar->setVisible(checked);
}

void LayoutCommands::PelmarStuffClick(bool checked) {
    m_areas.sidePanel->setVisible(checked);
}

void LayoutCommands::mmStatusBarClick(bool checked) {
    m_areas.statusBar->setVisible(checked);
}

void LayoutCommands::StacktabsClick(bool checked) {
    m_areas.pages->setMultiLine(checked);
}

void LayoutCommands::Text1Click(bool checked) {
    m_areas.coolBar->setCaptionsShown(checked);
    Q_EMIT captionsChanged(checked);
}

// Goes through the menu item instead of the tool bar area, so that the check mark changes too.
void LayoutCommands::Text1Click() {
    m_areas.captionsItem->trigger();
}

void LayoutCommands::TabTopClick() {
    m_areas.pages->setTabsAtBottom(false);
}

void LayoutCommands::TabBottomClick() {
    m_areas.pages->setTabsAtBottom(true);
}

void LayoutCommands::showPage(QWidget* page) {
    m_areas.sidePanel->setVisible(true);
    // The page must already be a tab of the side panel.
    m_areas.sidePanel->setCurrentWidget(page);
}
