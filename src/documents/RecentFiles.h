#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class SettingsStore;

/// The recent-files list: full paths, most recent first, at most MaxEntries of them, no two
/// naming one document (FileIdentity::sameDocument: names that differ only in letter case are
/// one entry unless both exist as two files).
class RecentFiles {
public:
    static constexpr int MaxEntries = 21;
    static constexpr const char* Section = "MRU Items";
    /// Width of a text in pixels, as the menu's font draws it.
    using TextWidth = std::function<int(const QString&)>;

    const QStringList& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    /// Position of the entry naming the same document, or -1.
    int indexOf(const QString& path) const;

    /// Moves a listed path to the front (in its new spelling), or inserts it there and drops
    /// the oldest entries beyond MaxEntries.
    void add(const QString& path);
    /// Puts newPath where oldPath stands; nothing when oldPath is not listed.
    void replace(const QString& oldPath, const QString& newPath);
    void clear();

    /// Replaces the list with the section's values in the store's order (names ignored).
    void load(const SettingsStore& store);
    /// Rewrites the section as "F0", "F1", ... in list order; an empty list leaves none.
    void save(SettingsStore& store) const;

    /// Called after every change of the list, so the "Reopen" menu can be rebuilt.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    /// The menu caption of the entry at position (from 0): "&" + position from 1 + " " + the
    /// path shortened to maxWidth pixels, with "&" in the path doubled so it shows as itself.
    static QString menuCaption(int position, const QString& path, int maxWidth,
                               const TextWidth& width);
    /// The path itself when it fits into maxWidth; otherwise the folders after its root give
    /// way to "..." one by one from the root on, then the root itself, leaving the file name.
    static QString shortenPath(const QString& path, int maxWidth, const TextWidth& width);

private:
    void setEntries(QStringList entries);

    QStringList m_entries;
    std::function<void()> m_changed;
};
