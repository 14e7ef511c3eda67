#pragma once

#include <QChar>
#include <QHash>
#include <QString>

class SettingsStore;

/// Maps paths in the form the programs are written with (drive letter, "\") onto the host.
///
/// A drive table in the settings (key "Drives" under the root, one value per letter naming a
/// host folder; on POSIX hosts C is "/" unless set) gives each letter its folder; "\" becomes
/// "/"; on a case-sensitive file system a component that does not exist as written is looked
/// up without regard to letter case (the exact name wins, else the first of the candidates in
/// name order). Texts shown to the user stay as written. On Windows the mapping is the
/// identity.
class HostPaths {
public:
    /// Reads the drive table from settings (nullptr: the built-in table only).
    explicit HostPaths(const SettingsStore* settings = nullptr);

    /// The host folder of a drive letter, empty when the letter is not mapped.
    QString driveRoot(QChar letter) const;
    /// The host path a path names; a path that exists as written is returned unchanged.
    /// Empty when the path names no place on the host (no text, a drive without a folder).
    QString toHost(const QString& path) const;
    /// True when the path names an existing file (not a folder).
    bool fileExists(const QString& path) const;

    /// Answers a burst of lookups (one rebuild of a list) reading each folder's listing at
    /// most once. It does not see changes made to the folders after it read them: make a
    /// new one for each burst.
    class Lookup {
    public:
        explicit Lookup(const HostPaths& paths) : m_paths(paths) {}
        QString toHost(const QString& path);
        bool fileExists(const QString& path);

    private:
        /// The host form of a path before any folder is consulted; empty when unmappable.
        QString mapped(const QString& path) const;
        /// A folder text ending in "/" (or empty for the working folder) as it exists.
        const QString* resolveFolder(const QString& folder);
        /// name inside an existing host folder: the exact name, else a case variant.
        QString resolveName(const QString& hostFolder, const QString& name);
        const QHash<QString, QString>& listing(const QString& hostFolder);

        const HostPaths& m_paths;
        /// folder as mapped -> folder as found, a null string for one that does not exist
        QHash<QString, QString> m_folders;
        /// host folder -> case-folded entry name -> the first entry of that name in name order
        QHash<QString, QHash<QString, QString>> m_listings;
    };

private:
    QHash<QChar, QString> m_drives;
};
