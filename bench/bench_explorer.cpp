// The explorer tree on a folder of many files, beside a bare file-system model in a tree view
// over the same folders: how long the first listing takes and how long the event loop is ever
// kept from answering while it runs; then, with that folder listed, how files appearing one
// by one in another listed folder cost the user-interface thread.
#include "explorer/ui/ExplorerPage.h"
#include "support/RecordingShellOpen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {
struct Figures {
    qint64 totalMs = 0;
    qint64 longestStallMs = 0;
    double cpuMs = 0; ///< of this (the user-interface) thread
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// Runs the event loop until done() holds, ticking a 5 ms timer and keeping the longest gap
/// between two ticks (the time the window could not answer). The loop sleeps between events,
/// so the thread's time is the work done.
Figures measure(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    qint64 last = 0;
    Figures f;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        f.longestStallMs = std::max(f.longestStallMs, now - last);
        last = now;
        if (done() || now > 120000)
            loop.quit();
    });
    tick.start();
    if (!done())
        loop.exec();
    f.longestStallMs = std::max(f.longestStallMs, clock.elapsed() - last);
    f.totalMs = clock.elapsed();
    f.cpuMs = threadCpuMs() - cpu;
    return f;
}

void wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    measure([&] { return clock.elapsed() >= ms; });
}

/// Makes `count` files in `folder` one at a time; after each, runs the event loop until
/// rows() has grown by one and then a further 300 ms (for work the toolkit defers).
/// Prints the longest stall over all and the thread's time per file.
void filesAppearing(const char* who, const QString& folder, const std::function<int()>& rows,
                    int count) {
    static int made = 0;
    qint64 stall = 0;
    double cpu = 0;
    qint64 slowest = 0;
    for (int i = 0; i < count; ++i) {
        const int before = rows();
        QFile f(folder + QStringLiteral("/new%1.src").arg(made++));
        f.open(QIODevice::WriteOnly);
        f.close();
        QElapsedTimer shown;
        shown.start();
        const Figures appear = measure([&] { return rows() > before; });
        slowest = std::max(slowest, shown.elapsed());
        QElapsedTimer settle;
        settle.start();
        const Figures after = measure([&] { return settle.elapsed() >= 300; });
        stall = std::max({stall, appear.longestStallMs, after.longestStallMs});
        cpu += appear.cpuMs + after.cpuMs;
    }
    std::printf("%s: %d files appearing: shown within %lld ms, longest stall %lld ms, "
                "UI-thread CPU %.1f ms per file\n",
                who, count, slowest, stall, cpu / count);
}

void load(const char* when) {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        std::printf("load average %s: %s", when, f.readLine().constData());
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 100000;
    const int changes = argc > 2 ? atoi(argv[2]) : 10;
    load("before");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("many"));
    const QString other = dir.filePath(QStringLiteral("other"));
    QDir().mkpath(folder);
    QDir().mkpath(other);
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QStringLiteral("/p%1.src").arg(i, 6, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < 20; ++i) {
        QFile f(other + QStringLiteral("/o%1.src").arg(i));
        f.open(QIODevice::WriteOnly);
    }
    std::printf("folder of %d files; %d files appearing in a folder of 20 beside it\n", count,
                changes);
    {
        QElapsedTimer idle;
        idle.start();
        const Figures f = measure([&] { return idle.elapsed() >= 300; });
        std::printf("the event loop and its timer alone: %.1f ms of CPU in 300 ms\n", f.cpuMs);
    }

    {
        QFileSystemModel model;
        model.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        model.setRootPath(dir.path());
        QTreeView view;
        view.setModel(&model);
        view.setUniformRowHeights(true);
        view.resize(300, 600);
        view.show();
        const QModelIndex top = model.index(dir.path());
        view.setRootIndex(top);
        measure([&] { return model.rowCount(top) >= 2; });
        const QModelIndex many = model.index(folder);
        const QModelIndex others = model.index(other);
        view.expand(others);
        measure([&] { return model.rowCount(others) >= 20; });
        view.expand(many);
        const Figures f = measure([&] { return model.rowCount(many) >= count; });
        std::printf("bare file-system model: listed in %lld ms, longest stall %lld ms\n", f.totalMs,
                    f.longestStallMs);
        wait(1000);
        filesAppearing(
            "bare file-system model, big folder expanded ", other,
            [&] { return model.rowCount(others); }, changes);
        view.collapse(many);
        filesAppearing(
            "bare file-system model, big folder collapsed", other,
            [&] { return model.rowCount(others); }, changes);
    }
    {
        RecordingShellOpen shell;
        ExplorerPage page(shell);
        page.setPlaces({{QStringLiteral("Jobs"), dir.path(), {}}});
        page.resize(300, 600);
        page.show();
        ShellTreeModel* model = page.model();
        const QModelIndex place = model->index(0, 0, model->desktop());
        page.tree()->expand(place);
        measure([&] { return model->rowCount(place) >= 2; });
        const QModelIndex many = model->index(0, 0, place);
        const QModelIndex others = model->index(1, 0, place);
        page.tree()->expand(others);
        measure([&] { return model->rowCount(others) >= 20; });
        page.tree()->expand(many);
        const Figures f = measure([&] { return model->rowCount(many) >= count; });
        std::printf("explorer page:          listed in %lld ms, longest stall %lld ms\n", f.totalMs,
                    f.longestStallMs);
        wait(1000);
        filesAppearing(
            "explorer page, big folder expanded          ", other,
            [&] { return model->rowCount(others); }, changes);
        page.tree()->collapse(many);
        filesAppearing(
            "explorer page, big folder collapsed         ", other,
            [&] { return model->rowCount(others); }, changes);
    }
    load("after");
    return 0;
}
