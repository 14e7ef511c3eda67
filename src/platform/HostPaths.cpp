/*
 * Turns drive-letter paths into host paths and finds entries whose letter case differs from the
 * text. The constructor builds the drive table; HostPaths itself answers each question through a
 * new Lookup. On POSIX hosts a Lookup first maps drive and separators as text, then resolves the
 * folder part from the top down, and last the file name. It remembers resolved folders and
 * listings, so its answers can lag behind the disk.
 */
#include "platform/HostPaths.h"

#include "platform/NativeName.h"
#include "platform/PathRules.h"
#include "settings/SettingsStore.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

enum class Kind { None, File, Folder, Other };

// Links are followed, so a dangling link counts as None. On POSIX hosts the empty text stands for
// the working folder.
Kind kindOf(const QString& hostPath) {
#ifdef Q_OS_WIN
    const QFileInfo info(hostPath);
    if (!info.exists())
        return Kind::None;
    return info.isFile() ? Kind::File : info.isDir() ? Kind::Folder : Kind::Other;
#else
    // One stat per test: the resolver asks for thousands of files in a row.
    struct stat st;
    const QByteArray local =
        NativeName::encode(hostPath.isEmpty() ? QStringLiteral(".") : hostPath);
    if (::stat(local.constData(), &st) != 0)
        return Kind::None;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
#endif
}

bool isValidText(const QString& path) {
    return !path.isEmpty() && !path.contains(QChar(0));
}

} // namespace

HostPaths::HostPaths(const SettingsStore* settings) {
#ifndef Q_OS_WIN
    // Set before the settings are read, so that an entry for C can replace or remove it.
    m_drives.insert(u'C', QStringLiteral("/"));
#endif
    if (!settings)
        return;
    for (const auto& [name, value] : settings->ListSection(QStringLiteral("Drives"))) {
        const QString key = name.trimmed();
        const bool letterOnly = key.size() == 1;
        const bool withColon = key.size() == 2 && key[1] == u':';
        // A lone letter gets its colon here, so "D" and "D:" set the same drive. The table's keys
        // are in upper case because driveRoot looks them up that way.
        if ((!letterOnly && !withColon) || !PathRules::hasDrive(QString(key[0]) + u':'))
            continue;
        if (value.isEmpty())
            m_drives.remove(key[0].toUpper());
        else
            m_drives.insert(key[0].toUpper(), value);
    }
}

QString HostPaths::driveRoot(QChar letter) const {
#ifdef Q_OS_WIN
    return QString(letter.toUpper()) + QStringLiteral(":\\");
#else
    return m_drives.value(letter.toUpper());
#endif
}

QString HostPaths::toHost(const QString& path) const {
    Lookup lookup(*this);
    return lookup.toHost(path);
}

bool HostPaths::fileExists(const QString& path) const {
    Lookup lookup(*this);
    return lookup.fileExists(path);
}

QString HostPaths::Lookup::mapped(const QString& path) const {
    if (!PathRules::hasDrive(path)) {
        QString host = path;
        host.replace(u'\\', u'/');
        return host;
    }
    QString root = m_paths.driveRoot(path[0]);
    if (root.isEmpty())
        return {};
    // With D at /mnt/d, "D:\Docs\a.txt" leaves "Docs/a.txt" and becomes "/mnt/d/Docs/a.txt".
    // Leading separators are dropped, so "D:a.txt" also counts from the drive's root.
    QString rest = path.mid(2);
    rest.replace(u'\\', u'/');
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    if (!root.endsWith(u'/'))
        root += u'/';
    return root + rest;
}

QString HostPaths::Lookup::toHost(const QString& path) {
    if (!isValidText(path))
        return {};
#ifdef Q_OS_WIN
    return path;
#else
    // A backslash is an ordinary character in a POSIX file name, so a path that exists literally
    // is taken before its separators are converted.
    if (!PathRules::hasDrive(path) && path.contains(u'\\') && kindOf(path) != Kind::None)
        return path;
    const QString host = mapped(path);
    if (host.isEmpty())
        return {};
    const qsizetype slash = host.lastIndexOf(u'/');
    // Without a slash the index is -1 and the folder part is empty, which resolves to the working
    // folder.
    const QString* folder = resolveFolder(host.left(slash + 1));
    if (!folder)
        return host;
    const QString name = host.mid(slash + 1);
    if (name.isEmpty())
        return *folder;
    const QString found = resolveName(*folder, name);
    // A name not found is still put under the folder as it is really spelled, so a file yet to be
    // created gets a path in the existing folder.
    return found.isEmpty() ? *folder + name : found;
#endif
}

