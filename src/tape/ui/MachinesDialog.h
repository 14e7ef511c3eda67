#pragma once

#include "tape/TapeMachine.h"

#include <QDialog>
#include <QList>
#include <QMap>

#include <optional>

class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class SettingsStore;

/// The machines tapes are read for: the list, New, Copy, Rename and Delete, the values of the
/// chosen one, its own texts for the help on G and M words, and the machine in use. Works on a
/// copy: OK writes the whole of it to the settings, Cancel leaves them as they were.
class MachinesDialog : public QDialog {
    Q_OBJECT
public:
    MachinesDialog(SettingsStore& settings, Prompts& prompts, QWidget* parent = nullptr);

    QStringList names() const;
    QString chosen() const;
    /// Shows the machine of that name; false when the values shown are refused (the choice
    /// stays) or there is no such machine.
    bool choose(const QString& name);
    /// The machine in use as the dialog has it (empty for none).
    QString inUse() const { return m_inUse; }

    void newMachine();
    void copyMachine();
    void renameMachine();
    void deleteMachine();
    /// Makes the machine shown the one in use.
    void useChosen();

    /// The code help of the machine shown: every built-in code and the machine's own.
    QTableWidget* codeTable() const { return m_codes; }
    /// Asks for a code and its text, and keeps it as the machine's own.
    void addCode();
    /// Asks for a new text for the code of the selected row.
    void editCode();
    /// Takes the machine's own text of the selected row away (the built-in one shows again).
    void removeCode();

    /// Writes the machines to the settings when every value shown is taken.
    void accept() override;

private:
    struct Entry {
        TapeMachine machine;
        QString storedName; ///< the name in the settings; empty for a machine added here
        QMap<QString, QString> codes;
    };

    void buildFields(QWidget* holder);
    void load();
    void fillList(const QString& select);
    void showMachine(int row);
    void fillCodes();
    /// Takes the values shown into the machine shown; false, with a message, for one refused.
    bool take();
    /// A name asked for, checked against the others; nullopt when cancelled or refused.
    std::optional<QString> askName(const QString& label, const QString& initial, int except);
    void addEntry(Entry entry);
    void showInUse();
    Entry* shown();

    SettingsStore& m_settings;
    Prompts& m_prompts;
    QList<Entry> m_entries;
    QStringList m_removed; ///< stored names to delete on OK
    QString m_inUse;
    int m_shown = -1;

    QListWidget* m_list;
    QLabel* m_inUseLabel;
    QMap<QString, QLineEdit*> m_numbers;
    QComboBox* m_semicolon;
    QComboBox* m_reading;
    QCheckBox* m_blockDelete;
    QCheckBox* m_lathe;
    QTableWidget* m_codes;
    QList<QWidget*> m_machineButtons; ///< those that need a machine shown
};
