#include "views/ui/LayoutCommands.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "shell/ui/MainActions.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QTabWidget>

LayoutCommands::LayoutCommands(Areas areas, QObject* parent) : QObject(parent), m_areas(areas) {}

void LayoutCommands::ToolBarClick() {
    QAction* a = m_areas.actions.ToolBar;
    a->setChecked(!a->isChecked());
    m_areas.coolBar->setVisible(a->isChecked());
}

void LayoutCommands::PelmarStuffClick() {
    QAction* a = m_areas.actions.PelmarStuff;
    a->setChecked(!a->isChecked());
    m_areas.sidePanel->setVisible(a->isChecked());
}

void LayoutCommands::mmStatusBarClick() {
    QAction* a = m_areas.actions.mmStatusBar;
    a->setChecked(!a->isChecked());
    m_areas.statusBar->setVisible(a->isChecked());
}

void LayoutCommands::StacktabsClick() {
    QAction* a = m_areas.actions.Stacktabs;
    a->setChecked(!a->isChecked());
    m_areas.pages->setMultiLine(a->isChecked());
}

void LayoutCommands::Text1Click() {
    QAction* a = m_areas.coolBar->Text1;
    a->setChecked(!a->isChecked());
    m_areas.coolBar->setCaptionsShown(a->isChecked());
    if (onCaptionsChanged)
        onCaptionsChanged(a->isChecked());
}

void LayoutCommands::TabTopClick() {
    m_areas.actions.TabTop->setChecked(true);
    m_areas.pages->setTabsAtBottom(false);
}

void LayoutCommands::TabBottomClick() {
    m_areas.actions.TabBottom->setChecked(true);
    m_areas.pages->setTabsAtBottom(true);
}

void LayoutCommands::showPage(QWidget* page) {
    m_areas.sidePanel->setVisible(true);
    m_areas.sidePanel->setCurrentWidget(page);
}
