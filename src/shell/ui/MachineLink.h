#pragma once

#include <QObject>

class BackplotPage;
class Prompts;
class QWidget;
class SettingsStore;

/// The machine tapes are read for, as the window offers it: the "Machines" dialog and the
/// choice on the backplot's tool row. Tells when the machine in use or its values may have
/// changed, so that what depends on them follows.
class MachineLink : public QObject {
    Q_OBJECT
public:
    MachineLink(SettingsStore& settings, Prompts& prompts, BackplotPage* page, QWidget* window);

    /// Opens the "Machines" dialog; OK applies what it wrote.
    void editMachines();
    /// Makes the machine of that name (empty for none) the one in use.
    void choose(const QString& name);

signals:
    void machineChanged();

private:
    /// Shows the stored machines and the one in use on the backplot.
    void refresh();

    SettingsStore& m_settings;
    Prompts& m_prompts;
    BackplotPage* m_page;
    QWidget* m_window;
};
