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
      m_content(ContentSearch::formsOf(m_settings.containingText), m_settings.caseSensitive) {
    if (!m_settings.driveRoot)
        m_settings.driveRoot = &FinderWalk::defaultDriveRoot;
}

FinderWalk::~FinderWalk() = default;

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
            searchRoot(drive, hostPathOf(drive, m_settings.driveRoot), false);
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
            searchRoot(folder, hostPathOf(folder, m_settings.driveRoot), false);
        }
    }
    for (const QString& h : m_settings.hostDirectories) {
        if (stopped())
            return;
        QString folder = h;
        while (folder.size() > 1 && isSeparator(folder.back()))
            folder.chop(1);
        searchRoot(folder, folder, true);
    }
}

void FinderWalk::searchRoot(const QString& folder, const QString& host, bool hostForm) {
    m_hostForm = hostForm;
    m_chain.clear();
    Identity id;
    if (identity(host, id))
        m_chain.append(id);
    else
        m_chain.append(QString()); // keeps the chain in step with the folders entered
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
        Identity id;
        bool known = false;
        if (!subfolder(childHost, listing, e, id, known))
            continue;
#ifndef Q_OS_UNIX
        if (QFileInfo(childHost).isHidden())
            continue;
#endif
        if (known && m_chain.contains(id))
            continue; // a way back to a folder being walked: the cycle ends here
        m_chain.append(known ? id : QString());
        searchFolder(childOf(folder, e.name), childHost);
        m_chain.removeLast();
        if (stopped())
            return;
    }
}

void FinderWalk::examine(const QString& folder, const QString& host, const Listing& listing) {
    const qsizetype L = m_content.length();
    if (L > 0) {
        examineContents(folder, host, listing);
        return;
    }
    for (const Entry& e : listing.entries) {
        if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        if (!m_mask.matches(e.name))
            continue;
        m_listener.holdWhilePaused();
        if (stopped())
            return; // nothing more would be reported
        FoundFileInfo info;
        if (describe(host, listing, e, info))
            m_listener.fileFound(folder, info);
    }
}

// The matching entries that are not folders are tested, on the pool's threads when it has
// helpers, and reported in the listing's order.
void FinderWalk::examineContents(const QString& folder, const QString& host,
                                 const Listing& listing) {
    std::vector<ContentPool::Task> tasks;
    for (int i = 0; i < listing.entries.size(); ++i) {
        const Entry& e = listing.entries.at(i);
        if (e.kind == Entry::Kind::Directory)
            continue;
        if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        if (!m_mask.matches(e.name))
            continue;
        ContentPool::Task t;
        t.entry = i;
#ifdef Q_OS_UNIX
        if (listing.fd >= 0)
            t.native = e.native;
        else
            t.hostPath = hostChildOf(host, e.name);
#else
        FoundFileInfo info;
        if (!describe(host, listing, e, info) || info.isDirectory)
            continue;
        t.hostPath = hostChildOf(host, e.name);
        t.listedSize = info.size;
        t.facts.regular = true;
        t.facts.size = info.size;
        t.facts.modified = info.lastModified.toSecsSinceEpoch();
#endif
        tasks.push_back(std::move(t));
    }
    if (tasks.empty())
        return;
    if (!m_pool) {
        m_pool = std::make_unique<ContentPool>(m_settings.threads, m_content,
                                               m_listener.attention(), [this] {
                                                   m_listener.holdWhilePaused();
                                                   return !stopped();
                                               });
    }
    const int dirFd = listing.fd;
    const std::atomic<bool>* attention = m_listener.attention();
    auto interrupt = [this] {
        m_listener.holdWhilePaused();
        return !stopped();
    };
    const ContentPool::Test test = [dirFd, attention, &interrupt](ContentSearch& search,
                                                                  ContentPool::Task& t) {
#ifdef Q_OS_UNIX
        if (t.hostPath.isEmpty())
            return search.fileContainsAt(dirFd, t.native.constData(), t.facts, attention,
                                         interrupt);
#endif
        return search.fileContains(t.hostPath, t.facts.size, attention, interrupt);
    };
    const ContentPool::Take take = [&](const ContentPool::Task& t) {
        m_listener.holdWhilePaused();
        if (stopped())
            return false;
        if (t.matched) {
            const Entry& e = listing.entries.at(t.entry);
            FoundFileInfo info;
            info.name = e.name;
            info.size = t.facts.size;
            info.isHidden = e.name.startsWith(QLatin1Char('.'));
            info.isSymLink = e.kind == Entry::Kind::Link;
            // In UTC: a local time would look up the time zone for every entry.
            info.lastModified = QDateTime::fromSecsSinceEpoch(t.facts.modified, Qt::UTC);
            m_listener.fileFound(folder, info);
        }
        return !stopped();
    };
    m_pool->run(tasks, test, take);
}

QString FinderWalk::childOf(const QString& folder, const QString& name) const {
    if (m_hostForm)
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

bool FinderWalk::subfolder(const QString&, const Listing& listing, const Entry& entry, Identity& id,
                           bool& known) {
    known = false;
    if (entry.kind == Entry::Kind::File)
        return false;
    struct stat st;
    if (::fstatat(listing.fd, entry.native.constData(), &st, 0) != 0)
        return entry.kind == Entry::Kind::Directory;
    if (!S_ISDIR(st.st_mode))
        return false;
    id = QString::number(quint64(st.st_dev)) + QLatin1Char(':') +
         QString::number(quint64(st.st_ino));
    known = true;
    return true;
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

bool FinderWalk::subfolder(const QString& childHost, const Listing&, const Entry&, Identity& id,
                           bool& known) {
    if (!QFileInfo(childHost).isDir())
        return false;
    known = identity(childHost, id);
    return true;
}

#endif
