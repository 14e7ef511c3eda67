#pragma once

class DocumentCommands;
class SettingsStore;

/// Keeps the documents open at the end of a run, and opens them again at the next start
/// when the user has asked for that (LastSession::reopenAtStart): in their order, each with
/// its caret line, the one in front last in front.
class SessionKeeper {
public:
    SessionKeeper(DocumentCommands& documents, SettingsStore& settings);

    /// The documents as they are now, written when reopening is on (new documents, which
    /// have no file, are left out).
    void keep();
    /// Opens the last run's documents when reopening is on; true when one or more opened.
    bool reopen();

private:
    DocumentCommands& m_documents;
    SettingsStore& m_settings;
};
