/*
 * Runs a file walk on a background thread and passes its events to the finder's own thread one at
 * a time. start copies the settings into a FinderWalk whose listener is a shared Worker; each
 * event goes through Worker::deliver as a queued call to handOver, and the worker sleeps until its
 * ticket is marked handled. Stop and pause are flags in the Worker, checked on both sides of that
 * queue, so an event already in flight is still dropped or held. Queued calls hold the Worker by
 * shared pointer, which lets them outlive the walk they belong to.
 */
#include "findfiles/TRspFind.h"

#include "findfiles/ContentSearch.h"
#include "findfiles/FinderWalk.h"

#include <QMetaMethod>

#include <atomic>
#include <condition_variable>
#include <mutex>

/// The state one walk shares between its worker and the finder's thread.
class TRspFind::Worker : public FinderWalk::Listener,
                         public std::enable_shared_from_this<TRspFind::Worker> {
public:
    explicit Worker(TRspFind* owner) : m_owner(owner) {}

    std::atomic<bool> stopFlag{false};
    std::atomic<bool> attentionFlag{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool reportFolders = true; // set before the walk begins
    bool paused = false;       // under mutex
    quint64 posted = 0;        // under mutex
    quint64 handled = 0;       // under mutex

    void requestStop() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex although it is atomic: otherwise a waiter that has just tested
            // its condition could miss the notification and sleep on.
            stopFlag.store(true, std::memory_order_release);
            attentionFlag.store(true, std::memory_order_relaxed);
        }
        wake.notify_all();
    }
    void markHandled(quint64 ticket) {
        {
            std::lock_guard lock(mutex);
            if (ticket > handled)
                handled = ticket;
        }
        wake.notify_all();
    }
    bool isPaused() {
        std::lock_guard lock(mutex);
        return paused;
    }

    bool stopRequested() const override { return stopFlag.load(std::memory_order_acquire); }
    void holdWhilePaused() override {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !paused || stopFlag.load(); });
    }
    const std::atomic<bool>* attention() const override { return &attentionFlag; }
    bool foldersHeard() const override { return reportFolders; }
    void changeDirectory(const QString& directory) override {
        if (!reportFolders)
            return; // nobody listens: the owner's thread is not woken for it
        deliver([directory](TRspFind* f) { Q_EMIT f->OnChangeDirectory(directory); });
    }
    void fileFound(const QString& directory, const FoundFileInfo& info) override {
        deliver([directory, info](TRspFind* f) { Q_EMIT f->OnFileFound(directory, info); });
    }
    void completed() {
        deliver([](TRspFind* f) { Q_EMIT f->OnCompleted(); });
    }

private:
    // Hands the event to the finder's thread and waits until its handler has returned, or
    // until a stop makes the wait pointless (the event is then dropped over there).
    void deliver(Event event) {
        // Waiting here first keeps a paused walk from posting anything new; the stop test follows
        // because a stop also ends that wait.
        holdWhilePaused();
        if (stopRequested())
            return;
        quint64 ticket;
        {
            std::lock_guard lock(mutex);
            // Tickets number the events of one walk from 1: with four posted, this one is 5, and
            // the wait below ends once handled reaches 5.
            ticket = ++posted;
        }
        std::shared_ptr<Worker> self = shared_from_this();
        TRspFind* owner = m_owner;
        QMetaObject::invokeMethod(
            owner, [owner, self, ticket, event] { owner->handOver(self, ticket, event); },
            Qt::QueuedConnection);
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return handled >= ticket || stopFlag.load(); });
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

bool TRspFind::start() {
    if (!acceptsText(m_containingText))
        return false;
    // Joins the earlier walk before its Worker is replaced. Calls it left in the queue still refer
    // to the old Worker, whose stop flag makes handOver drop them.
    endWorker();
    FinderSettings settings;
    settings.drives = m_drives;
    settings.directories = m_directories;
    settings.hostDirectories = m_hostDirectories;
    settings.fileMask = m_fileMask;
    settings.containingText = m_containingText;
    settings.caseSensitive = m_caseSensitive;
    settings.driveRoot = m_driveRoot;
    settings.threads = m_threads > 0 ? m_threads : QThread::idealThreadCount();
    auto worker = std::make_shared<Worker>(this);
    // Sampled once per walk: a slot connected to OnChangeDirectory later is heard only from the
    // next start.
    worker->reportFolders =
        isSignalConnected(QMetaMethod::fromSignal(&TRspFind::OnChangeDirectory));
    m_worker = worker;
    m_thread.reset(QThread::create([worker, settings = std::move(settings)]() mutable {
        FinderWalk walk(std::move(settings), *worker);
        walk.run();
        // completed waits for its handler like the other events, so isRunning is still true while
        // OnCompleted is being handled.
        if (!worker->stopRequested())
            worker->completed();
    }));
    m_thread->start(m_priority);
    return true;
}

void TRspFind::stop() {
    if (!m_worker)
        return;
    m_worker->requestStop();
    // A held event has no queued call left to finish it, so it is dropped here and its ticket
    // released.
    if (m_held.worker) {
        m_held.worker->markHandled(m_held.ticket);
        m_held = Held{};
    }
}

void TRspFind::pause() {
    if (!isRunning() || m_worker->isPaused())
        return;
    std::lock_guard lock(m_worker->mutex);
    m_worker->paused = true;
    m_worker->attentionFlag.store(true, std::memory_order_relaxed);
}

void TRspFind::resume() {
    if (!m_worker || !m_worker->isPaused())
        return;
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->paused = false;
        // A stop asked for during the pause must keep this flag raised, so it takes the stop state
        // instead of plain false.
        m_worker->attentionFlag.store(m_worker->stopFlag.load(), std::memory_order_relaxed);
    }
    m_worker->wake.notify_all();
    if (m_held.worker) {
        Held held = std::move(m_held);
        m_held = Held{};
        QMetaObject::invokeMethod(
            this, [this, held] { handOver(held.worker, held.ticket, held.event); },
            Qt::QueuedConnection);
    }
}

bool TRspFind::isRunning() const {
    return m_thread && !m_thread->isFinished();
}

bool TRspFind::isPaused() const {
    return m_worker && m_worker->isPaused();
}

void TRspFind::handOver(const std::shared_ptr<Worker>& worker, quint64 ticket, const Event& event) {
    if (worker->stopRequested()) {
        worker->markHandled(ticket);
        return;
    }
    if (worker->isPaused()) {
        // The ticket stays unhandled, so the worker keeps waiting and posts nothing more; one slot
        // for a held event is enough.
        m_held = Held{worker, ticket, event};
        return;
    }
    event(this);
    worker->markHandled(ticket);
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
