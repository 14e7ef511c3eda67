#pragma once

#include <QString>

class TRspFind;

/// The start folder of a find in files as the user gives it, and the rule that ends a
/// search without subfolders.
///
/// The first character is the drive and the text from the third character on the folder
/// ("C:\windows": drive C, folder "\windows"; "C" or "C:": the drive's root). On POSIX hosts
/// a text that begins with "/" or "~" (the home folder) is a host folder searched as it
/// stands.
class FindStart {
public:
    explicit FindStart(const QString& text);
    /// A host folder searched as it stands, absolute or relative to the working folder.
    static FindStart hostFolder(const QString& folder);

    bool isHostFolder() const { return m_host; }
    /// Sets Drives and Directories (or hostDirectories) of the finder; its other settings
    /// stay as they are.
    void applyTo(TRspFind& finder) const;

    /// True when a folder reported by the finder is not the start folder, so that a search
    /// without subfolders is over. Drive paths compare without regard to letter case, and
    /// separators at the end take no part.
    bool leavesStart(const QString& reportedFolder) const;

    /// The path of a found entry as it is listed: folder, separator, name. Host folders
    /// take "/", drive paths "\".
    static QString entryPath(const QString& folder, const QString& name);
    /// The same for a folder of this start's walk ("/" under a host folder, relative or not).
    QString pathOf(const QString& folder, const QString& name) const;

private:
    static QString trimmed(QString folder);

    QString m_text;
    QString m_hostFolder;
    bool m_host = false;
};
