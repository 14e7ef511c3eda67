// The backplot on the large tape, timed the way the user waits: a key typed while the
// backplot is built or rebuilt (key to the editor's next paint), the caret moved to another
// line (key to the backplot's next paint with the new highlight), a click on a drawn move
// (click to the editor's paint with the caret on that line), and the frames of zooming and
// panning the whole picture. Each beside its floor in the same run: the keys with the
// backplot hidden, the frames of the backplot of a small tape. See bench/README-backplot.md.
//   bench_backplot [LINES] [REPEATS]
// Prints one line per figure: "<what> median_ms max_ms [count]".
#include "BenchWindow.h"
#include "PaintWatch.h"
#include "TapeGenerator.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "shell/ui/CommandTable.h"
#include "shell/ui/MainActions.h"
#include "tape/MoveGeometry.h"
#include "tape/ui/BackplotPage.h"
#include "tape/ui/BackplotView.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void settle(int ms = 30) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// Milliseconds from send() until watch has seen a paint.
template <typename F> double timed(bench::PaintWatch& watch, F send) {
    QCoreApplication::processEvents();
    watch.painted = false;
    QElapsedTimer t;
    t.start();
    send();
    while (!watch.painted && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return t.nsecsElapsed() / 1e6;
}

void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void report(const char* what, std::vector<double> v) {
    if (v.empty())
        return;
    std::sort(v.begin(), v.end());
    std::printf("%-36s %8.2f %8.2f %5zu\n", what, v[v.size() / 2], v.back(), v.size());
    std::fflush(stdout);
}

void click(QWidget* w, QPointF at) {
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void wheel(QWidget* w, QPointF at, int delta) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void drag(QWidget* w, QPointF from, QPointF to, int steps, bench::PaintWatch& watch,
          std::vector<double>& frames) {
    const QPointF g = w->mapToGlobal(from);
    QMouseEvent press(QEvent::MouseButtonPress, from, g, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    for (int i = 1; i <= steps; ++i) {
        const QPointF at = from + (to - from) * (double(i) / steps);
        frames.push_back(timed(watch, [&] {
            QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }));
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

/// Zoom and pan frames of the view as it stands: wheel in and out about a point of the
/// part, and drags at several zooms.
std::vector<double> frames(BackplotView* view, bench::PaintWatch& watch, int repeats) {
    std::vector<double> out;
    view->fit();
    settle();
    const QPointF mid(view->width() * 0.45, view->height() * 0.55);
    for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < 12; ++i)
            out.push_back(timed(watch, [&] { wheel(view, mid, 120); }));
        drag(view, mid, mid + QPointF(120, 60), 8, watch, out);
        drag(view, mid + QPointF(120, 60), mid, 8, watch, out);
        for (int i = 0; i < 12; ++i)
            out.push_back(timed(watch, [&] { wheel(view, mid, -120); }));
        drag(view, mid, mid + QPointF(-150, 40), 8, watch, out);
        view->fit();
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 2900000;
    const int repeats = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.tap"));
    const QString small = dir.filePath(QStringLiteral("small.tap"));
    bench::writeBigTape(big, lines);
    bench::writeBigTape(small, 1000);
    std::printf("lines %lld, %lld bytes\n", static_cast<long long>(lines),
                static_cast<long long>(QFileInfo(big).size()));

    bench::Window bw(dir.path());
    TMainForm& form = bw.start(QSize(1500, 950));
    form.documents().OpenFile(small);
    form.documents().OpenFile(big);
    settle(200);
    ScintillaEditor* editor = form.documents().active()->editor();
    editor->giveFocus();
    bench::PaintWatch editorWatch, viewWatch;
    editor->viewport()->installEventFilter(&editorWatch);
    BackplotView* view = form.backplot()->view();
    view->installEventFilter(&viewWatch);
    const int lineCount = editor->lines();

    // The floor: keys with the backplot hidden.
    std::vector<double> floorType, floorDown;
    for (int r = 0; r < repeats * 4; ++r) {
        editor->setCursorPosition(lineCount / 3 + r * 7919, 0);
        settle(5);
        floorType.push_back(
            timed(editorWatch, [&] { key(editor, Qt::Key_X, QStringLiteral("x")); }));
        floorDown.push_back(timed(editorWatch, [&] { key(editor, Qt::Key_Down); }));
    }
    report("floor: type, backplot hidden", floorType);
    report("floor: down, backplot hidden", floorDown);

    // Shown: the time to the whole picture on the screen.
    QElapsedTimer shown;
    shown.start();
    viewWatch.painted = false;
    form.actions().menuItem(Command::Backplot)->trigger();
    while ((!view->plot() || !viewWatch.painted) && shown.elapsed() < 120000) {
        if (!view->plot())
            viewWatch.painted = false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    if (!view->plot()) {
        std::fprintf(stderr, "no plot\n");
        return 1;
    }
    const double firstPicture = shown.nsecsElapsed() / 1e6;
    const bool firstComplete = view->plot()->complete;
    // Then the whole plot, at every level of detail, painted.
    while ((!view->plot()->complete || !viewWatch.painted) && shown.elapsed() < 120000) {
        if (!view->plot()->complete)
            viewWatch.painted = false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    std::printf("%-36s %8.1f ms (%s)\n", "shown to whole picture", firstPicture,
                firstComplete ? "the whole plot" : "its first picture");
    qint64 levelBytes = 0;
    for (const auto& l : view->plot()->levels)
        levelBytes += l.bytesHeld();
    std::printf("%-36s %8.1f ms (%d moves; moves %.1f MB, levels %.1f MB)\n",
                "shown to every level of detail", shown.nsecsElapsed() / 1e6,
                view->plot()->run.moves.size(), view->plot()->run.moves.bytesHeld() / 1048576.0,
                levelBytes / 1048576.0);

    // Keys while the backplot is rebuilt: a key, the pause after which the rebuild starts,
    // then keys while it runs (the first of them stops it and the pause begins again).
    std::vector<double> typeWhileBuilt, rebuildStart;
    for (int r = 0; r < repeats * 2; ++r) {
        typeWhileBuilt.push_back(
            timed(editorWatch, [&] { key(editor, Qt::Key_X, QStringLiteral("x")); }));
        QElapsedTimer pause;
        pause.start();
        // The rebuild starts 300 ms after the key; the turn of the event loop that starts it
        // (a copy of the text) is timed as the longest wait a key could meet.
        double longest = 0;
        while (pause.elapsed() < 420) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        }
        rebuildStart.push_back(longest);
        for (int k = 0; k < 4; ++k) {
            typeWhileBuilt.push_back(
                timed(editorWatch, [&] { key(editor, Qt::Key_X, QStringLiteral("x")); }));
            settle(30);
        }
    }
    report("type while rebuilt", typeWhileBuilt);
    report("rebuild start (longest turn)", rebuildStart);
    {
        std::vector<double> copies;
        for (int r = 0; r < repeats; ++r) {
            QElapsedTimer t;
            t.start();
            const QByteArray copy = editor->copyOfBytes();
            copies.push_back(t.nsecsElapsed() / 1e6);
        }
        report("copy of the text", copies);
    }
    // The last rebuild is let finish.
    {
        const TapePlot* before = view->plot();
        QElapsedTimer t;
        t.start();
        while (view->plot() == before && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("%-36s %8.1f ms\n", "last key to the new picture", t.nsecsElapsed() / 1e6);
    }
    settle(500);

    // Caret to highlight: a line down anywhere in the tape, to the backplot's paint.
    std::vector<double> caret, caretEditor;
    for (int r = 0; r < repeats * 4; ++r) {
        editor->setCursorPosition(int((lineCount - 2) * double(r) / (repeats * 4)), 0);
        settle(10);
        caret.push_back(timed(viewWatch, [&] { key(editor, Qt::Key_Down); }));
    }
    report("caret to highlight (down)", caret);

    // Click to caret: a drawn move's middle, to the editor's paint with the caret there.
    std::vector<double> clicks;
    const MoveList& m = view->plot()->run.moves;
    int hits = 0;
    for (int r = 0; r < repeats * 4; ++r) {
        const int i = int((m.size() - 1) * (0.05 + 0.9 * r / (repeats * 4)));
        std::vector<MoveList::Point> pts;
        MoveGeometry::points(m, i, 0.01, pts);
        const MoveList::Point a = m.from(i), b = pts.front();
        const QPointF at = (view->toScreen(a) + view->toScreen(b)) / 2;
        if (!view->rect().contains(at.toPoint()))
            continue;
        clicks.push_back(timed(editorWatch, [&] { click(view, at); }));
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        hits += view->plot()->run.moves.movesOfLine(line).empty() ? 0 : 1;
    }
    report("click to caret", clicks);
    std::printf("%-36s %d of %zu\n", "clicks that reached a moving line", hits, clicks.size());

    // Frames: the large picture, then the small tape's as the floor.
    report("zoom/pan frames, large tape", frames(view, viewWatch, repeats));
    form.documents().bringToFront(0);
    QElapsedTimer t;
    t.start();
    while ((!view->plot() || view->plot()->run.moves.size() > 100000) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    settle(100);
    report("floor: zoom/pan frames, small tape", frames(view, viewWatch, repeats));
    return 0;
}
