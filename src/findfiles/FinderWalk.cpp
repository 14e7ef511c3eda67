#include "findfiles/FinderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

/// A folder as the walk reports it: no separator at its end, except for a host root "/".
QString withoutTrailingSeparators(QString folder) {
    const qsizetype keep = folder.startsWith(QLatin1Char('/')) ? 1 : 2;
    while (folder.size() > keep && isSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

bool isHostFolder(const QString& folder) {
    return folder.startsWith(QLatin1Char('/'));
}

} // namespace

FinderWalk::FinderWalk(FinderSettings settings, Listener& listener)
    : m_settings(std::move(settings)), m_listener(listener), m_mask(m_settings.fileMask),
      m_content(m_settings.containingText.toUtf8(), m_settings.caseSensitive) {
    if (!m_settings.driveRoot)
        m_settings.driveRoot = &FinderWalk::defaultDriveRoot;
}

QString FinderWalk::defaultDriveRoot(QChar letter) {
#ifdef Q_OS_WIN
    return QString(letter) + QStringLiteral(":/");
#else
    return letter == QLatin1Char('C') ? QStringLiteral("/") : QString();
#endif
}

void FinderWalk::run() {
    for (const QChar d : m_settings.drives) {
        if (stopped())
            return;
        const QString drive = QString(d) + QLatin1Char(':');
        if (m_settings.directories.isEmpty()) {
            searchRoot(drive, hostPathOf(drive, m_settings.driveRoot));
            continue;
        }
        for (const QString& f : m_settings.directories) {
            if (stopped())
                return;
            QString folder;
            if (!f.contains(QLatin1Char(':'))) {
                folder = drive;
                if (!f.isEmpty() && !f.startsWith(QLatin1Char('\\')))
                    folder += QLatin1Char('\\');
                folder += f;
            } else if (f.size() >= 2 && f.at(1) == QLatin1Char(':') &&
                       f.at(0).toUpper() == d) {
                folder = f;
            } else {
                continue;
            }
            folder = withoutTrailingSeparators(folder);
            searchRoot(folder, hostPathOf(folder, m_settings.driveRoot));
        }
    }
    for (const QString& h : m_settings.hostDirectories) {
        if (stopped())
            return;
        const QString folder = withoutTrailingSeparators(h);
        searchRoot(folder, folder);
    }
}

void FinderWalk::searchRoot(const QString& folder, const QString& host) {
    m_walked.clear();
    Identity id;
    if (identity(host, id))
        m_walked.insert(id);
    searchFolder(folder, host);
}

void FinderWalk::searchFolder(const QString& folder, const QString& host) {
    m_listener.holdWhilePaused();
    if (stopped())
        return;
    m_listener.changeDirectory(folder);
    if (stopped())
        return;
    m_listener.holdWhilePaused();
    const QVector<Entry> entries = list(host);
    examine(folder, host, entries);
    if (stopped())
        return;
    for (const Entry& e : entries) {
        if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
#ifdef Q_OS_UNIX
        if (e.name.startsWith(QLatin1Char('.')))
            continue; // hidden
#endif
        const QString childHost = hostChildOf(host, e.name);
        if (!isDirectory(childHost, e))
            continue;
#ifndef Q_OS_UNIX
        if (QFileInfo(childHost).isHidden())
            continue;
#endif
        Identity id;
        if (identity(childHost, id)) {
            if (m_walked.contains(id))
                continue; // reached before, through a link
            m_walked.insert(id);
        }
        searchFolder(childOf(folder, e.name), childHost);
        if (stopped())
            return;
    }
}

void FinderWalk::examine(const QString& folder, const QString& host,
                         const QVector<Entry>& entries) {
    const qsizetype L = m_content.length();
    auto interrupt = [this] {
        m_listener.holdWhilePaused();
        return !stopped();
    };
    for (const Entry& e : entries) {
        if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        if (!m_mask.matches(e.name))
            continue;
        m_listener.holdWhilePaused();
        if (stopped())
            return; // nothing more would be reported
        const QString path = hostChildOf(host, e.name);
        FoundFileInfo info;
        if (!describe(path, e, info))
            continue;
        if (L == 0) {
            m_listener.fileFound(folder, info);
        } else if (!info.isDirectory && info.size >= L &&
                   m_content.fileContains(path, info.size, m_listener.attention(), interrupt)) {
            m_listener.fileFound(folder, info);
        }
    }
}

QString FinderWalk::childOf(const QString& folder, const QString& name) {
    if (isHostFolder(folder))
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    return folder + QLatin1Char('\\') + name;
}

QString FinderWalk::hostChildOf(const QString& host, const QString& name) {
    return host.endsWith(QLatin1Char('/')) ? host + name : host + QLatin1Char('/') + name;
}

QString FinderWalk::hostPathOf(const QString& folder,
                               const std::function<QString(QChar)>& driveRoot) {
    if (isHostFolder(folder))
        return folder;
    if (folder.size() < 2 || folder.at(1) != QLatin1Char(':'))
        return QString();
    QString host = driveRoot ? driveRoot(folder.at(0).toUpper()) : QString();
    if (host.isEmpty())
        return QString();
    const QStringList parts =
        folder.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString exact = hostChildOf(host, part);
        if (QFileInfo::exists(exact)) {
            host = exact;
            continue;
        }
        const QStringList near = QDir(host).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString only;
        int count = 0;
        for (const QString& n : near)
            if (n.compare(part, Qt::CaseInsensitive) == 0) {
                only = n;
                ++count;
            }
        host = hostChildOf(host, count == 1 ? only : part);
    }
    return host;
}

