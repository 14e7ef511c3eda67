#pragma once

#include <QChar>
#include <QString>

class SettingsStore;

/// Maps paths in the form the programs are written with (drive letter, "\") onto the host.
///
/// A drive table in the settings (key "Drives" under the root, one value per letter naming a
/// host folder; on POSIX hosts C is "/" unless set) gives each letter its folder; "\" becomes
/// "/"; on a case-sensitive file system a component that does not exist as written is looked
/// up without regard to letter case. Texts shown to the user stay as written. On Windows the
/// mapping is the identity.
class HostPaths {
public:
    /// Reads the drive table from settings (nullptr: the built-in table only).
    explicit HostPaths(const SettingsStore* settings = nullptr);

    /// The host folder of a drive letter, empty when the letter is not mapped.
    QString driveRoot(QChar letter) const;
    /// The host path a path names; a path that exists as written is returned unchanged.
    QString toHost(const QString& path) const;
    /// True when the path names an existing file (not a folder).
    bool fileExists(const QString& path) const;
};
