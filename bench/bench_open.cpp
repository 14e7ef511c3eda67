// Opens a generated 100 MB CRLF tape file into a document tab of the real main window and
// reports the time and memory beside the time to read the same bytes from disk, then the
// time of an unedited save.
//   build/release/bench_open [MEGABYTES]
#include "BenchSupport.h"
#include "BenchWindow.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "shell/ui/MainPas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using bench::statusKb;
using bench::writeTape;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tap"));
    writeTape(path, megabytes);
    const qint64 size = QFileInfo(path).size();

    QElapsedTimer t;
    t.start();
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        Q_UNUSED(all);
    }
    const double readMs = t.nsecsElapsed() / 1e6;

    bench::Window window(dir.path());
    TMainForm& form = window.start();
    const long rssBefore = statusKb("VmRSS:");

    // The peak from here on: the bytes read above are not the open's.
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5");
    }
    t.restart();
    form.documents().OpenFile(path);
    const long rssLoaded = statusKb("VmRSS:");
    QCoreApplication::processEvents();
    const double openMs = t.nsecsElapsed() / 1e6;
    const long rssAfter = statusKb("VmRSS:");
    const long peak = statusKb("VmHWM:");

    t.restart();
    const bool saved = form.documents().mmSaveClick();
    const double saveMs = t.nsecsElapsed() / 1e6;

    std::printf("file size            %.1f MB (%d lines)\n", size / 1e6,
                form.documents().active()->editor()->lineCount());
    std::printf("read from disk       %8.1f ms\n", readMs);
    std::printf("OpenFile to a tab    %8.1f ms\n", openMs);
    std::printf("unedited save        %8.1f ms (%s)\n", saveMs, saved ? "ok" : "FAILED");
    std::printf("resident before/loaded/after %ld MB / %ld MB / %ld MB, peak %ld MB\n",
                rssBefore / 1024, rssLoaded / 1024, rssAfter / 1024, peak / 1024);
    std::printf("peak while opening   %.2f x file size (%.2f x beyond the window before)\n",
                peak * 1024.0 / size, (peak - rssBefore) * 1024.0 / size);
    form.documents().active()->editor()->setModified(false);
    return saved ? 0 : 1;
}
