/*
 * Exercises a pool that tests entries for a walk while the walk takes the results back in the
 * order it queued them. Tasks go to submit together with a test function, and await is then called
 * on them one by one; the result is read from the task itself, so the vectors holding the tasks
 * must outlive the work on them. Control supplies the pause and the stop: an atomic flag that is
 * cheap to read between steps, and a blocking call that answers whether to go on.
 */
#include "findfiles/ContentPool.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

/// A pause and a stop as the finder's worker keeps them: attention set while either waits
/// to be noticed, interrupt holding while paused and answering false after a stop.
struct Control {
    std::atomic<bool> attention{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool paused = false;
    bool stopped = false;

    // Returns at once unless paused. The predicate lets a stop through as well, so a thread held
    // by a pause is freed by a stop and gets false.
    bool interrupt() {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !paused || stopped; });
        return !stopped;
    }
    // Changes the flags under the mutex, so no thread can check the predicate, miss the change and
    // then sleep through the notification. After a continue attention is false again and running
    // threads skip the lock.
    void set(bool pause, bool stop) {
        {
            std::lock_guard lock(mutex);
            paused = pause;
            stopped = stop;
            attention = pause || stop;
        }
        wake.notify_all();
    }
};

std::vector<ContentPool::Task> batch(int n) {
    std::vector<ContentPool::Task> tasks(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        tasks[size_t(i)].entry = i;
    return tasks;
}

} // namespace

class tst_ContentPool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whoever tests an entry, the walk takes each one once, in the order it queued them,
    // over several batches queued while earlier ones are still being taken.
    void takenInQueuedOrder_data() {
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("othersMeanwhile");
        QTest::newRow("walk alone") << 1 << false;
        QTest::newRow("four helpers") << 4 << false;
        QTest::newRow("four helpers, walk helping") << 4 << true;
    }
    void takenInQueuedOrder() {
        QFETCH(int, threads);
        QFETCH(bool, othersMeanwhile);
        const ContentSearch prototype(QByteArray("x"), false);
        // Neither an attention flag nor an interrupt is given, so nothing pauses or stops this
        // pool.
        ContentPool pool(threads, prototype, nullptr, {});
        // A count of one means no helpers at all: the walk's own thread has to run the tests.
        QCOMPARE(pool.helpers(), threads > 1 ? threads : 0);
        std::mutex seenMutex;
        std::set<std::thread::id> testers;
        std::atomic<int> tests{0};
        const ContentPool::Test test = [&](ContentSearch&, ContentPool::Task& t) {
            ++tests;
            {
                std::lock_guard lock(seenMutex);
                testers.insert(std::this_thread::get_id());
            }
            // Makes a test slow enough that one helper cannot empty the queue before the others
            // wake; the check for more than one tester relies on it.
            std::this_thread::sleep_for(200us);
            return t.entry % 3 == 0;
        };
        std::vector<std::vector<ContentPool::Task>> batches;
        // Keeps the outer vector from reallocating while the pool still works on earlier batches.
        batches.reserve(3);
        QStringList taken;
        for (int b = 0; b < 3; ++b) {
            batches.push_back(batch(40));
            pool.submit(batches.back(), test);
            // Taking lags one batch behind queueing: batch 0 is awaited only once batch 1 is
            // queued, batch 1 once batch 2 is, and batch 2 after the loop.
            if (b == 0)
                continue;
            for (ContentPool::Task& t : batches[size_t(b - 1)]) {
                QVERIFY(pool.await(t, othersMeanwhile));
                taken << QString("%1.%2:%3").arg(b - 1).arg(t.entry).arg(t.matched);
            }
        }
        for (ContentPool::Task& t : batches.back()) {
            QVERIFY(pool.await(t, othersMeanwhile));
            taken << QString("2.%1:%2").arg(t.entry).arg(t.matched);
        }
        QStringList expected;
        for (int b = 0; b < 3; ++b)
            for (int i = 0; i < 40; ++i)
                expected << QString("%1.%2:%3").arg(b).arg(i).arg(i % 3 == 0);
        QCOMPARE(taken, expected);
        // 3 batches of 40: no entry was tested twice or left out.
        QCOMPARE(tests.load(), 120);
        if (threads > 1)
            QVERIFY(testers.size() > 1);
    }

    // A pause holds every thread where it stands, between entries and within an entry
    // alike; continue lets all go on; a stop ends them all, queued entries untested.
    void pauseHoldsEveryThreadStopEndsThem() {
        const ContentSearch prototype(QByteArray("x"), false);
        Control control;
        ContentPool pool(4, prototype, &control.attention, [&] { return control.interrupt(); });
        std::atomic<int> begun{0};
        std::atomic<int> steps{0};
        std::atomic<int> taken{0};
        const ContentPool::Test test = [&](ContentSearch&, ContentPool::Task&) {
            ++begun;
            for (int w = 0; w < 20; ++w) { // twenty windows of a file
                // The atomic is read first, so the lock is taken only when a pause or stop is
                // pending. False from interrupt means stop, and the entry is left unfinished.
                if (control.attention && !control.interrupt())
                    return false;
                ++steps;
                std::this_thread::sleep_for(500us);
            }
            return true;
        };
        // 400 entries of 20 windows at 0.5 ms are about 4 s of work, or 1 s over four helpers, so
        // the pause and the stop both fall in the middle of it.
        std::vector<ContentPool::Task> tasks = batch(400);
        std::thread walk([&] {
            pool.submit(tasks, test);
            for (ContentPool::Task& t : tasks) {
                if (!pool.await(t, false))
                    break;
                ++taken;
                if (control.attention && !control.interrupt())
                    break;
            }
            // Reached on every way out of the loop. The last check, that begun no longer grows,
            // needs the helpers to start nothing after this.
            pool.drain();
        });
        auto waitFor = [](auto done) {
            for (int i = 0; i < 5000 && !done(); ++i)
                std::this_thread::sleep_for(1ms);
            return done();
        };
        QVERIFY(waitFor([&] { return taken >= 8; }));
        control.set(true, false);
        std::this_thread::sleep_for(30ms); // each thread reaches its next window or entry
        const int begunAtPause = begun;
        const int stepsAtPause = steps;
        const int takenAtPause = taken;
        // Time for some 300 windows, so even a single thread still running would show in the
        // counters.
        std::this_thread::sleep_for(150ms);
        QCOMPARE(begun.load(), begunAtPause);
        QCOMPARE(steps.load(), stepsAtPause);
        QCOMPARE(taken.load(), takenAtPause);

        control.set(false, false);
        QVERIFY(waitFor([&] { return taken > takenAtPause + 8; }));

        control.set(false, true);
        walk.join();
        const int begunAtStop = begun;
        // Some entries were never begun, which shows that the stop dropped the queue instead of
        // working it off.
        QVERIFY(begunAtStop < 400);
        std::this_thread::sleep_for(30ms);
        QCOMPARE(begun.load(), begunAtStop);
    }
};

QTEST_GUILESS_MAIN(tst_ContentPool)
#include "tst_ContentPool.moc"
