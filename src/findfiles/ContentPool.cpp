/*
 * Runs content tests on helper threads while the thread that submitted them collects the results
 * in await, testing queued entries itself rather than idling. Tasks and read-ahead work wait in
 * two queues under m_mutex; m_work wakes helpers, and m_done reports a finished task or an idle
 * pool. Tests and read-ahead work run with the mutex released. Submitted tasks and their test are
 * held by pointer, so they must stay in place until they are done or drain has returned.
 */
#include "findfiles/ContentPool.h"

#include <algorithm>

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace {

// Called between looks at m_queued: the processor's pause hint where it is available, otherwise
// the thread yields its turn.
void pauseBriefly() {
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

ContentPool::ContentPool(int threads, const ContentSearch& prototype,
                         const std::atomic<bool>* attention, ContentSearch::Interrupt interrupt)
    : m_attention(attention), m_interrupt(std::move(interrupt)) {
    // One thread or fewer means no helpers: await then does all the testing. The extra search at
    // the back belongs to await, so two threads never share one.
    const size_t helpers = threads > 1 ? size_t(threads) : 0;
    // Filled before the first thread starts, since helpers keep references into this vector.
    m_searches.assign(helpers + 1, prototype);
    m_helpers.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this, i] { helperLoop(i); });
}

// Drains before quitting, then joins, so that no helper still uses the searches or the mutex when
// the members go.
ContentPool::~ContentPool() {
    drain();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_helpers)
        t.join();
}

bool ContentPool::interrupted() const {
    // The callback is called only while the attention flag is up, and its false means stop. It may
    // block, so call this without holding m_mutex.
    return m_attention && m_attention->load(std::memory_order_relaxed) && m_interrupt &&
           !m_interrupt();
}

void ContentPool::submit(std::vector<Task>& tasks, const Test& test) {
    if (tasks.empty())
        return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        for (Task& t : tasks)
            m_queue.push_back(Item{&t, &test});
        publishLocked();
        // A spinning helper still has to take the lock and look at the queues, so it will find
        // this work without being woken.
        wake = m_waking == 0 && m_spinning.load(std::memory_order_relaxed) == 0 && wakeOneLocked();
    }
    if (wake)
        m_work.notify_one();
}

void ContentPool::publishLocked() {
    m_queued.store(m_queue.size() + m_hints.size(), std::memory_order_relaxed);
}

// The walk wakes a sleeping helper only when none is on its way; each woken helper wakes the
// next while work is left over: the walk's thread spends no time waking helpers one by one.
bool ContentPool::wakeOneLocked() {
    // m_waking counts wake-ups promised but not yet taken. With 3 entries, 2 idle helpers and 1 on
    // its way, one more is woken; a further call returns false. After true the caller must notify
    // m_work.
    if (m_idle <= m_waking || qsizetype(m_queue.size() + m_hints.size()) <= m_waking)
        return false;
    ++m_waking;
    return true;
}

bool ContentPool::testClaimed(ContentSearch& search, const Item& item, bool& matched) {
    const bool go = !interrupted(); // a pause holds here; a stop gives the entry up
    matched = go && (*item.test)(search, *item.task);
    return go;
}

// The task must have been submitted and not dropped by drain, or the wait has no end. Only one
// thread may await at a time, as m_waitingFor and the last search serve a single caller. False
// means that this thread took the task itself and was stopped.
bool ContentPool::await(Task& task, bool othersMeanwhile) {
    ContentSearch& own = m_searches.back();
    std::unique_lock lock(m_mutex);
    while (!task.done) {
        if (!m_queue.empty() && (!task.claimed || othersMeanwhile)) {
            // Everything queued before this task has been taken: unclaimed, it is the first.
            const Item item = m_queue.front();
            m_queue.pop_front();
            publishLocked();
            item.task->claimed = true;
            lock.unlock();
            bool matched = false;
            const bool go = testClaimed(own, item, matched);
            lock.lock();
            item.task->matched = matched;
            item.task->done = true;
            if (!go && item.task == &task)
                return false;
            continue;
        }
        m_waitingFor = &task;
        m_done.wait(lock, [&] { return task.done; });
        m_waitingFor = nullptr;
    }
    return true;
}

void ContentPool::readAhead(std::function<void()> work) {
    // Without helpers the work is dropped and never run, so it may only be something the caller
    // can do without.
    if (m_helpers.empty())
        return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_hints.push_back(std::move(work));
        publishLocked();
        wake = m_waking == 0 && m_spinning.load(std::memory_order_relaxed) == 0 && wakeOneLocked();
    }
    if (wake)
        m_work.notify_one();
}

void ContentPool::drain() {
    std::unique_lock lock(m_mutex);
    // Dropped tasks keep done false. Waiting for m_busy to reach 0 then ensures that no helper
    // still holds a task or runs read-ahead work.
    m_queue.clear();
    m_hints.clear();
    publishLocked();
    m_draining = true;
    m_done.wait(lock, [&] { return m_busy == 0; });
    m_draining = false;
}

void ContentPool::helperLoop(size_t index) {
    ContentSearch& search = m_searches[index];
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_queue.empty() && m_hints.empty() && !m_quit) {
            // The walk queues the next folder within microseconds as a rule: looking for it a
            // little while spares both threads a sleep and a wake-up.
            lock.unlock();
            m_spinning.fetch_add(1, std::memory_order_relaxed);
            for (int k = 0; k < SpinRounds && m_queued.load(std::memory_order_relaxed) == 0; ++k)
                pauseBriefly();
            // Lowered before the lock is taken again: whoever sees a count above 0 under the lock
            // knows that this helper has yet to check the queues.
            m_spinning.fetch_sub(1, std::memory_order_relaxed);
            lock.lock();
        }
        if (m_queue.empty() && m_hints.empty()) {
            ++m_idle;
            // Waits for a promised wake-up, not for work: await may have emptied the queue
            // meanwhile, and the loop then simply starts over.
            m_work.wait(lock, [&] { return m_quit || m_waking > 0; });
            --m_idle;
            if (m_quit)
                return;
            --m_waking;
            continue;
        }
        if (m_quit)
            return;
        if (!m_hints.empty()) {
            // Reading ahead comes first: the walk's later steps wait for it.
            const std::function<void()> work = std::move(m_hints.front());
            m_hints.pop_front();
            publishLocked();
            ++m_busy;
            const bool wake = wakeOneLocked();
            lock.unlock();
            if (wake)
                m_work.notify_one();
            // A stop skips the work, but m_busy is still lowered below, or drain would wait for
            // ever.
            if (!interrupted())
                work();
            lock.lock();
            if (--m_busy == 0 && m_draining)
                m_done.notify_all();
            continue;
        }
        const Item item = m_queue.front();
        m_queue.pop_front();
        publishLocked();
        item.task->claimed = true;
        // Raised in the same locked stretch as the claim, so drain cannot miss an entry that has
        // left the queue.
        ++m_busy;
        const bool wake = wakeOneLocked();
        lock.unlock();
        if (wake)
            m_work.notify_one();
        bool matched = false;
        testClaimed(search, item, matched);
        lock.lock();
        item.task->matched = matched;
        item.task->done = true;
        --m_busy;
        // Notifies only when the awaited task is finished or drain's last helper is through; other
        // results are found later through done.
        if (m_waitingFor == item.task || (m_draining && m_busy == 0))
            m_done.notify_all();
    }
}
