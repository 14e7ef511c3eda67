// What every open document costs: resident memory of 1, 20 and 2,000 small programs opened
// into document tabs of the real main window, the time Exit then takes, and the memory left
// after they are closed; beside the floor of a bare QsciScintilla per document holding the
// same text in a tab widget.
//   build/test/bench/bench_documents [REPEATS]
// Each case runs in a process of its own (the parent starts them interleaved), so that one
// case's heap never flatters the next.
#include "BenchSupport.h"
#include "BenchWindow.h"

#include "documents/ui/DocumentCommands.h"
#include "shell/ui/MainPas.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::statusKb;

// A Compac II program of about 2 KB.
QByteArray smallProgram(int n) {
    // The number in the PARTNO line makes each program's text differ. The loop ends once 2,000
    // bytes are reached; i = 38, for example, adds GOTO/57,1,0.
    QByteArray text = "PARTNO BRACKET " + QByteArray::number(n) + "\r\nMACHIN/MILL,1\r\n";
    for (int i = 0; text.size() < 2000; ++i)
        text += "GOTO/" + QByteArray::number(i * 1.5) + "," + QByteArray::number(i % 37) + ",0\r\n";
    return text + "FINI\r\n";
}

QStringList writePrograms(const QString& folder, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/p%1.src").arg(i);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(smallProgram(i));
        paths << path;
    }
    return paths;
}

struct Figures {
    double kbPerDocument = 0; // resident growth over the documents, per document
    double closedKb = 0;      // resident left after closing them, against before
    // Covers closing the documents as well as the window, and the events that follow.
    double exitMs = 0;
};

Figures runWindow(const QStringList& paths, const QString& folder) {
    Figures f;
    auto window = std::make_unique<bench::Window>(folder);
    TMainForm& form = window->start(QSize(1000, 700));
    // Read once the window has started, so that its own memory is not charged to the documents.
    const long before = statusKb("VmRSS:");
    for (const QString& p : paths)
        form.documents().OpenFile(p);
    // Work posted while the files were opened has to run before the second reading, or its memory
    // would be missed.
    QCoreApplication::processEvents();
    const long after = statusKb("VmRSS:");
    // Needs at least one path. Growth of 40,000 KB over 2,000 documents gives 20.0.
    f.kbPerDocument = double(after - before) / paths.size();
    QElapsedTimer t;
    t.start();
    form.mmExitClick();
    QCoreApplication::processEvents();
    f.exitMs = t.nsecsElapsed() / 1e6;
    // Read while the window object still exists, so its destruction does not count as memory given
    // back. The figure can be negative if the process ends below its starting size.
    f.closedKb = double(statusKb("VmRSS:") - before);
    return f;
}

Figures runFloor(const QStringList& paths) {
    Figures f;
    auto window = std::make_unique<QMainWindow>();
    auto* tabs = new QTabWidget;
    window->setCentralWidget(tabs);
    window->resize(1000, 700);
    window->show();
    QCoreApplication::processEvents();
    const long before = statusKb("VmRSS:");
    for (const QString& p : paths) {
        QFile file(p);
        file.open(QIODevice::ReadOnly);
        auto* e = new QsciScintilla;
        e->setUtf8(true);
        e->setText(QString::fromUtf8(file.readAll()));
        // Making each tab current shows every editor once; adding alone would leave all but the
        // first hidden.
        tabs->setCurrentIndex(tabs->addTab(e, QFileInfo(p).fileName()));
    }
    QCoreApplication::processEvents();
    const long after = statusKb("VmRSS:");
    f.kbPerDocument = double(after - before) / paths.size();
    QElapsedTimer t;
    t.start();
    while (tabs->count() > 0) {
        // Fetched before removeTab(), which takes the page out of the tabs without deleting it;
        // hence the delete below.
        QWidget* w = tabs->widget(tabs->count() - 1);
        tabs->removeTab(tabs->count() - 1);
        delete w;
    }
    window->close();
    QCoreApplication::processEvents();
    f.exitMs = t.nsecsElapsed() / 1e6;
    f.closedKb = double(statusKb("VmRSS:") - before);
    return f;
}

int child(const QString& mode, int count) {
    QTemporaryDir dir;
    const QStringList paths = writePrograms(dir.path(), count);
    const Figures f =
        mode == QLatin1String("window") ? runWindow(paths, dir.path()) : runFloor(paths);
    // The parent reads these three numbers by position, so their order must match v[0] to v[2] in
    // main().
    std::printf("%.1f %.1f %.2f\n", f.kbPerDocument, f.closedKb, f.exitMs);
    return 0;
}

// Takes a copy, so sorting leaves the caller's samples alone. An even count gives the upper middle
// value: the third smallest of four. No samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is made, which reads it to choose the platform plugin; the
    // child processes inherit it. A platform already chosen is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The child returns from inside this block, so a process only ever makes one application
    // object. The child needs QApplication for its widgets; the parent shows none and makes do
    // with QCoreApplication.
    if (argc == 4 && QByteArray(argv[1]) == "--child") {
        QApplication app(argc, argv);
        return child(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? QByteArray(argv[1]).toInt() : 3;
    std::printf("%-7s %6s %12s %14s %10s\n", "build", "docs", "KB/document", "KB after close",
                "exit ms");
    for (const int count : {1, 20, 2000}) {
        // Index 0 is the floor and 1 the real window, here, in the child's arguments and in the
        // printed rows.
        std::vector<double> kb[2], closed[2], exitMs[2];
        for (int r = 0; r < repeats; ++r) {
            // Floor and window take turns within each repeat, so a slow drift in the machine's
            // load touches both alike.
            for (int m = 0; m < 2; ++m) {
                QProcess p;
                p.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"),
                         m == 0 ? QStringLiteral("floor") : QStringLiteral("window"),
                         QString::number(count)});
                p.waitForFinished(-1);
                const QList<QByteArray> v = p.readAllStandardOutput().simplified().split(' ');
                // A child that dies before printing leaves a single empty field; its sample is
                // dropped, and the median is taken over the rest.
                if (v.size() != 3)
                    continue;
                kb[m].push_back(v[0].toDouble());
                closed[m].push_back(v[1].toDouble());
                exitMs[m].push_back(v[2].toDouble());
            }
        }
        for (int m = 0; m < 2; ++m)
            std::printf("%-7s %6d %12.1f %14.0f %10.2f\n", m == 0 ? "floor" : "ours", count,
                        median(kb[m]), median(closed[m]), median(exitMs[m]));
    }
    return 0;
}