#ifdef Q_OS_UNIX

QVector<FinderWalk::Entry> FinderWalk::list(const QString& host) {
    QVector<Entry> entries;
    if (host.isEmpty())
        return entries;
    DIR* dir = ::opendir(QFile::encodeName(host).constData());
    if (!dir)
        return entries;
    while (const dirent* d = ::readdir(dir)) {
        Entry e;
        e.name = QFile::decodeName(d->d_name);
        switch (d->d_type) {
        case DT_REG:
            e.kind = Entry::Kind::File;
            break;
        case DT_DIR:
            e.kind = Entry::Kind::Directory;
            break;
        case DT_LNK:
            e.kind = Entry::Kind::Link;
            break;
        default:
            e.kind = d->d_type == DT_UNKNOWN ? Entry::Kind::Unknown : Entry::Kind::File;
        }
        entries.append(std::move(e));
    }
    ::closedir(dir);
    return entries;
}

bool FinderWalk::describe(const QString& host, const Entry& entry, FoundFileInfo& info) {
    const QByteArray native = QFile::encodeName(host);
    struct stat st;
    // A link is examined as what it points to; a dangling one as the link itself.
    if (::stat(native.constData(), &st) != 0 && ::lstat(native.constData(), &st) != 0)
        return false;
    info.name = entry.name;
    info.size = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isHidden = entry.name.startsWith(QLatin1Char('.'));
    info.isSymLink = entry.kind == Entry::Kind::Link;
    info.lastModified = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtim.tv_sec));
    return true;
}

bool FinderWalk::identity(const QString& host, Identity& id) {
    struct stat st;
    if (host.isEmpty() || ::stat(QFile::encodeName(host).constData(), &st) != 0)
        return false;
    id = QString::number(quint64(st.st_dev)) + QLatin1Char(':') + QString::number(quint64(st.st_ino));
    return true;
}

bool FinderWalk::isDirectory(const QString& host, const Entry& entry) {
    if (entry.kind == Entry::Kind::Directory)
        return true;
    if (entry.kind == Entry::Kind::File)
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(host).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

#else

QVector<FinderWalk::Entry> FinderWalk::list(const QString& host) {
    QVector<Entry> entries;
    if (host.isEmpty())
        return entries;
    const QStringList names = QDir(host).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& n : names)
        entries.append(Entry{n, Entry::Kind::Unknown});
    return entries;
}

bool FinderWalk::describe(const QString& host, const Entry& entry, FoundFileInfo& info) {
    const QFileInfo fi(host);
    if (!fi.exists() && !fi.isSymLink())
        return false;
    info.name = entry.name;
    info.size = fi.isFile() ? fi.size() : 0;
    info.isDirectory = fi.isDir();
    info.isHidden = fi.isHidden();
    info.isSymLink = fi.isSymLink();
    info.lastModified = fi.lastModified();
    return true;
}

bool FinderWalk::identity(const QString& host, Identity& id) {
    // Without inode numbers the resolved path stands for the folder.
    const QString canonical = QFileInfo(host).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    id = canonical.toCaseFolded();
    return true;
}

bool FinderWalk::isDirectory(const QString& host, const Entry&) {
    return QFileInfo(host).isDir();
}

#endif
