#include "findfiles/TRspFind.h"

#include "findfiles/ContentSearch.h"
#include "findfiles/FinderWalk.h"

#include <QMetaMethod>
#include <QScopeGuard>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

/// How many reports the worker may have queued for the finder's thread before it waits for
/// that thread to take them: enough that a batch pays for the wake-up, few enough that a
/// busy handler holds the walk back soon.
constexpr size_t MaxQueued = 1024;

} // namespace

/// The state one walk shares between its worker and the finder's thread.
class TRspFind::Worker : public FinderWalk::Listener,
                         public std::enable_shared_from_this<TRspFind::Worker> {
public:
    /// One event of the walk, as it waits in the queue.
    struct Report {
        enum class Kind { Folder, File, Completed } kind = Kind::File;
        QString directory;
        FoundFileInfo info;
    };

    explicit Worker(TRspFind* owner) : m_owner(owner) {}

    std::atomic<bool> stopFlag{false};
    std::atomic<bool> attentionFlag{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool reportFolders = true;       // set before the walk begins
    std::atomic<bool> paused{false}; // changed under mutex, on the finder's thread only
    std::deque<Report> queue;        // under mutex: handed over, not yet taken
    bool drainPosted = false;        // under mutex: the finder's thread is told of the queue
    quint64 foldersPosted = 0;       // under mutex
    quint64 foldersHandled = 0;      // under mutex
    bool delivering = false;         // on the finder's thread: a batch is in hand

    /// Whether any report of the walk may still reach a handler.
    bool reportsLeft() {
        std::lock_guard lock(mutex);
        return delivering || !queue.empty();
    }

    void requestStop() {
        {
            std::lock_guard lock(mutex);
            stopFlag.store(true, std::memory_order_release);
            attentionFlag.store(true, std::memory_order_relaxed);
            queue.clear();
        }
        wake.notify_all();
    }
    void markFolderHandled() {
        {
            std::lock_guard lock(mutex);
            ++foldersHandled;
        }
        wake.notify_all();
    }
    bool isPaused() const { return paused.load(std::memory_order_relaxed); }

    bool stopRequested() const override { return stopFlag.load(std::memory_order_acquire); }
    void holdWhilePaused() override {
        if (!paused.load())
            return;
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !paused.load() || stopFlag.load(); });
    }
    const std::atomic<bool>* attention() const override { return &attentionFlag; }
    bool foldersHeard() const override { return reportFolders; }
    // The walk lists the folder only once the handler has returned: it may stop the walk
    // there, or change what the folder holds.
    void changeDirectory(const QString& directory) override {
        if (!reportFolders)
            return; // nobody listens: the owner's thread is not woken for it
        holdWhilePaused();
        std::unique_lock lock(mutex);
        if (stopFlag.load())
            return;
        const quint64 ticket = ++foldersPosted;
        pushLocked(Report{Report::Kind::Folder, directory, {}});
        wake.wait(lock, [&] { return foldersHandled >= ticket || stopFlag.load(); });
    }
    void fileFound(const QString& directory, const FoundFileInfo& info) override {
        holdWhilePaused();
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return queue.size() < MaxQueued || stopFlag.load(); });
        if (stopFlag.load())
            return;
        pushLocked(Report{Report::Kind::File, directory, info});
    }
    void completed() {
        std::lock_guard lock(mutex);
        if (!stopFlag.load())
            pushLocked(Report{Report::Kind::Completed, {}, {}});
    }
    /// Tells the finder's thread of the queue, unless it is told already or paused.
    void postLocked() {
        if (drainPosted || paused.load() || queue.empty())
            return;
        drainPosted = true;
        std::shared_ptr<Worker> self = shared_from_this();
        TRspFind* owner = m_owner;
        QMetaObject::invokeMethod(
            owner, [owner, self] { owner->deliverReports(self); }, Qt::QueuedConnection);
    }

private:
    void pushLocked(Report&& report) {
        queue.push_back(std::move(report));
        postLocked();
    }

    TRspFind* m_owner;
};

TRspFind::TRspFind(QObject* parent) : QObject(parent) {}

TRspFind::~TRspFind() {
    endWorker();
}

void TRspFind::setDrives(const QString& drives) {
    // Order and duplicates are kept: "d:c" gives "DC".
    m_drives.clear();
    for (const QChar c : drives) {
        const QChar u = c.toUpper();
        if (u >= QLatin1Char('A') && u <= QLatin1Char('Z'))
            m_drives += u;
    }
}