bool HostPaths::Lookup::fileExists(const QString& path) {
    if (!isValidText(path))
        return false;
#ifdef Q_OS_WIN
    return kindOf(path) == Kind::File;
#else
    if (!PathRules::hasDrive(path) && path.contains(u'\\') && kindOf(path) == Kind::File)
        return true;
    const QString host = mapped(path);
    const qsizetype slash = host.lastIndexOf(u'/');
    const QString name = host.mid(slash + 1);
    if (host.isEmpty() || name.isEmpty())
        return false;
    const QString* folder = resolveFolder(host.left(slash + 1));
    if (!folder)
        return false;
    const QString exact = *folder + name;
    const Kind kind = kindOf(exact);
    // An exact match settles it: a folder of that name gives false, even if a file differs from it
    // only in case.
    if (kind != Kind::None)
        return kind == Kind::File;
    const QString variant = listing(*folder).value(name.toCaseFolded());
    return !variant.isEmpty() && kindOf(*folder + variant) == Kind::File;
#endif
}

const QString* HostPaths::Lookup::resolveFolder(const QString& folder) {
    // A null string records a folder known to be missing; the working folder is empty but not
    // null, so the two stay apart.
    if (const auto it = m_folders.constFind(folder); it != m_folders.constEnd())
        return it->isNull() ? nullptr : &*it;
    QString found;
    if (folder.isEmpty() || folder == QStringLiteral("/")) {
        found = folder.isEmpty() ? QStringLiteral("") : folder; // "" is the working folder
    } else {
        const QString trimmed = folder.chopped(1);
        const qsizetype slash = trimmed.lastIndexOf(u'/');
        // "/home/Docs/" asks for "/home/" first, which asks for "/"; the recursion ends there or
        // at the empty text.
        const QString* parent = resolveFolder(trimmed.left(slash + 1));
        if (parent) {
            const QString name = trimmed.mid(slash + 1);
            const QString entry = resolveName(*parent, name);
            if (!entry.isEmpty() && kindOf(entry) == Kind::Folder)
                found = entry + u'/';
        }
    }
    // Inserting may move the hash's entries, so parent must not be used from here on, and a
    // returned pointer holds only until the next folder is resolved.
    const auto it = m_folders.insert(folder, found);
    return it->isNull() ? nullptr : &*it;
}

QString HostPaths::Lookup::resolveName(const QString& hostFolder, const QString& name) {
    // The listing leaves out "." and "..", so they pass through unsearched.
    if (name.isEmpty() || name == u'.' || name == QStringLiteral(".."))
        return hostFolder + name;
    const QString exact = hostFolder + name;
    if (kindOf(exact) != Kind::None)
        return exact;
    const QString variant = listing(hostFolder).value(name.toCaseFolded());
    return variant.isEmpty() ? QString() : hostFolder + variant;
}

const QHash<QString, QString>& HostPaths::Lookup::listing(const QString& hostFolder) {
    if (const auto it = m_listings.constFind(hostFolder); it != m_listings.constEnd())
        return *it;
    QStringList names;
    QDirIterator entries(hostFolder.isEmpty() ? QStringLiteral(".") : hostFolder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        names << entries.fileName();
    }
    // Plain code-unit order, so that the same candidate wins on every host and every run.
    std::sort(names.begin(), names.end());
    QHash<QString, QString> byFolded;
    byFolded.reserve(names.size());
    // The names are sorted, so the first to claim a folded key wins: of "README" and "Readme" it
    // is "README", since "E" sorts before "e".
    for (const QString& name : names) {
        QString folded = name.toCaseFolded();
        if (!byFolded.contains(folded))
            byFolded.insert(std::move(folded), name);
    }
    return *m_listings.insert(hostFolder, byFolded);
}
