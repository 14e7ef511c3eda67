#pragma once

#include "findfiles/ContentSearch.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// The content tests of one folder's entries, run ahead on helper threads while the walk
/// takes their results strictly in the folder's order. With one thread the walk's own thread
/// tests each entry just before it takes it, as a walk without helpers would.
///
/// Pause and stop reach every helper: each calls interrupt before an entry and between the
/// windows of a file whenever attention is set; a false answer (a stop) makes all of them
/// give up, and the walk takes nothing more.
class ContentPool {
public:
    struct Task {
        QByteArray native; ///< the entry's name as the file system gave it
        QString hostPath;  ///< where no open folder is at hand
        int entry = -1;    ///< the entry's place in its listing
        qint64 listedSize = 0;
        bool matched = false;
        ContentSearch::Facts facts;
        bool done = false; // under the pool's mutex while helpers run
    };
    /// Tests one task with the search of the thread that runs it.
    using Test = std::function<bool(ContentSearch&, Task&)>;
    /// Takes one tested task; false ends the folder.
    using Take = std::function<bool(const Task&)>;

    /// threads below 2: no helpers. attention and interrupt are shared by every thread.
    ContentPool(int threads, const ContentSearch& prototype, const std::atomic<bool>* attention,
                ContentSearch::Interrupt interrupt);
    ~ContentPool();
    ContentPool(const ContentPool&) = delete;
    ContentPool& operator=(const ContentPool&) = delete;

    /// Tests the tasks and hands each to take in order as soon as its result is in. Returns
    /// once no helper touches the tasks any more.
    void run(std::vector<Task>& tasks, const Test& test, const Take& take);

    int helpers() const { return int(m_helpers.size()); }

private:
    void helperLoop(size_t index);
    bool interrupted() const;

    const std::atomic<bool>* m_attention;
    ContentSearch::Interrupt m_interrupt;
    std::vector<ContentSearch> m_searches; ///< one per helper, the last for the walk's thread
    std::vector<std::thread> m_helpers;

    std::mutex m_mutex;
    std::condition_variable m_work; ///< a new folder, or the end
    std::condition_variable m_done; ///< a result, a give-up, or a helper leaving a folder
    std::vector<Task>* m_tasks = nullptr;
    const Test* m_test = nullptr;
    size_t m_count = 0;
    std::atomic<size_t> m_next{0};
    unsigned long long m_generation = 0;
    int m_busy = 0;
    size_t m_waitingFor = size_t(-1);
    bool m_abandoned = false;
    bool m_quit = false;
};
