#include "findfiles/FinderWalk.h"

#include "platform/DirectoryReader.h"
#include "platform/FileIdentity.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif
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

/// Each folder listed ahead holds a descriptor open until its entries are reported, and so
/// does each listing the helpers take for the walk until the walk gets there: of each, at
/// most an eighth of what the process may open, so that no listing fails for want of one.
size_t foldersAheadAllowed(size_t most) {
#ifdef Q_OS_UNIX
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return std::clamp<size_t>(size_t(limit.rlim_cur / 8), 1, most);
#endif
    return most;
}

/// Grows the process's table of descriptors at once to hold count of them. A table that grows
/// while other threads share it waits each time for the system's grace period (milliseconds,
/// up to tens of them), and a walk whose helpers hold many folders and files open would have it
/// grow two or three times over: a process started with a small table (by a shell that forks
/// it, say) searched several times slower than one that had inherited a large one. Tables
/// never shrink, so this costs once per process.
void reserveDescriptors(size_t count) {
#ifdef Q_OS_UNIX
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    if (limit.rlim_cur != RLIM_INFINITY)
        count = std::min<size_t>(count, size_t(limit.rlim_cur));
    if (count < 2)
        return;
    const int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, int(count - 1));
    if (high >= 0)
        ::close(high);
    ::close(fd);
#else
    Q_UNUSED(count);
#endif
}

} // namespace

struct FinderWalk::PreparedListing {
    explicit PreparedListing(std::atomic<size_t>& count) : count(count) {
        count.fetch_add(1, std::memory_order_relaxed);
    }
    ~PreparedListing() { count.fetch_sub(1, std::memory_order_relaxed); }
    PreparedListing(const PreparedListing&) = delete;
    PreparedListing& operator=(const PreparedListing&) = delete;

    std::atomic<size_t>& count;
    std::mutex mutex;
    std::condition_variable ready;
    enum class State { Queued, Taken, Done } state = State::Queued;
    /// Set by whoever takes it; read once Done. fd < 0: not opened, the walk lists it itself.
    Listing listing;
    /// Opens the entry of the parent folder as a folder and lists it, if nobody has yet.
    void take(int parentFd, const char* name);
};

FinderWalk::FinderWalk(FinderSettings settings, Listener& listener)
    : m_settings(std::move(settings)), m_listener(listener), m_mask(m_settings.fileMask),
      m_content(ContentSearch::formsOf(m_settings.containingText), m_settings.caseSensitive) {
    if (!m_settings.driveRoot)
        m_settings.driveRoot = &FinderWalk::defaultDriveRoot;
}

FinderWalk::~FinderWalk() {
    // Whatever the helpers still hold goes before the count it is counted in.
    m_pool.reset();
    m_frames.clear();
}

QString FinderWalk::defaultDriveRoot(QChar letter) {
#ifdef Q_OS_WIN
    return QString(letter) + QStringLiteral(":/");
#else
    return letter == QLatin1Char('C') ? QStringLiteral("/") : QString();
#endif
}

void FinderWalk::run() {
    collectRoots();
    const bool contents = m_content.length() > 0;
    if (contents) {
        auto interrupt = [this] {
            m_listener.holdWhilePaused();
            return !stopped();
        };
        if (m_settings.threads > 1) {
            m_content.setFirstRead(ContentSearch::FirstRead);
            // Before the helpers share the table: the folders listed ahead and taken ahead,
            // and a file open on each thread.
            reserveDescriptors(2 * FoldersAhead + size_t(m_settings.threads) + 64);
        }
        m_pool = std::make_unique<ContentPool>(m_settings.threads, m_content,
                                               m_listener.attention(), interrupt);
        const std::atomic<bool>* attention = m_listener.attention();
        m_test = [attention, interrupt](ContentSearch& search, ContentPool::Task& t) {
#ifdef Q_OS_UNIX
            if (t.hostPath.isEmpty())
                return search.fileContainsAt(t.dirFd, t.native.constData(), t.facts, attention,
                                             interrupt);
#endif
            return search.fileContains(t.hostPath, t.facts.size, attention, interrupt);
        };
    }
    m_ahead = contents && m_pool->helpers() > 0 && !m_listener.foldersHeard();
    walk();
    m_pool.reset();
    m_frames.clear();
}

