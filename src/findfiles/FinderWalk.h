#pragma once

#include "findfiles/ContentPool.h"
#include "findfiles/ContentSearch.h"
#include "findfiles/FileMask.h"
#include "findfiles/FoundFileInfo.h"
#include "platform/DirectoryReader.h"
#include "platform/FileIdentity.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

/// What one walk of the finder works on: its own copies of the finder's settings.
struct FinderSettings {
    QString drives; ///< upper-case letters A to Z
    QStringList directories;
    QStringList hostDirectories; ///< host folders searched as they stand (absolute or
                                 ///< relative), after the drives, reported with "/"
    QString fileMask = QStringLiteral("*");
    QString containingText;
    bool caseSensitive = false;
    int threads = 1; ///< threads testing contents; the report never depends on it
    std::function<QString(QChar)> driveRoot; ///< host folder of a drive letter, empty: none
};

/// The walk of the finder, run on its worker thread: the folders built from the drives and
/// directories, each searched depth first. A folder is reported before its entries are
/// examined, all matching entries of a folder come before its first subfolder, hidden
/// folders are not entered, and a folder that is already on the chain of folders being
/// walked (a link back to an ancestor) is not entered again, so a cycle ends while every
/// other way into a folder is walked. The content tests of a folder's entries may run on
/// several threads, ahead of the handlers of the entries found before them, and where folder
/// reports go unheard, ahead across folders too (a bounded number of folders and entries,
/// the folders listed by the helpers as well); what is reported, and in what order, does not
/// depend on the number of threads.
class FinderWalk {
public:
    /// Where the walk's events and its stop and pause go.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual bool stopRequested() const = 0;
        /// Returns once the worker is neither paused nor needed elsewhere.
        virtual void holdWhilePaused() = 0;
        /// Set while a pause or a stop waits to be noticed: tested between file windows.
        virtual const std::atomic<bool>* attention() const = 0;
        virtual void changeDirectory(const QString& directory) = 0;
        virtual void fileFound(const QString& directory, const FoundFileInfo& info) = 0;
        /// Whether a folder report reaches a handler. When none does, only the handlers of
        /// found entries come between the walk's folders, and the walk lists folders and tests
        /// their entries ahead of what it reports, as it tests the entries of a folder ahead of
        /// those handlers in any case.
        virtual bool foldersHeard() const { return true; }
    };

    FinderWalk(FinderSettings settings, Listener& listener);
    ~FinderWalk();

    /// Walks everything; the caller delivers the completion when no stop was requested.
    void run();

    /// The host path of a reported folder ("C:\parts\a" → drive root of C + "parts/a"),
    /// each component that does not exist as written taken from the one entry of its
    /// folder whose name differs only in letter case. Host folders stay as they are.
    static QString hostPathOf(const QString& folder,
                              const std::function<QString(QChar)>& driveRoot);
    /// The drive-root mapping used when none is set: the drive itself on Windows, C as "/"
    /// on other hosts.
    static QString defaultDriveRoot(QChar letter);

private:
    struct Entry {
        QString name;
        QByteArray native; ///< the name as the file system gave it
        using Kind = DirectoryReader::Kind;
        Kind kind = Kind::Unknown;
    };
    /// The entries of one folder, and the folder held open while they are examined.
    struct Listing {
        QVector<Entry> entries;
        int fd = -1;
        Listing() = default;
        Listing(Listing&& other) noexcept : entries(std::move(other.entries)), fd(other.fd) {
            other.fd = -1;
        }
        Listing(const Listing&) = delete;
        Listing& operator=(const Listing&) = delete;
        Listing& operator=(Listing&&) = delete;
        ~Listing();
    };
    using Identity = std::optional<FileIdentity>; ///< nullopt when unknown

    /// A subfolder's listing taken ahead of the walk by a helper.
    struct PreparedListing;
    /// A folder of the walk: where it is, its listing once taken, and the content tests of
    /// its matching entries in the listing's order.
    struct Folder {
        QString folder;
        QString host;
        bool hostForm = false; ///< under a host folder: "/" separators
        std::shared_ptr<const Listing> listing;
        std::vector<ContentPool::Task> tasks;
        std::shared_ptr<PreparedListing> prepared; ///< its listing if taken ahead
    };
    /// A folder on the chain being walked, and where its search for subfolders stands.
    struct Frame {
        QString folder;
        QString host;
        bool hostForm = false;
        Identity id;
        std::shared_ptr<const Listing> listing;
        int next = 0; ///< the next entry to look at as a subfolder
        /// By entry, the listings of its subfolders taken ahead; empty when none are.
        std::vector<std::shared_ptr<PreparedListing>> prepared;
    };
    struct Root {
        QString folder;
        bool hostForm = false;
    };
    /// How far the walk may list and test ahead of what it reports, when it may at all (fewer
    /// folders where the process may open few files).
    static constexpr size_t FoldersAhead = 128;
    static constexpr size_t TasksAhead = 4096;
    void collectRoots();
    void walk();
    /// The next folder of the walk, depth first: the next subfolder of the deepest folder on
    /// the chain that has one left, else the next root. id: which folder it is, if known.
    bool nextFolder(Folder& next, Identity& id);
    /// Lists the folder, puts it on the chain and queues the tests of its entries.
    void enter(Folder& folder, const Identity& id);
    /// Has the helpers list the subfolders of the frame on top of the chain ahead of the
    /// walk, as many as the bound on open folders allows.
    void prepareSubfolders(Frame& frame);
    /// The listing taken ahead, once it is there; one no helper has begun is left unopened
    /// (the walk then lists the folder itself).
    static PreparedListing& awaitPrepared(PreparedListing& prepared);
    void examine(Folder& folder, const std::function<void()>& runAhead, size_t& pending);
    bool stopped() const { return m_listener.stopRequested(); }
    static QString childOf(const QString& folder, const QString& name, bool hostForm);

    static Listing list(const QString& host);
    /// Lists the reader's folder into an empty listing, which then holds the folder open
    /// (none when the reader has none).
    static void listOpen(Listing& listing, DirectoryReader& reader);
    static bool describe(const QString& host, const Listing& listing, const Entry& entry,
                         FoundFileInfo& info);
    static bool identity(const QString& host, Identity& id);
    /// Whether the entry is a folder to enter, and which one it is.
    static bool subfolder(const QString& childHost, const Listing& listing, const Entry& entry,
                          Identity& id, bool& known);
    static QString hostChildOf(const QString& host, const QString& name);

    FinderSettings m_settings;
    Listener& m_listener;
    FileMask m_mask;
    ContentSearch m_content;
    std::unique_ptr<ContentPool> m_pool;
    ContentPool::Test m_test;
    QVector<Root> m_roots;
    qsizetype m_nextRoot = 0;
    bool m_ahead = false;              ///< listing and testing ahead of the reports
    size_t m_preparedAllowed = 0;      ///< how many prepared listings may hold a folder open
    std::atomic<size_t> m_prepared{0}; ///< prepared listings not yet let go
    std::vector<Frame> m_frames;       ///< the folders being walked, from the root down
};
