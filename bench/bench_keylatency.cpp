// Keystroke latency: the time from a key event sent to the editor until the next paint of its
// viewport has been done, at the end of a generated CRLF tape file, for Ctrl+End, a typed
// character, Backspace and an arrow key. Run under a real display (Xvfb) so that painting is
// what a user would see; see bench/README-keylatency.md.
//   bench_keylatency editor|bare MEGABYTES [REPEATS [PAUSED_KEYS]]
// editor: the file opened in a document tab of the real main window; bare: a QsciScintilla
// with nothing of ours, loaded the same way (UTF-8 mode). Built as bench_keylatency it uses
// the QScintilla we build; built as bench_keylatency_system (bare only) the system's shared
// one, the peer.
// Prints one line per key: "<build> <mode> <MB> <key> median_ms max_ms".
#include "PaintWatch.h"

#ifndef PELMAR_PROBE_BARE_ONLY
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/ScintillaEditor.h"
#include "platform/ui/AppServices.h"
#include "settings/SettingsStore.h"
#include "shell/ui/MainPas.h"
#endif

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

#ifdef PELMAR_PROBE_BARE_ONLY
constexpr const char* kBuild = "system";
#else
constexpr const char* kBuild = "ours";
#endif

QByteArray tapeBlock() {
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i)
        block += "N" + QByteArray::number(10000 + i % 90000) + " G01 X" +
                 QByteArray::number(i % 997) + ".125 Y-" + QByteArray::number(i % 331) +
                 ".5 F250\r\n";
    return block;
}