void FinderWalk::collectRoots() {
    m_roots.clear();
    m_nextRoot = 0;
    for (const QChar d : m_settings.drives) {
        const QString drive = QString(d) + QLatin1Char(':');
        if (m_settings.directories.isEmpty()) {
            m_roots.append(Root{drive, false});
            continue;
        }
        for (const QString& f : m_settings.directories) {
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
            m_roots.append(Root{withoutTrailingSeparators(folder), false});
        }
    }
    for (const QString& h : m_settings.hostDirectories) {
        QString folder = h;
        while (folder.size() > 1 && isSeparator(folder.back()))
            folder.chop(1);
        m_roots.append(Root{folder, true});
    }
}

// Folders are searched in the walk's order, each reported, then its matching entries, then
// its subfolders. Without run-ahead a folder is listed once its report's handler has
// returned (a stop asked for there examines nothing of it). With run-ahead the listings and
// content tests of the next folders are taken while earlier folders are reported, within
// FoldersAhead folders and TasksAhead entries; the reports come in the same order.
void FinderWalk::walk() {
    std::deque<Folder> queued;
    size_t pending = 0; // entries queued and not yet reported on
    bool more = true;
    const size_t foldersAhead = foldersAheadAllowed(FoldersAhead);
    m_preparedAllowed = foldersAhead;
    auto queue = [&](Folder&& folder) {
        queued.push_back(std::move(folder));
        pending += queued.back().tasks.size();
        if (m_pool)
            m_pool->submit(queued.back().tasks, m_test);
    };
    const std::atomic<bool>* attention = m_listener.attention();
    const std::function<void()> runAhead = [&] {
        while (more && queued.size() < foldersAhead && pending < TasksAhead) {
            if (attention && attention->load(std::memory_order_relaxed))
                m_listener.holdWhilePaused();
            if (stopped())
                return;
            Folder next;
            Identity id;
            if (!nextFolder(next, id)) {
                more = false;
                return;
            }
            enter(next, id);
            queue(std::move(next));
        }
    };
    for (;;) {
        if (m_ahead) {
            runAhead();
            if (queued.empty() || stopped())
                break;
            m_listener.holdWhilePaused();
            if (stopped())
                break;
            m_listener.changeDirectory(queued.front().folder);
            if (stopped())
                break;
        } else {
            if (stopped())
                break;
            Folder next;
            Identity id;
            if (!nextFolder(next, id))
                break;
            m_listener.holdWhilePaused();
            if (stopped())
                break;
            m_listener.changeDirectory(next.folder);
            if (stopped())
                break;
            m_listener.holdWhilePaused();
            enter(next, id);
            queue(std::move(next));
        }
        examine(queued.front(), m_ahead ? runAhead : std::function<void()>(), pending);
        if (stopped())
            break;
        queued.pop_front();
    }
    // No helper may still test an entry of a folder about to be let go.
    if (m_pool)
        m_pool->drain();
}

bool FinderWalk::nextFolder(Folder& next, Identity& id) {
    while (!m_frames.empty()) {
        Frame& f = m_frames.back();
        const Listing& listing = *f.listing;
        while (f.next < listing.entries.size()) {
            const Entry& e = listing.entries.at(f.next++);
            if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
                continue;
#ifdef Q_OS_UNIX
            if (e.name.startsWith(QLatin1Char('.')))
                continue; // hidden
#endif
            const QString childHost = hostChildOf(f.host, e.name);
            Identity child;
            bool known = false;
            // Taken out here, so that an entry passed over lets its folder go at once.
            std::shared_ptr<PreparedListing> prepared;
            if (!f.prepared.empty())
                prepared = std::move(f.prepared[size_t(f.next - 1)]);
            if (!subfolder(childHost, listing, e, child, known))
                continue;
#ifndef Q_OS_UNIX
            if (QFileInfo(childHost).isHidden())
                continue;
#endif
            // A way back to a folder being walked: the cycle ends here.
            if (known && std::any_of(m_frames.begin(), m_frames.end(),
                                     [&](const Frame& on) { return on.id == child; }))
                continue;
            next.folder = childOf(f.folder, e.name, f.hostForm);
            next.host = childHost;
            next.hostForm = f.hostForm;
            next.prepared = std::move(prepared);
            id = known ? child : Identity();
            return true;
        }
        m_frames.pop_back();
    }
    if (m_nextRoot >= m_roots.size())
        return false;
    const Root& root = m_roots.at(m_nextRoot++);
    next.folder = root.folder;
    next.hostForm = root.hostForm;
    next.host = root.hostForm ? root.folder : hostPathOf(root.folder, m_settings.driveRoot);
    if (!identity(next.host, id))
        id = Identity();
    return true;
}

