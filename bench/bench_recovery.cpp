// The cost of a recovery snapshot of a modified 100 MB CRLF tape file in a document tab of the
// real main window: the time the user-interface thread gives (one copy of the buffer), the
// whole snapshot (copy, encoding, write, fsync and rename) and the peak memory it takes, beside
// a plain copy of the same file as the floor. The tape is ASCII and then Windows-1252 (whose
// snapshot is converted on the writer's thread).
//   build/release/bench/bench_recovery [MEGABYTES] [RUNS]
#include "BenchSupport.h"
#include "BenchWindow.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "recovery/RecoveryStore.h"
#include "recovery/RecoveryWriter.h"
#include "recovery/ui/RecoveryWatch.h"
#include "shell/ui/MainPas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>
#include <vector>

namespace {

using bench::statusKb;

// Sets the peak resident size back to the resident size now.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void writeTape(const QString& path, qint64 megabytes, bool windows1252) {
    bench::writeTape(path, megabytes, [windows1252](int i) {
        return QByteArray(windows1252 && i % 50 == 0 ? ".5 F250 (\xB0 \xE9)" : ".5 F250");
    });
}

struct Times {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

void print(const char* what, const Times& t, long peakMb = -1) {
    std::printf("  %-44s median %8.1f ms  min %8.1f ms", what, t.median(), t.min());
    if (peakMb >= 0)
        std::printf("  peak +%ld MB", peakMb);
    std::printf("\n");
}

// The floor: the same bytes read and written to a new file that is synced and renamed into
// place, as the snapshot is.
double plainCopy(const QString& from, const QString& to) {
    QElapsedTimer t;
    t.start();
    QFile in(from);
    in.open(QIODevice::ReadOnly);
    const QByteArray all = in.readAll();
    QSaveFile out(to);
    out.open(QIODevice::WriteOnly);
    out.write(all);
    out.commit();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    bench::Window window(dir.path());
    TMainForm& form = window.start();
    const RecoveryStore store(dir.filePath(QStringLiteral("bench-recovery")));

    for (const bool cp1252 : {false, true}) {
        const QString path =
            dir.filePath(cp1252 ? QStringLiteral("big1252.tap") : QStringLiteral("big.tap"));
        writeTape(path, megabytes, cp1252);
        form.documents().OpenFile(path);
        QCoreApplication::processEvents();
        DocumentTab* tab = form.documents().active();
        ScintillaEditor* e = tab->editor();
        std::printf("%s: %.1f MB, %d lines\n", cp1252 ? "Windows-1252 tape" : "ASCII tape",
                    QFileInfo(path).size() / 1e6, e->lineCount());

        Times copyMs, pointerMs, writeMs, wholeMs, watchMs, floorMs;
        long copyPeak = 0, writePeak = 0, floorPeak = 0;
        QByteArray spare;
        for (int run = 0; run < runs; ++run) {
            // An edit in the middle: the buffer's gap is there, as while typing.
            e->setCursorPosition(e->lineCount() / 2, 3);
            e->insert(QStringLiteral("X"));
            QCoreApplication::processEvents();

            // What the user-interface thread does: one copy around the gap.
            resetPeak();
            long before = statusKb("VmHWM:");
            QElapsedTimer t;
            t.start();
            RecoveryWriter::Job job;
            job.name = RecoveryStore::newName();
            job.snapshot.path = path;
            job.snapshot.format = tab->format();
            job.snapshot.process = ProcessIdentity::current();
            job.text = e->copyOfBytes(std::move(spare));
            const double copy = t.nsecsElapsed() / 1e6;
            copyMs.add(copy);
            copyPeak = std::max(copyPeak, (statusKb("VmHWM:") - before) / 1024);

            // The rest, on the writer's thread in the program: encoding, writing, fsync.
            resetPeak();
            before = statusKb("VmHWM:");
            t.restart();
            RecoveryWriter::run(store, job);
            const double write = t.nsecsElapsed() / 1e6;
            writeMs.add(write);
            writePeak = std::max(writePeak, (statusKb("VmHWM:") - before) / 1024);
            wholeMs.add(copy + write);
            store.remove(job.name);
            // The writer keeps the buffer for the next copy, as here.
            spare = std::move(job.text);
            job = RecoveryWriter::Job();

            // A peer for the copy: the buffer through the character pointer, which closes the
            // gap (the next key opens it again) and then copies.
            e->setCursorPosition(e->lineCount() / 2, 3);
            e->insert(QStringLiteral("Y"));
            t.restart();
            const QByteArray viaPointer = e->bytes().toByteArray();
            pointerMs.add(t.nsecsElapsed() / 1e6);

            // The program's own way, end to end: a change, the snapshot taken at once and
            // waited for.
            e->insert(QStringLiteral("Z"));
            t.restart();
            form.recovery().flush();
            watchMs.add(t.nsecsElapsed() / 1e6);

            resetPeak();
            before = statusKb("VmHWM:");
            floorMs.add(plainCopy(path, dir.filePath(QStringLiteral("copy.tap"))));
            floorPeak = std::max(floorPeak, (statusKb("VmHWM:") - before) / 1024);
        }
        print("UI thread: copy of the buffer", copyMs, copyPeak);
        std::printf("  %-44s %8.1f ms (into fresh memory; later ones reuse the last buffer)\n",
                    "  the first of them", copyMs.ms.front());
        print("(peer) copy through the character pointer", pointerMs);
        print("writer: encode, write, fsync, rename", writeMs, writePeak);
        print("whole snapshot (copy + writer)", wholeMs);
        print("RecoveryWatch: change to snapshot on disk", watchMs);
        print("floor: plain copy of the file (read, write, fsync)", floorMs, floorPeak);
        e->setModified(false);
        form.documents().pmaClosePageClick();
        form.recovery().flush();
    }
    return 0;
}
