// The explorer tree on a folder of many files: how long the listing takes and how long the
// event loop is ever kept from answering while it runs, beside a bare file-system model in a
// tree view over the same folder.
#include "support/RecordingShellOpen.h"
#include "views/ui/ExplorerPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <functional>

namespace {
struct Figures {
    qint64 totalMs = 0;
    qint64 longestStallMs = 0;
};

/// Runs the event loop until done() holds, ticking a 5 ms timer and keeping the longest gap
/// between two ticks (the time the window could not answer).
Figures measure(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    Figures f;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        f.longestStallMs = std::max(f.longestStallMs, now - last);
        last = now;
    });
    tick.start();
    while (!done() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    f.totalMs = clock.elapsed();
    return f;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QStringLiteral("/p%1.src").arg(i, 6, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
    }
    std::printf("folder of %d files\n", count);

    {
        QFileSystemModel model;
        model.setRootPath(folder);
        QTreeView view;
        view.setModel(&model);
        view.setUniformRowHeights(true);
        view.resize(300, 600);
        view.show();
        const QModelIndex root = model.index(folder);
        view.setRootIndex(root);
        const Figures f = measure([&] { return model.rowCount(root) >= count; });
        std::printf("bare file-system model: listed in %lld ms, longest stall %lld ms\n", f.totalMs,
                    f.longestStallMs);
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
        QModelIndex many;
        measure([&] {
            many = model->index(0, 0, place);
            return many.isValid();
        });
        page.tree()->expand(many);
        const Figures f = measure([&] { return model->rowCount(many) >= count; });
        std::printf("explorer page:          listed in %lld ms, longest stall %lld ms\n", f.totalMs,
                    f.longestStallMs);
    }
    return 0;
}