void FinderWalk::enter(Folder& folder, const Identity& id) {
    // A listing the helpers took for it, unless none could be opened: then its own.
    const bool prepared = folder.prepared && awaitPrepared(*folder.prepared).listing.fd >= 0;
    auto listing = std::make_shared<Listing>(prepared ? std::move(folder.prepared->listing)
                                                      : list(folder.host));
    folder.prepared.reset();
    m_frames.push_back(Frame{folder.folder, folder.host, folder.hostForm, id, listing, 0, {}});
    folder.listing = listing;
    if (m_ahead)
        prepareSubfolders(m_frames.back());
    if (m_content.length() == 0)
        return;
    // The matching entries that are not folders are tested.
    for (int i = 0; i < listing->entries.size(); ++i) {
        const Entry& e = listing->entries.at(i);
        if (e.kind == Entry::Kind::Folder)
            continue;
        if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        if (!m_mask.matches(e.name))
            continue;
        ContentPool::Task t;
        t.entry = i;
#ifdef Q_OS_UNIX
        if (listing->fd >= 0) {
            t.native = e.native;
            t.dirFd = listing->fd;
        } else {
            t.hostPath = hostChildOf(folder.host, e.name);
        }
#else
        FoundFileInfo info;
        if (!describe(folder.host, *listing, e, info) || info.isDirectory)
            continue;
        t.hostPath = hostChildOf(folder.host, e.name);
        t.listedSize = info.size;
        t.facts.regular = true;
        t.facts.size = info.size;
        t.facts.modified = info.lastModified.toSecsSinceEpoch();
#endif
        folder.tasks.push_back(std::move(t));
    }
}

// The helpers list the folders the walk may enter next, all at once, so that the walk finds
// them listed (from the disk in parallel, when the folders are not in the system's caches)
// instead of listing them one after the other itself. What the walk then does with each is
// what it would do with its own listing; one that could not be opened as a folder the walk
// looks at again itself.
void FinderWalk::prepareSubfolders(Frame& frame) {
#ifdef Q_OS_UNIX
    const std::shared_ptr<const Listing>& parent = frame.listing;
    if (parent->fd < 0)
        return;
    for (qsizetype i = 0; i < parent->entries.size(); ++i) {
        const Entry& e = parent->entries.at(i);
        if (e.kind == Entry::Kind::File || e.name.startsWith(QLatin1Char('.')))
            continue;
        if (m_prepared.load(std::memory_order_relaxed) >= m_preparedAllowed)
            return;
        if (frame.prepared.empty())
            frame.prepared.resize(size_t(parent->entries.size()));
        auto prepared = std::make_shared<PreparedListing>(m_prepared);
        frame.prepared[size_t(i)] = prepared;
        m_pool->readAhead([prepared, parent, i] {
            prepared->take(parent->fd, parent->entries.at(i).native.constData());
        });
    }
#else
    Q_UNUSED(frame);
#endif
}

FinderWalk::PreparedListing& FinderWalk::awaitPrepared(PreparedListing& prepared) {
    std::unique_lock lock(prepared.mutex);
    if (prepared.state == PreparedListing::State::Queued) {
        // Nobody began it: left unopened, so that the walk looks at the folder itself, as it
        // would have without helpers, instead of waiting for one.
        prepared.state = PreparedListing::State::Done;
        return prepared;
    }
    prepared.ready.wait(lock, [&] { return prepared.state == PreparedListing::State::Done; });
    return prepared;
}

