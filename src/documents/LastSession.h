#pragma once

#include <QList>
#include <QString>

class SettingsStore;

/// The documents open when the program last ended, kept in the key "Session" for a start
/// that reopens them (the value "Reopen", 0 unless the user asks for it).
struct LastSession {
    static constexpr const char* Section = "Session";
    /// More than anyone keeps open; a stored count beyond it reads this many.
    static constexpr int MaxDocuments = 1000;

    struct Document {
        QString path;
        int caretLine = 0; ///< from 0
        int firstLine = 0; ///< the first line shown, from 0
        bool operator==(const Document&) const = default;
    };

    QList<Document> documents; ///< in the order of their tabs
    int front = 0;             ///< the index of the document in front

    static bool reopenAtStart(const SettingsStore& store);
    static void setReopenAtStart(SettingsStore& store, bool on);

    /// Values "Count", "Front" and "File<i>", "Line<i>" ("caret line,first line") for each
    /// document. Reading takes no more documents than the values that are there, skips one
    /// without a path, and reads a line that is no number as 0 and a front beyond the list
    /// as the first document.
    static LastSession read(const SettingsStore& store);
    void write(SettingsStore& store) const;

    bool operator==(const LastSession&) const = default;
};
