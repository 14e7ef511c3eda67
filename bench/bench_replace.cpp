// Replace All over a large part program: 1,000,000 lines, every tenth holding the find text
// once, so 100,000 replacements. Runs the command in the real main window (the Replace
// dialog's button, timed to the editor's last paint, then Ctrl+Z at several moments after it),
// and as the dialog's button does on the editor alone, and reports the time beside the floor
// (sed over the same file, in the same run) and beside the editor's search match by match, as
// it gathered the matches before its one-pass search. See bench/README-replace.md.

#include "BenchWindow.h"
#include "PaintWatch.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/ScintillaEditor.h"
#include "findreplace/DocumentSearch.h"
#include "findreplace/ui/FindReplaceController.h"
#include "findreplace/ui/FindReplaceDialog.h"
#include "platform/Prompts.h"
#include "support/ScriptedPrompts.h"
#include "support/SearchOneByOneEditor.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

QByteArray program(int lines, int every) {
    QByteArray text;
    text.reserve(qsizetype(lines) * 24);
    for (int i = 0; i < lines; ++i) {
        text += "N" + QByteArray::number(i + 1) +
                (i % every == 0 ? " G41 X10.5 Y2.25" : " G1 X10.5 Y2.25");
        text += "\r\n";
    }
    return text;
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

/// The best of three runs of sed replacing every G41 in the file, output thrown away; -1 when
/// sed cannot be run.
double sedSeconds(const QString& path) {
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        QProcess sed;
        sed.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        sed.start(QStringLiteral("sed"), {QStringLiteral("s/G41/G42/g"), path});
        if (!sed.waitForFinished(60000) || sed.exitCode() != 0)
            return -1;
        const double s = seconds(t);
        best = best < 0 ? s : qMin(best, s);
    }
    return best;
}

struct Figures {
    double replaceAll = 0;
    double undo = 0;
    int replaced = 0;
    bool restored = false;
};

/// Replace All through the Replace dialog's button on the given editor, then one Undo.
Figures runOnce(ScintillaEditor* editor, const QByteArray& bytes) {
    QWidget mainWindow;
    editor->setParent(&mainWindow);
    editor->resize(800, 600);
    mainWindow.resize(800, 600);
    ScriptedPrompts prompts;
    FindReplaceController controller([editor] { return editor; }, &mainWindow, prompts);
    mainWindow.show();
    editor->loadBytes(bytes, ScintillaEditor::LineEnd::CrLf);
    editor->setSelection(0, 0);
    QCoreApplication::processEvents();

    controller.replaceDialog()->setFindText(QStringLiteral("G41"));
    controller.replaceDialog()
        ->findChild<QLineEdit*>(QStringLiteral("ReplaceEdit"))
        ->setText(QStringLiteral("G42"));
    controller.replaceDialog()->openDialog();
    const qsizetype before = bytes.count("G41");
    Figures f;
    QElapsedTimer timer;
    timer.start();
    controller.ReplaceDialog1Replace(true);
    f.replaceAll = seconds(timer);
    const QByteArray after = editor->bufferBytes();
    f.replaced = int(before - after.count("G41"));
    timer.restart();
    editor->undo();
    f.undo = seconds(timer);
    f.restored = editor->bufferBytes() == bytes;
    controller.replaceDialog()->hide();
    editor->setParent(nullptr);
    return f;
}

/// Processes events until the window has painted nothing for quietMs: the seconds from
/// since until the end of the last turn of the event loop that painted the editor.
double untilLastPaint(bench::PaintWatch& watch, const QElapsedTimer& since, int quietMs = 700) {
    qint64 lastPaint = since.nsecsElapsed();
    QElapsedTimer quiet;
    quiet.start();
    while (!quiet.hasExpired(quietMs) && !since.hasExpired(30000)) {
        watch.painted = false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (watch.painted) {
            lastPaint = since.nsecsElapsed();
            quiet.restart();
        }
    }
    return double(lastPaint) / 1e9;
}

