/*
 * Checks how texts and tape files become plots on a worker thread, and how a delay, a newer
 * request, a cancel or destruction affects that work. A fake runner makes one move per byte, so a
 * plot's move count tells its text, and shared atomics let the test hold the runner and watch it.
 * Plots arrive by the ready signal, so the tests wait on a spy instead of reading a result.
 */
#include "tape/PlotBuilder.h"

#include <QSignalSpy>
#include <QTest>

#include <mutex>
#include <thread>

namespace {

/// A stand-in interpreter: one feed per byte of the text, so that a plot tells which text it
/// came from. While hold is set it waits (as a long tape would) until it is stopped.
struct CountingRunner {
    // Shared pointers, because the lambda from runner() keeps copies: test and worker then see the
    // same values, which stay alive as long as either needs them. They are atomic since both
    // threads touch them.
    std::shared_ptr<std::atomic<bool>> hold = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> stopped = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);

    PlotBuilder::Runner runner() const {
        return [hold = hold, stopped = stopped, runs = runs](
                   QByteArrayView text, const TapeMachine&, const std::atomic<bool>* stop) {
            // Counted before the wait, so a test that sees the count rise knows the run is under
            // way, even while it is held.
            ++*runs;
            while (*hold && !*stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A stopped run still returns its moves. Dropping them is the builder's part, which
            // the tests check by counting ready signals.
            if (*stop)
                ++*stopped;
            TapeRun run;
            for (qsizetype i = 0; i < text.size(); ++i)
                run.moves.addLine(MoveKind::Feed, {double(i + 1), 0, 0}, 100, 0, 1);
            return run;
        };
    }
};

// The closure holds its own copy of the text, since it can be called after the caller's temporary
// is gone.
PlotBuilder::SourceFunction textOf(const QByteArray& text) {
    return [text] { return PlotBuilder::Source{text, {}, {}}; };
}

int movesOf(const QSignalSpy& spy, int i) {
    return spy.at(i).at(0).value<std::shared_ptr<const TapePlot>>()->run.moves.size();
}

} // namespace

class tst_PlotBuilder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The spy stores signal arguments as QVariant, so the type is registered before the first spy
    // is made.
    void initTestCase() { qRegisterMetaType<std::shared_ptr<const TapePlot>>(); }

    // A large tape shows a first picture while its whole plot is built, then the whole.
    void aLargeTapeShowsAFirstPictureThenTheWhole() {
        CountingRunner r;
        PlotBuilder b(r.runner());
        QSignalSpy ready(&b, &PlotBuilder::ready);
        // One move per byte puts this tape exactly at FirstPictureMoves, the smallest size tested
        // for a first picture.
        b.buildNow(textOf(QByteArray(TapePlot::FirstPictureMoves, 'x')));
        QVERIFY(ready.wait(10000));
        // Both signals may come in during the first wait; a second wait would then time out for
        // nothing.
        if (ready.count() == 1)
            QVERIFY(ready.wait(10000));
        QCOMPARE(ready.count(), 2);
        const auto first = ready.at(0).at(0).value<std::shared_ptr<const TapePlot>>();
        const auto whole = ready.at(1).at(0).value<std::shared_ptr<const TapePlot>>();
        QVERIFY(!first->complete);
        QVERIFY(whole->complete);
        // Compares addresses, not contents: both plots must refer to one run, not to copies of it.
        QCOMPARE(&first->run, &whole->run);
        QCOMPARE(whole->run.moves.size(), TapePlot::FirstPictureMoves);
        QTRY_VERIFY(!b.busy());
    }

    void changesInQuickSuccessionBuildOnceTheNewest() {
        CountingRunner r;
        PlotBuilder b(r.runner());
        b.setDelay(50);
        QSignalSpy ready(&b, &PlotBuilder::ready);
        b.schedule(textOf("a"));
        b.schedule(textOf("ab"));
        b.schedule(textOf("abc"));
        // The builder must count as busy from the request on, before the event loop has turned.
        QVERIFY(b.busy());
        QVERIFY(ready.wait(5000));
        QCOMPARE(movesOf(ready, 0), 3);
        QCOMPARE(r.runs->load(), 1);
        QVERIFY(!b.busy());
    }

    void aChangeStopsTheBuildUnderWay() {
        CountingRunner r;
        *r.hold = true;
        PlotBuilder b(r.runner());
        b.setDelay(1);
        QSignalSpy ready(&b, &PlotBuilder::ready);
        b.buildNow(textOf("long"));
        // The first run must have begun before the next request, or there would be nothing to
        // stop.
        QTRY_COMPARE(r.runs->load(), 1);
        b.buildNow(textOf("xy"));
        // Hold is still set, so only the stop flag can have ended the first run.
        QTRY_COMPARE(r.stopped->load(), 1);
        *r.hold = false;
        QVERIFY(ready.wait(5000));
        // Leaves time for a stray plot of the stopped run to show up before the count is checked.
        QTest::qWait(50);
        // Only the newer text's plot comes out.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(movesOf(ready, 0), 2);
    }

    void aTapeFileIsReadOnTheWorker() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.tap"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12345");
        f.close();
        CountingRunner r;
        PlotBuilder b(r.runner());
        QSignalSpy ready(&b, &PlotBuilder::ready);
        // The text is empty and only the path is given, so five moves prove that the file's bytes
        // were read.
        b.buildNow([path] { return PlotBuilder::Source{QByteArray(), path, {}}; });
        QVERIFY(ready.wait(5000));
        const auto plot = ready.at(0).at(0).value<std::shared_ptr<const TapePlot>>();
        QCOMPARE(plot->run.moves.size(), 5);
        QCOMPARE(plot->tapePath, path);
    }

    void cancelAndDestructionStopTheWork() {
        CountingRunner r;
        *r.hold = true;
        QSignalSpy* spy = nullptr;
        {
            PlotBuilder b(r.runner());
            QSignalSpy ready(&b, &PlotBuilder::ready);
            spy = &ready;
            b.buildNow(textOf("abc"));
            QTRY_COMPARE(r.runs->load(), 1);
            b.cancel();
            QVERIFY(!b.busy());
            QTRY_COMPARE(r.stopped->load(), 1);
            b.buildNow(textOf("abcd"));
            // Waits until the second run is being held, so that the destructor has a run to stop.
            QTRY_COMPARE(r.runs->load(), 2);
            QCOMPARE(spy->count(), 0);
        } // the destructor stops the second and waits for it
        // Compared without a retry: the count must already be 2 when the destructor returns, as
        // hold was never cleared.
        QCOMPARE(r.stopped->load(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_PlotBuilder)
#include "tst_PlotBuilder.moc"
