/*
 * Stores the choice of machine, shows it on the backplot page, then announces it. The order
 * matters: machineChanged is emitted last, so whoever listens reads settings and a page that
 * already agree.
 */
#include "shell/ui/MachineLink.h"

#include "settings/SettingsStore.h"
#include "tape/TapeMachineStore.h"
#include "tape/ui/BackplotPage.h"
#include "tape/ui/MachinesDialog.h"

MachineLink::MachineLink(SettingsStore& settings, Prompts& prompts, BackplotPage* page,
                         QWidget* window)
    : QObject(window), m_settings(settings), m_prompts(prompts), m_page(page), m_window(window) {
    connect(m_page, &BackplotPage::machineChosen, this, &MachineLink::choose);
    refresh();
}

void MachineLink::editMachines() {
    MachinesDialog dialog(m_settings, m_prompts, m_window);
    // A dialog not accepted leaves the page as it was and announces nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    refresh();
    emit machineChanged();
}

void MachineLink::choose(const QString& name) {
    TapeMachineStore::setCurrent(m_settings, name);
    refresh();
    emit machineChanged();
}

void MachineLink::refresh() {
    m_page->setMachines(TapeMachineStore::names(m_settings), TapeMachineStore::current(m_settings));
}