/// Milliseconds from sending the key until the viewport's next paint has been processed.
double timeKey(QsciScintilla* editor, bench::PaintWatch& watch, int key, Qt::KeyboardModifiers mods,
               const QString& text) {
    QCoreApplication::processEvents();
    watch.painted = false;
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(editor, &release);
    while (!watch.painted && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return t.nsecsElapsed() / 1e6;
}

/// Milliseconds from the moment at (on clock) until the viewport's next paint after a key
/// sent then: the events due meanwhile are processed first, as the key of a user would wait
/// for them.
double timeKeyAt(QsciScintilla* editor, bench::PaintWatch& watch, const QElapsedTimer& clock,
                 qint64 atNs, int key, const QString& text) {
    while (clock.nsecsElapsed() < atNs)
        QCoreApplication::processEvents();
    watch.painted = false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &release);
    while (!watch.painted && clock.nsecsElapsed() - atNs < qint64(5000) * 1000000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return (clock.nsecsElapsed() - atNs) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("editor");
    const qint64 megabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100;
    const int repeats = argc > 3 ? QByteArray(argv[3]).toInt() : 7;
    // Keys typed after a pause of about two seconds each (0: none).
    const int pauseKeys = argc > 4 ? QByteArray(argv[4]).toInt() : 16;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tap"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray block = tapeBlock();
        for (qint64 i = 0; i < megabytes; ++i)
            f.write(block);
    }

    QsciScintilla* editor = nullptr;
    std::unique_ptr<QsciScintilla> bare;
#ifndef PELMAR_PROBE_BARE_ONLY
    SettingsStore settings(dir.filePath(QStringLiteral("settings.reg")));
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers(dir.filePath(QStringLiteral("p.pdf")));
    AppServices services{settings, prompts, shell, printers};
    std::unique_ptr<TMainForm> form;
    if (mode == "editor") {
        form = std::make_unique<TMainForm>(services, TMainForm::StartInfo{{}, dir.path()});
        form->resize(1200, 760);
        form->show();
        QCoreApplication::processEvents();
        form->documents().OpenFile(path);
        QCoreApplication::processEvents();
        const auto editors = form->findChildren<ScintillaEditor*>();
        for (ScintillaEditor* e : editors)
            if (e->isVisible())
                editor = e;
    }
#endif
    if (mode == "bare") {
        bare = std::make_unique<QsciScintilla>();
        bare->setUtf8(true);
        bare->resize(1200, 700);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = f.readAll();
        bare->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
        bare->SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                            static_cast<unsigned long>(bytes.size()) + 1);
        bare->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()),
                            bytes.constData());
        bare->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        bare->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
        bare->show();
        editor = bare.get();
    }
    if (!editor) {
        std::fprintf(stderr, "usage: bench_keylatency editor|bare MEGABYTES [REPEATS]\n");
        return 2;
    }
    editor->activateWindow();
    editor->setFocus();
    bench::PaintWatch watch;
    editor->viewport()->installEventFilter(&watch);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    struct Probe {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
    };
    const std::vector<Probe> probes = {
        {"type", Qt::Key_X, Qt::NoModifier, QStringLiteral("x")},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, QString()},
        {"left", Qt::Key_Left, Qt::NoModifier, QString()},
        {"right", Qt::Key_Right, Qt::NoModifier, QString()},
    };
    // The first Ctrl+End lays out the lines on the way; later ones are a caret move.
    const double firstEnd = timeKey(editor, watch, Qt::Key_End, Qt::ControlModifier, QString());
    std::printf("%s %s %lld ctrl+end(first) %.2f %.2f\n", kBuild, mode.constData(),
                static_cast<long long>(megabytes), firstEnd, firstEnd);
    std::vector<double> ends;
    for (int r = 0; r < repeats; ++r) {
        timeKey(editor, watch, Qt::Key_Home, Qt::ControlModifier, QString());
        ends.push_back(timeKey(editor, watch, Qt::Key_End, Qt::ControlModifier, QString()));
    }
    auto report = [&](const char* name, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%s %s %lld %s %.2f %.2f\n", kBuild, mode.constData(),
                    static_cast<long long>(megabytes), name, v[v.size() / 2], v.back());
        std::fflush(stdout);
    };
    report("ctrl+end", ends);
    const auto probe = [&](const std::vector<Probe>& keys) {
        for (const Probe& p : keys) {
            std::vector<double> v;
            for (int r = 0; r < repeats; ++r)
                v.push_back(timeKey(editor, watch, p.key, p.mods, p.text));
            report(p.name, v);
        }
    };
    probe(probes);
    // Page Up from the end, again and again: each key shows lines not shown before, which are
    // styled in that key's frame unless styled ahead. Then back to the end, not timed.
    std::vector<double> pageUps;
    for (int r = 0; r < repeats; ++r)
        pageUps.push_back(timeKey(editor, watch, Qt::Key_PageUp, Qt::NoModifier, QString()));
    report("page-up", pageUps);
    timeKey(editor, watch, Qt::Key_End, Qt::ControlModifier, QString());
    // Typing again after a pause: the editor takes a snapshot of the modified text for
    // recovery two seconds after the last change, so keys are typed that long after the one
    // before and a little later, one offset after another, to land while the snapshot is
    // taken. The bare windows take no snapshot: they are the floor.
    if (pauseKeys > 0) {
        std::vector<double> v;
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        for (int r = 0; r < pauseKeys; ++r) {
            const qint64 at = last + (qint64(1995) + qint64(r) * 5) * 1000000;
            v.push_back(timeKeyAt(editor, watch, clock, at, Qt::Key_X, QStringLiteral("x")));
            last = at;
        }
        report("type-after-pause", v);
        if (qEnvironmentVariableIsSet("BENCH_EVERY_KEY"))
            for (size_t i = 0; i < v.size(); ++i)
                std::printf("  pause key %zu at +%d ms: %.2f\n", i, 1995 + int(i) * 5, v[i]);
    }
    // The first character beyond ASCII in the file: from then on the editor keeps the
    // character offset of every line start, and the keys after it are timed again.
    const QString eacute(QChar(0xe9));
    const double firstWide = timeKey(editor, watch, Qt::Key_Eacute, Qt::NoModifier, eacute);
    report("type-e-acute(first)", {firstWide});
    probe({{"type-e-acute", Qt::Key_Eacute, Qt::NoModifier, eacute},
           {"backspace(after)", Qt::Key_Backspace, Qt::NoModifier, QString()},
           {"left(after)", Qt::Key_Left, Qt::NoModifier, QString()}});
    return 0;
}
