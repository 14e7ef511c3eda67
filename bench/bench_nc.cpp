// The NC functions on a large tape: the renumber in the editor and its Undo, the renumber of
// the command line beside sed, and the outline. See README-nc.md.

#include "BenchSupport.h"
#include "BenchWindow.h"
#include "TapeGenerator.h"

#include "settings/SettingsStore.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "shell/ui/MainActions.h"
#include "tape/TapeOutline.h"
#include "tape/TapeRenumber.h"
#include "tape/ui/OutlinePage.h"
#include "tape/ui/TapeOutlineModel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// Runs the program with its standard output to a file; the wall time in ms (-1 when it did
/// not end with status 0).
double runProcess(const std::vector<QByteArray>& args, const QString& outPath) {
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(outPath);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    QElapsedTimer timer;
    timer.start();
    pid_t pid;
    double ms = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            ms = timer.nsecsElapsed() / 1e6;
    }
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// What the user waits for after a command: its work, the events it posted, the paint.
double untilPainted(ScintillaEditor* e, const std::function<void()>& command) {
    QElapsedTimer t;
    t.start();
    command();
    QCoreApplication::processEvents();
    e->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../pelmar");
    int runs = 3;
    qint64 lines = 2900000;
    const QStringList args = app.arguments();
    cli = bench::option(args, "--cli", cli);
    runs = bench::option(args, "--runs", QString::number(runs)).toInt();
    lines = bench::option(args, "--lines", QString::number(lines)).toLongLong();
    QTemporaryDir dir;
    const QString tapePath = dir.filePath(QStringLiteral("big.tap"));
    bench::writeBigTape(tapePath, lines);
    const QByteArray original = readFile(tapePath);
    // Millions of blocks take numbers past 99999: the tape's numbers go on from 1, as the
    // generator's do, in the command line's settings and the window's.
    const QString config = dir.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    {
        SettingsStore cliSettings(SettingsStore::defaultFilePath());
        cliSettings.WriteFlag(QStringLiteral("NC Functions"), QStringLiteral("WrapNumbers"), true);
    }
    std::printf("tape: %lld lines, %.1f MB\n", lines, original.size() / 1e6);
    int status = 0;

    // The command line beside sed rewriting every N word of the same file.
    std::vector<double> ours, sed;
    for (int r = 0; r < runs; ++r) {
        ours.push_back(runProcess({QFile::encodeName(cli), "renumber", "--start", "100", "--step",
                                   "5", QFile::encodeName(tapePath)},
                                  dir.filePath(QStringLiteral("ours.tap"))));
        sed.push_back(runProcess({"sed", "-E", "s/^N[0-9]+/N100/", QFile::encodeName(tapePath)},
                                 dir.filePath(QStringLiteral("sed.tap"))));
    }
    const QByteArray cliOut = readFile(dir.filePath(QStringLiteral("ours.tap")));
    if (cliOut.count('\n') != original.count('\n') || !cliOut.contains("\r\nN100 G21 ")) {
        std::printf("the command line's tape is not the renumbered one\n");
        status = 1;
    }
    std::printf("pelmar renumber ms %8.0f   sed ms %8.0f   ratio %.2f (goal <= 5)\n", median(ours),
                median(sed), median(ours) / median(sed));
    QFile::remove(dir.filePath(QStringLiteral("sed.tap")));

    // The logic alone, on the bytes in memory.
    std::vector<double> logic, outline;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        TapeRenumber::Options o;
        o.start = 100;
        o.step = 5;
        o.wrap = true;
        const TapeRenumber::Result result = TapeRenumber::run(original, o);
        logic.push_back(t.nsecsElapsed() / 1e6);
        if (!result.error.isEmpty())
            status = 1;
        t.restart();
        const auto entries = TapeOutline::build(original);
        outline.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("TapeRenumber::run ms %8.0f   TapeOutline::build ms %8.0f\n", median(logic),
                median(outline));

    // The real window: the menu's renumber, painted; its Undo; beside them the least the
    // editing component takes to swap the whole text for the same new text as one Undo step.
    bench::Window w(dir.path());
    w.settings.WriteFlag(QStringLiteral("NC Functions"), QStringLiteral("WrapNumbers"), true);
    TMainForm& form = w.start(QSize(1200, 800));
    form.documents().OpenFile(tapePath);
    ScintillaEditor* e = form.documents().active()->editor();
    QCoreApplication::processEvents();
    std::vector<double> edit, undo, swap, swapUndo, page;
    for (int r = 0; r < runs; ++r) {
        w.prompts().renumberAnswers.push_back(Prompts::RenumberChoice{100, 5, 0, false});
        edit.push_back(
            untilPainted(e, [&] { form.actions().action(Command::Renumber)->trigger(); }));
        if (e->bufferBytes() != cliOut) {
            std::printf("the editor's renumber differs from the command line's\n");
            status = 1;
        }
        undo.push_back(untilPainted(e, [&] { form.actions().action(Command::Undo)->trigger(); }));
        if (e->bufferBytes() != original) {
            std::printf("Undo did not give the original bytes\n");
            status = 1;
        }
        swap.push_back(
            untilPainted(e, [&] { e->replaceBytes(cliOut, ScintillaEditor::LineEnd::CrLf); }));
        swapUndo.push_back(untilPainted(e, [&] { e->undo(); }));
        // The outline page on the document: from its start to the list shown.
        OutlinePage* outlinePage = form.outlinePage();
        outlinePage->setDocument(nullptr);
        bool shown = false;
        const auto c =
            QObject::connect(outlinePage, &OutlinePage::outlineShown, [&] { shown = true; });
        QElapsedTimer t;
        t.start();
        outlinePage->setDocument(e);
        while (!shown && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        page.push_back(t.nsecsElapsed() / 1e6);
        QObject::disconnect(c);
        if (outlinePage->model()->rowCount() == 0)
            status = 1;
    }
    std::printf("editor renumber ms %8.0f (goal <= 2000)   its Undo ms %8.0f (goal <= 1000)\n",
                median(edit), median(undo));
    std::printf("floor, the whole text replaced ms %8.0f   its Undo ms %8.0f\n", median(swap),
                median(swapUndo));
    std::printf("outline page, start to list shown ms %8.0f (goal <= 1000)\n", median(page));
    e->setModified(false);
    return status;
}
