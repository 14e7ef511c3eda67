// Start-up: from the process's start to its first painted window with nothing left to do,
// for the editor's own window (built as main() builds it, with the real prompts, printers and
// settings) beside a floor: a bare QMainWindow holding a QsciScintilla, built as
// bench_startup_floor from this file against the same Qt and QScintilla. Run under a real
// display (Xvfb); see bench/README-startup.md.
//   bench_startup [REPEATS]
// The parent starts each child in turn (interleaved), each with folders of its own for the
// settings, the state and the runtime files, and prints the median and the spread.
#ifndef PELMAR_STARTUP_FLOOR
#include "files/SafeWrite.h"
#include "platform/HostPaths.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/QtPrinters.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/QtShellOpen.h"
#include "settings/SettingsStore.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/ApplicationIdentity.h"
#include "shell/ui/MainPas.h"
#include "shell/ui/SingleInstance.h"
#endif

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

/// Once the window has been painted, prints the time when the events queued by then are done,
/// and ends the program.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int childFloor(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* editor = new QsciScintilla;
    window.setCentralWidget(editor);
    window.resize(800, 600);
    FirstPaint probe;
    editor->viewport()->installEventFilter(&probe);
    window.show();
    return app.exec();
}

#ifndef PELMAR_STARTUP_FLOOR
void phase(const char* name) {
    if (qEnvironmentVariableIsSet("BENCH_PHASES"))
        std::fprintf(stderr, "%s %lld\n", name, static_cast<long long>(monotonicNs()));
}

int childOurs(int argc, char** argv) {
    phase("main");
    QApplication app(argc, argv);
    phase("application");
    applyApplicationIdentity();
    phase("identity");
    SingleInstance single;
    if (!single.claim({}))
        return 1;
    phase("single instance");
    SafeWrite::recoverInterrupted();
    phase("interrupted saves");
    SettingsStore settings(SettingsStore::defaultFilePath());
    phase("settings");
    QtPrompts prompts;
    const HostPaths hostPaths(&settings);
    QtShellOpen shell(&hostPaths);
    QtPrinters printers;
    AppServices services{settings, prompts, shell, printers};
    phase("services");
    TMainForm form(services, {{}, ProgramFolder::locate(QApplication::applicationDirPath())});
    phase("window built");
    prompts.setParentWidget(&form);
    single.setWindow(&form);
    FirstPaint probe;
    // The last of the window's parts to paint is the one that counts: any of them will do to
    // tell that painting has begun, and the queued events run after all of the first frame.
    form.installEventFilter(&probe);
    form.show();
    phase("shown");
    return app.exec();
}
#endif

double run(const QString& program, const QString& mode) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("state"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    QProcess p;
    p.setProcessEnvironment(env);
    const qint64 start = monotonicNs();
    p.start(program, {QStringLiteral("--child"), mode});
    if (!p.waitForFinished(60000))
        return -1;
    const qint64 ready = p.readAllStandardOutput().trimmed().toLongLong();
    return ready > start ? (ready - start) / 1e6 : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--child") {
#ifndef PELMAR_STARTUP_FLOOR
        if (QByteArray(argv[2]) == "ours")
            return childOurs(argc, argv);
#endif
        return childFloor(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    const QString self = QCoreApplication::applicationFilePath();
    const QString floorProgram =
        QFileInfo(self).dir().filePath(QStringLiteral("bench_startup_floor"));
    const QList<QPair<QString, QPair<QString, QString>>> cases{
        {QStringLiteral("ours"), {self, QStringLiteral("ours")}},
        {QStringLiteral("floor"), {floorProgram, QStringLiteral("floor")}}};
    std::vector<std::vector<double>> times(size_t(cases.size()));
    for (int r = 0; r < repeats; ++r)
        for (qsizetype c = 0; c < cases.size(); ++c)
            times[size_t(c)].push_back(run(cases[c].second.first, cases[c].second.second));
    std::printf("%-6s %10s %10s %10s\n", "build", "median ms", "min ms", "max ms");
    for (qsizetype c = 0; c < cases.size(); ++c) {
        std::vector<double>& v = times[size_t(c)];
        std::sort(v.begin(), v.end());
        std::printf("%-6s %10.1f %10.1f %10.1f\n", qPrintable(cases[c].first), v[v.size() / 2],
                    v.front(), v.back());
    }
    return 0;
}
