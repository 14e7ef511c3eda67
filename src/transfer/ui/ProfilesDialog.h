#pragma once

#include "transfer/TransferProfile.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class SettingsStore;

/// The machine profiles, each with every setting in view (none hidden behind another), and
/// "Test the line": a short block sent, and what comes back shown in hex and as text with the
/// bytes outside a tape's character set marked.
class ProfilesDialog : public QDialog {
    Q_OBJECT
public:
    ProfilesDialog(SettingsStore& settings, QWidget* parent = nullptr);

    /// Shows the profile of that name (the first when there is none).
    void choose(const QString& name);
    QString chosen() const;
    QLineEdit* field(const QString& key) const { return m_fields.value(key); }

    /// Keeps the settings shown under the chosen name; false (and says why) for a value a
    /// setting does not take.
    bool saveShown();
    /// Sends the test block on the settings shown and shows what comes back within ms.
    void testLine(int ms = 1500);

signals:
    void profilesChanged();

private:
    void fill();
    void showProfile(const TransferProfile& profile);
    bool read(TransferProfile& profile);
    void addProfile();
    void removeProfile();

    SettingsStore& m_settings;
    QListWidget* m_list;
    QLineEdit* m_name;
    QMap<QString, QLineEdit*> m_fields;
    QLabel* m_message;
    QTextEdit* m_test;
};