void FinderWalk::examine(Folder& folder, const std::function<void()>& runAhead, size_t& pending) {
    const Listing& listing = *folder.listing;
    if (m_content.length() == 0) {
        for (const Entry& e : listing.entries) {
            if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
                continue;
            if (!m_mask.matches(e.name))
                continue;
            m_listener.holdWhilePaused();
            if (stopped())
                return; // nothing more would be reported
            FoundFileInfo info;
            if (describe(folder.host, listing, e, info))
                m_listener.fileFound(folder.folder, info);
        }
        return;
    }
    // Reported in the listing's order, whichever thread tested them.
    for (ContentPool::Task& t : folder.tasks) {
        if (runAhead)
            runAhead();
        const bool tested = m_pool->await(t, !runAhead);
        --pending;
        if (!tested)
            return;
        m_listener.holdWhilePaused();
        if (stopped())
            return;
        if (t.matched) {
            const Entry& e = listing.entries.at(t.entry);
            FoundFileInfo info;
            info.name = e.name;
            info.native = e.native;
            info.size = t.facts.size;
            info.isHidden = e.name.startsWith(QLatin1Char('.'));
            info.isSymLink = e.kind == Entry::Kind::Link;
            // In UTC: a local time would look up the time zone for every entry.
            info.lastModified = QDateTime::fromSecsSinceEpoch(t.facts.modified, Qt::UTC);
            m_listener.fileFound(folder.folder, info);
            if (stopped())
                return;
        }
    }
}

QString FinderWalk::childOf(const QString& folder, const QString& name, bool hostForm) {
    if (hostForm)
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
        if (NativeFile::exists(exact)) {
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
    DirectoryReader reader(host);
    listOpen(listing, reader);
    return listing;
}

void FinderWalk::listOpen(Listing& listing, DirectoryReader& reader) {
    reader.forEach([&](const char* name, DirectoryReader::Kind kind) {
        Entry e;
        e.native = QByteArray(name);
        e.name = NativeName::decode(e.native);
        e.kind = kind;
        listing.entries.append(std::move(e));
        return true;
    });
    listing.fd = reader.release();
}

bool FinderWalk::describe(const QString&, const Listing& listing, const Entry& entry,
                          FoundFileInfo& info) {
    struct stat st;
    // A link is examined as what it points to; a dangling one as the link itself.
    if (::fstatat(listing.fd, entry.native.constData(), &st, 0) != 0 &&
        ::fstatat(listing.fd, entry.native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    info.name = entry.name;
    info.native = entry.native;
    info.size = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isHidden = entry.name.startsWith(QLatin1Char('.'));
    info.isSymLink = entry.kind == Entry::Kind::Link;
    // In UTC: a local time would look up the time zone for every entry.
    info.lastModified = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtim.tv_sec), Qt::UTC);
    return true;
}

void FinderWalk::PreparedListing::take(int parentFd, const char* name) {
    {
        std::lock_guard lock(mutex);
        if (state != State::Queued)
            return;
        state = State::Taken;
    }
    DirectoryReader reader(parentFd, name);
    listOpen(listing, reader);
    {
        std::lock_guard lock(mutex);
        state = State::Done;
    }
    ready.notify_all();
}

bool FinderWalk::identity(const QString& host, Identity& id) {
    id = FileIdentity::of(host);
    return id.has_value();
}

bool FinderWalk::subfolder(const QString&, const Listing& listing, const Entry& entry, Identity& id,
                           bool& known) {
    known = false;
    if (entry.kind == Entry::Kind::File)
        return false;
    const std::optional<FileIdentity> found =
        FileIdentity::at(listing.fd, entry.native.constData());
    if (!found)
        return entry.kind == Entry::Kind::Folder;
    if (!found->isFolder())
        return false;
    id = found;
    known = true;
    return true;
}

#else

FinderWalk::Listing::~Listing() = default;

void FinderWalk::PreparedListing::take(int, const char*) {}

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
    id = FileIdentity::of(host);
    return id.has_value();
}

bool FinderWalk::subfolder(const QString& childHost, const Listing&, const Entry&, Identity& id,
                           bool& known) {
    if (!QFileInfo(childHost).isDir())
        return false;
    known = identity(childHost, id);
    return true;
}

#endif