/// Lets the window do what it does once idle after opening or an edit.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (!t.hasExpired(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// Replace All as the user makes it in the real main window: the file open in a document tab,
/// the Replace dialog's button clicked, timed to the editor's last paint; then Ctrl+Z, pressed
/// undoAfterMs after that paint, timed the same way.
Figures runInWindow(const QString& path, const QByteArray& bytes, int undoAfterMs) {
    QTemporaryDir folder;
    bench::Window window(folder.path());
    TMainForm& form = window.start(QSize(1200, 760));
    form.documents().OpenFile(path);
    ScintillaEditor* editor = nullptr;
    for (ScintillaEditor* e : form.findChildren<ScintillaEditor*>())
        if (e->isVisible())
            editor = e;
    Figures f;
    if (!editor)
        return f;
    // A blinking caret would paint for ever: it stays on.
    editor->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);
    bench::PaintWatch watch;
    editor->viewport()->installEventFilter(&watch);
    settle(1500);
    FindReplaceDialog* dialog = form.findReplace().replaceDialog();
    dialog->setFindText(QStringLiteral("G41"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceEdit"))->setText(QStringLiteral("G42"));
    dialog->openDialog();
    settle(300);
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAllButton"));
    const qsizetype before = bytes.count("G41");
    QElapsedTimer timer;
    timer.start();
    button->click();
    f.replaceAll = untilLastPaint(watch, timer);
    f.replaced = int(before - editor->bufferBytes().count("G41"));
    dialog->hide();
    settle(qMax(0, undoAfterMs - 700));
    // What Ctrl+Z does: the window's action of that shortcut.
    QAction* undo = nullptr;
    for (QAction* a : form.findChildren<QAction*>())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z) && a->isEnabled())
            undo = a;
    if (!undo)
        return f;
    timer.restart();
    undo->trigger();
    f.undo = untilLastPaint(watch, timer);
    f.restored = editor->bufferBytes() == bytes;
    editor->viewport()->removeEventFilter(&watch);
    // Closed unsaved: nothing asks.
    editor->setModified(false);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 1'000'000;
    const QByteArray bytes = program(lines, 10);
    std::printf("lines %d, %.1f MB, %lld matches of G41\n", lines, bytes.size() / 1e6,
                static_cast<long long>(bytes.count("G41")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("replace.nc"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    const double floor = sedSeconds(path);
    std::printf("%-34s %9s %9s %9s\n", "", "Replace", "x floor", "Undo");
    if (floor > 0)
        std::printf("%-34s %8.3fs %9s %9s\n", "floor: sed s/G41/G42/g (best of 3)", floor, "1.00",
                    "-");
    const auto show = [&](const char* name, const Figures& f) {
        std::printf("%-34s %8.3fs %9.2f %8.3fs   %d replaced, undo %s\n", name, f.replaceAll,
                    floor > 0 ? f.replaceAll / floor : 0.0, f.undo, f.replaced,
                    f.restored ? "restores the text" : "DID NOT RESTORE THE TEXT");
    };
    show("window, to the last paint", runInWindow(path, bytes, 700));
    show("window, Undo 1.5 s after", runInWindow(path, bytes, 1500));
    show("window, Undo 1.9 s after", runInWindow(path, bytes, 1900));
    {
        auto* editor = new ScintillaEditor;
        show("editor, one pass", runOnce(editor, bytes));
        delete editor;
    }
    {
        auto* editor = new SearchOneByOneEditor;
        show("editor, a search per match", runOnce(editor, bytes));
        delete editor;
    }
    {
        // One character beyond ASCII, as in a comment "(30° CHAMFER)": the editor then
        // keeps the character offset of every line start as well.
        auto* editor = new ScintillaEditor;
        show("editor, one pass, a \xc2\xb0 in line 1",
             runOnce(editor, "(30\xc2\xb0 CHAMFER)\r\n" + bytes));
        delete editor;
    }
    return 0;
}
