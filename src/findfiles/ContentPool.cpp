#include "findfiles/ContentPool.h"

#include <algorithm>

ContentPool::ContentPool(int threads, const ContentSearch& prototype,
                         const std::atomic<bool>* attention, ContentSearch::Interrupt interrupt)
    : m_attention(attention), m_interrupt(std::move(interrupt)) {
    const size_t helpers = threads > 1 ? size_t(threads) : 0;
    m_searches.assign(helpers + 1, prototype);
    m_helpers.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this, i] { helperLoop(i); });
}

ContentPool::~ContentPool() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_helpers)
        t.join();
}

bool ContentPool::interrupted() const {
    return m_attention && m_attention->load(std::memory_order_relaxed) && m_interrupt &&
           !m_interrupt();
}

void ContentPool::run(std::vector<Task>& tasks, const Test& test, const Take& take) {
    ContentSearch& own = m_searches.back();
    if (m_helpers.empty() || tasks.size() < 2) {
        for (Task& t : tasks) {
            if (interrupted())
                return;
            t.matched = test(own, t);
            if (!take(t))
                return;
        }
        return;
    }
    const size_t n = tasks.size();
    size_t wake = 0;
    {
        std::lock_guard lock(m_mutex);
        m_tasks = &tasks;
        m_test = &test;
        m_count = n;
        m_next.store(0, std::memory_order_relaxed);
        m_abandoned = false;
        ++m_generation;
        // As many helpers as there are entries besides one for this thread.
        wake = std::min(m_helpers.size(), n - 1);
    }
    if (wake == m_helpers.size())
        m_work.notify_all();
    else
        for (size_t k = 0; k < wake; ++k)
            m_work.notify_one();

    // Whether task i is in; while it is not, this thread tests an entry nobody has taken.
    auto awaitResult = [&](size_t i) {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                if (tasks[i].done || m_abandoned)
                    return tasks[i].done;
                if (m_next.load(std::memory_order_relaxed) >= n) {
                    m_waitingFor = i;
                    m_done.wait(lock, [&] { return tasks[i].done || m_abandoned; });
                    m_waitingFor = size_t(-1);
                    return tasks[i].done;
                }
            }
            if (interrupted()) {
                std::lock_guard lock(m_mutex);
                m_abandoned = true;
                return false;
            }
            const size_t j = m_next.fetch_add(1, std::memory_order_relaxed);
            if (j >= n)
                continue;
            const bool matched = test(own, tasks[j]);
            std::lock_guard lock(m_mutex);
            tasks[j].matched = matched;
            tasks[j].done = true;
        }
    };
    for (size_t i = 0; i < n; ++i)
        if (!awaitResult(i) || !take(tasks[i]))
            break;
    // No helper claims another entry; those at work finish theirs (a stop cuts them short).
    m_next.store(n, std::memory_order_relaxed);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_busy == 0; });
    m_tasks = nullptr;
    m_test = nullptr;
    m_count = 0;
}

void ContentPool::helperLoop(size_t index) {
    ContentSearch& search = m_searches[index];
    unsigned long long seen = 0;
    for (;;) {
        std::vector<Task>* tasks;
        const Test* test;
        size_t count;
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [&] { return m_quit || (m_generation != seen && m_tasks); });
            if (m_quit)
                return;
            seen = m_generation;
            tasks = m_tasks;
            test = m_test;
            count = m_count;
            ++m_busy;
        }
        for (;;) {
            if (interrupted()) {
                std::lock_guard lock(m_mutex);
                m_abandoned = true;
                m_done.notify_all();
                break;
            }
            const size_t i = m_next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count)
                break;
            Task& t = (*tasks)[i];
            const bool matched = (*test)(search, t);
            std::lock_guard lock(m_mutex);
            t.matched = matched;
            t.done = true;
            if (m_waitingFor == i)
                m_done.notify_all();
        }
        std::lock_guard lock(m_mutex);
        if (--m_busy == 0)
            m_done.notify_all();
    }
}
