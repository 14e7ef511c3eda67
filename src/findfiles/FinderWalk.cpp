#include "findfiles/FinderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
            } else if (f.size() >= 2 && f.at(1) == QLatin1Char(':') && f.at(0).toUpper() == d) {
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
    const Listing listing = list(host);
    examine(folder, host, listing);
    if (stopped())
        return;
    for (const Entry& e : listing.entries) {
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

void FinderWalk::examine(const QString& folder, const QString& host, const Listing& listing) {
    const qsizetype L = m_content.length();
    for (const Entry& e : listing.entries) {
        if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        if (!m_mask.matches(e.name))
            continue;
        m_listener.holdWhilePaused();
        if (stopped())
            return; // nothing more would be reported
        FoundFileInfo info;
        if (!describe(host, listing, e, info))
            continue;
        if (L == 0 ||
            (!info.isDirectory && info.size >= L && contentMatches(host, listing, e, info.size)))
            m_listener.fileFound(folder, info);
    }
}

bool FinderWalk::contentMatches(const QString& host, const Listing& listing, const Entry& entry,
                                qint64 size) {
    auto interrupt = [this] {
        m_listener.holdWhilePaused();
        return !stopped();
    };
#ifdef Q_OS_UNIX
    if (listing.fd >= 0)
        return m_content.fileContainsAt(listing.fd, entry.native.constData(), size,
                                        m_listener.attention(), interrupt);
#endif
    return m_content.fileContains(hostChildOf(host, entry.name), size, m_listener.attention(),
                                  interrupt);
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
        const QStringList near = QDir(host).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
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

FinderWalk::Listing::~Listing() {
    if (fd >= 0)
        ::close(fd);
}

FinderWalk::Listing FinderWalk::list(const QString& host) {
    Listing listing;
    if (host.isEmpty())
        return listing;
    listing.fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing.fd < 0)
        return listing;
    const int readFd = ::dup(listing.fd);
    DIR* dir = readFd >= 0 ? ::fdopendir(readFd) : nullptr;
    if (!dir) {
        if (readFd >= 0)
            ::close(readFd);
        return listing;
    }
    while (const dirent* d = ::readdir(dir)) {
        Entry e;
        e.native = QByteArray(d->d_name);
        e.name = QFile::decodeName(e.native);
        switch (d->d_type) {
        case DT_DIR:
            e.kind = Entry::Kind::Directory;
            break;
        case DT_LNK:
            e.kind = Entry::Kind::Link;
            break;
        case DT_UNKNOWN:
            e.kind = Entry::Kind::Unknown;
            break;
        default:
            e.kind = Entry::Kind::File;
        }
        listing.entries.append(std::move(e));
    }
    ::closedir(dir);
    return listing;
}

bool FinderWalk::describe(const QString&, const Listing& listing, const Entry& entry,
                          FoundFileInfo& info) {
    struct stat st;
    // A link is examined as what it points to; a dangling one as the link itself.
    if (::fstatat(listing.fd, entry.native.constData(), &st, 0) != 0 &&
        ::fstatat(listing.fd, entry.native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    info.name = entry.name;
    info.size = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isHidden = entry.name.startsWith(QLatin1Char('.'));
    info.isSymLink = entry.kind == Entry::Kind::Link;
    // In UTC: a local time would look up the time zone for every entry.
    info.lastModified = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtim.tv_sec), Qt::UTC);
    return true;
}

bool FinderWalk::identity(const QString& host, Identity& id) {
    struct stat st;
    if (host.isEmpty() || ::stat(QFile::encodeName(host).constData(), &st) != 0)
        return false;
    id = QString::number(quint64(st.st_dev)) + QLatin1Char(':') +
         QString::number(quint64(st.st_ino));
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

FinderWalk::Listing::~Listing() = default;

FinderWalk::Listing FinderWalk::list(const QString& host) {
    Listing listing;
    if (host.isEmpty())
        return listing;
    const QStringList names = QDir(host).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& n : names)
        listing.entries.append(Entry{n, QByteArray(), Entry::Kind::Unknown});
    return listing;
}

bool FinderWalk::describe(const QString& folder, const Listing&, const Entry& entry,
                          FoundFileInfo& info) {
    const QFileInfo fi(hostChildOf(folder, entry.name));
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