bool TRspFind::acceptsText(const QString& text) {
    for (const QByteArray& form : ContentSearch::formsOf(text))
        if (!ContentSearch::fits(form.size()))
            return false;
    return true;
}

FinderSettings TRspFind::walkSettings() const {
    FinderSettings settings;
    settings.drives = m_drives;
    settings.directories = m_directories;
    settings.hostDirectories = m_hostDirectories;
    settings.fileMask = m_fileMask;
    settings.containingText = m_containingText;
    settings.caseSensitive = m_caseSensitive;
    settings.driveRoot = m_driveRoot;
    settings.threads = m_threads > 0 ? m_threads : QThread::idealThreadCount();
    return settings;
}

bool TRspFind::walkHere(FinderWalk::Listener& listener) const {
    if (!acceptsText(m_containingText))
        return false;
    FinderWalk walk(walkSettings(), listener);
    walk.run();
    return true;
}

bool TRspFind::start() {
    if (!acceptsText(m_containingText))
        return false;
    endWorker();
    FinderSettings settings = walkSettings();
    auto worker = std::make_shared<Worker>(this);
    worker->reportFolders =
        isSignalConnected(QMetaMethod::fromSignal(&TRspFind::OnChangeDirectory));
    m_worker = worker;
    m_thread.reset(QThread::create([worker, settings = std::move(settings)]() mutable {
        FinderWalk walk(std::move(settings), *worker);
        walk.run();
        if (!worker->stopRequested())
            worker->completed();
    }));
    m_thread->start(m_priority);
    return true;
}

void TRspFind::stop() {
    if (m_worker)
        m_worker->requestStop();
}

void TRspFind::pause() {
    if (!isRunning() || m_worker->isPaused())
        return;
    std::lock_guard lock(m_worker->mutex);
    m_worker->paused.store(true);
    m_worker->attentionFlag.store(true, std::memory_order_relaxed);
}

void TRspFind::resume() {
    if (!m_worker || !m_worker->isPaused())
        return;
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->paused.store(false);
        m_worker->attentionFlag.store(m_worker->stopFlag.load(), std::memory_order_relaxed);
        m_worker->postLocked(); // what the pause held back
    }
    m_worker->wake.notify_all();
}

bool TRspFind::isRunning() const {
    return (m_thread && !m_thread->isFinished()) || (m_worker && m_worker->reportsLeft());
}

bool TRspFind::isPaused() const {
    return m_worker && m_worker->isPaused();
}

void TRspFind::deliverReports(const std::shared_ptr<Worker>& worker) {
    using Report = Worker::Report;
    // Called again from an event loop of a handler's own: the batch in hand goes first, and
    // the loop below takes what came meanwhile.
    if (worker->delivering)
        return;
    worker->delivering = true;
    const auto done = qScopeGuard([&] { worker->delivering = false; });
    for (;;) {
        std::deque<Report> batch;
        {
            std::lock_guard lock(worker->mutex);
            worker->drainPosted = false;
            if (worker->isPaused() || worker->queue.empty())
                return; // resume tells this thread again
            batch.swap(worker->queue);
        }
        worker->wake.notify_all(); // room in the queue again
        for (auto it = batch.begin(); it != batch.end(); ++it) {
            // A handler may have stopped, paused or started another walk.
            if (worker->stopRequested())
                return;
            if (worker->isPaused()) {
                std::lock_guard lock(worker->mutex);
                worker->queue.insert(worker->queue.begin(), std::make_move_iterator(it),
                                     std::make_move_iterator(batch.end()));
                worker->drainPosted = false; // resume tells this thread again
                return;
            }
            switch (it->kind) {
            case Report::Kind::Folder:
                Q_EMIT OnChangeDirectory(it->directory);
                worker->markFolderHandled();
                break;
            case Report::Kind::File:
                Q_EMIT OnFileFound(it->directory, it->info);
                break;
            case Report::Kind::Completed:
                Q_EMIT OnCompleted();
                break;
            }
        }
    }
}

void TRspFind::endWorker() {
    if (!m_thread)
        return;
    stop();
    // stop has released the waits in deliver, so this join also ends when start is called from
    // inside an event handler.
    m_thread->wait();
    m_thread.reset();
    m_worker.reset();
}
