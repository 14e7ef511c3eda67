#pragma once

#include <QObject>

class DocumentCommands;
class SettingsStore;

/// The editors' reading of tapes as the machine chosen in the settings has it: how ";" is
/// read, and the help on a G or M word (the built-in codes and the machine's own) shown while
/// the pointer rests on it. The machine is looked at again whenever it may have changed: when
/// the program becomes active, a document is opened or another is brought to the front, and
/// after the options.
class TapeLanguageLink : public QObject {
    Q_OBJECT
public:
    TapeLanguageLink(DocumentCommands& documents, SettingsStore& settings, QObject* parent);

    /// Gives every editor the chosen machine's reading of ";".
    void follow();

private:
    DocumentCommands& m_documents;
    SettingsStore& m_settings;
};
