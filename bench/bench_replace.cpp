// Replace All over a large part program: 1,000,000 lines, every tenth holding the find text
// once, so 100,000 replacements. Runs the command as the Replace dialog's button does, on the
// real editor, and reports the time. See bench/README-replace.md.

#include "documents/ui/ScintillaEditor.h"
#include "findreplace/DocumentSearch.h"
#include "findreplace/ui/FindReplaceController.h"
#include "findreplace/ui/FindReplaceDialog.h"
#include "platform/Prompts.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 1'000'000;
    const int every = 10;
    const QByteArray bytes = program(lines, every);

    QWidget mainWindow;
    auto* editor = new ScintillaEditor(&mainWindow);
    editor->resize(800, 600);
    mainWindow.resize(800, 600);
    ScriptedPrompts prompts;
    FindReplaceController controller([editor] { return editor; }, &mainWindow, prompts);
    mainWindow.show();

    auto load = [&] {
        editor->loadBytes(bytes, ScintillaEditor::LineEnd::CrLf);
        editor->setSelection(0, 0);
    };
    QElapsedTimer timer;
    timer.start();
    load();
    std::printf("lines %d, %.1f MB, load %.3f s\n", lines, bytes.size() / 1e6, seconds(timer));

    // As the user runs it: the Replace dialog's Replace All, events processed between
    // replacements, redrawing suspended.
    controller.replaceDialog()->setFindText(QStringLiteral("G41"));
    controller.replaceDialog()->openDialog();
    const int before = int(editor->text().count(QStringLiteral("G41")));
    timer.restart();
    controller.ReplaceDialog1Replace(true);
    const double all = seconds(timer);
    const int left = int(editor->text().count(QStringLiteral("G41")));
    std::printf("Replace All through the controller: %d matches replaced in %.3f s "
                "(%d left, %d error sounds)\n",
                before - left, all, left, prompts.errorSounds);

    timer.restart();
    editor->undo();
    std::printf("Undo of the whole Replace All: %.3f s, text restored: %s\n", seconds(timer),
                editor->text().count(QStringLiteral("G41")) == before ? "yes" : "NO");

    // The same run without the events processed between replacements, for comparison.
    load();
    timer.restart();
    const auto outcome = DocumentSearch::replace(*editor, {QStringLiteral("G41"), false, false},
                                                 QString(), DocumentSearch::Scope::All, {});
    std::printf("Replace All, search and edits only: %d replaced in %.3f s\n", outcome.replacements,
                seconds(timer));
    return 0;
}
