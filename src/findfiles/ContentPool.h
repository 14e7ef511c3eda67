#pragma once

#include "findfiles/ContentSearch.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// The content tests of the walk's entries, run ahead on helper threads while the walk takes
/// their results strictly in the order it queued them. Helpers claim queued entries oldest
/// first, so the entry the walk waits for next is always the first to be tested; a helper
/// sleeps only while nothing is queued, and the walk is woken only for the entry it waits
/// for. With no helpers the walk's own thread tests each entry as it takes it, as a walk
/// without helpers would.
///
/// Pause and stop reach every helper: each calls interrupt before an entry and between the
/// windows of a file whenever attention is set; a false answer (a stop) makes it give the
/// entry up untested.
class ContentPool {
public:
    struct Task {
        QByteArray native; ///< the entry's name as the file system gave it
        QString hostPath;  ///< where no open folder is at hand
        int dirFd = -1;    ///< the open folder that holds it
        int entry = -1;    ///< the entry's place in its listing
        qint64 listedSize = 0;
        bool matched = false;
        ContentSearch::Facts facts;
        bool claimed = false; // these two under the pool's mutex
        bool done = false;
    };
    /// Tests one task with the search of the thread that runs it.
    using Test = std::function<bool(ContentSearch&, Task&)>;

    /// threads below 2: no helpers. attention and interrupt are shared by every thread.
    ContentPool(int threads, const ContentSearch& prototype, const std::atomic<bool>* attention,
                ContentSearch::Interrupt interrupt);
    ~ContentPool();
    ContentPool(const ContentPool&) = delete;
    ContentPool& operator=(const ContentPool&) = delete;

    /// Queues the tasks after those queued before. They and test stay where they are until
    /// each has been awaited, or until drain has returned.
    void submit(std::vector<Task>& tasks, const Test& test);
    /// Returns once the task is tested: by a helper, or here when none has claimed it yet.
    /// Tasks are awaited in the order they were queued. While a helper tests it and
    /// othersMeanwhile is set, this thread tests further queued tasks itself. False when a
    /// stop made this thread give the task up untested.
    bool await(Task& task, bool othersMeanwhile);
    /// Work done ahead for the walk that changes no result: what the walk would otherwise do
    /// itself when it gets there. Done by a helper before any queued test, dropped without
    /// helpers.
    void readAhead(std::function<void()> work);
    /// Drops everything queued and returns once no helper tests anything.
    void drain();

    int helpers() const { return int(m_helpers.size()); }

private:
    struct Item {
        Task* task;
        const Test* test;
    };
    void helperLoop(size_t index);
    bool interrupted() const;
    bool wakeOneLocked();
    void publishLocked();
    /// How long a helper looks for new work before it sleeps (a pause takes some 10 to 140
    /// cycles, depending on the processor).
    static constexpr int SpinRounds = 4000;
    /// Tests a claimed task on the given search; false when a stop came first.
    bool testClaimed(ContentSearch& search, const Item& item, bool& matched);

    const std::atomic<bool>* m_attention;
    ContentSearch::Interrupt m_interrupt;
    std::vector<ContentSearch> m_searches; ///< one per helper, the last for the walk's thread
    std::vector<std::thread> m_helpers;

    std::mutex m_mutex;
    std::condition_variable m_work; ///< something queued, or the end
    std::condition_variable m_done; ///< the awaited task is in, or the last helper is idle
    std::deque<Item> m_queue;
    std::deque<std::function<void()>> m_hints;
    std::atomic<size_t> m_queued{0}; ///< what both queues hold, for helpers looking
    std::atomic<int> m_spinning{0};  ///< helpers looking for work before they sleep
    const Task* m_waitingFor = nullptr;
    int m_idle = 0;   ///< helpers asleep
    int m_waking = 0; ///< helpers woken that have not yet looked at the queue
    int m_busy = 0;
    bool m_draining = false;
    bool m_quit = false;
};
