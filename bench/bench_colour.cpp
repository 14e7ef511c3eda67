// Opens a generated 100 MB CRLF tape file into the real main window (offscreen) with statement
// colouring on and with it off, each in a process of its own so that each has its own peak
// memory, alternating: the time to a usable tab, the time to paint (and so style) the first
// screen, the time to type a character at the end of the file and paint it, and memory. The
// floor is a bare QsciScintilla holding the same bytes, typed into and painted the same way.
//   build/release/bench/bench_colour [MEGABYTES] [RUNS]
#include "BenchSupport.h"
#include "BenchWindow.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "shell/ui/MainPas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>
#include <vector>

namespace {

using bench::statusKb;

void writeTape(const QString& path, qint64 megabytes) {
    bench::writeTape(path, megabytes,
                     [](int i) { return ".5 F250 (PASS " + QByteArray::number(i % 7) + ")"; });
}

double msSince(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

/// Types a character where the caret is and paints: the median of 21 in milliseconds.
double typeAndPaint(QsciScintilla* e) {
    QElapsedTimer t;
    std::vector<double> typing;
    for (int i = 0; i < 21; ++i) {
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(e, &press);
        QCoreApplication::sendEvent(e, &release);
        e->viewport()->repaint();
        typing.push_back(msSince(t));
    }
    std::sort(typing.begin(), typing.end());
    return typing[typing.size() / 2];
}

/// The floor: the bytes appended to a bare QsciScintilla, its first screen painted, then typed
/// into at the end. Prints the same fields as child().
int floorRun(const QString& path) {
    QElapsedTimer t;
    t.start();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    QsciScintilla e;
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(all.size()),
                    all.constData());
    e.resize(1000, 600);
    e.show();
    QCoreApplication::processEvents();
    const double openMs = msSince(t);
    t.restart();
    e.viewport()->repaint();
    const double firstScreenMs = msSince(t);
    e.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    e.viewport()->repaint();
    const double typeMs = typeAndPaint(&e);
    std::printf("%.1f %.2f %.2f %ld %ld %d 0\n", openMs, firstScreenMs, typeMs,
                statusKb("VmRSS:") / 1024, statusKb("VmHWM:") / 1024, 0);
    return 0;
}

/// One run in this process: prints "open first-screen type rss peak styled-bytes coloured".
int child(const QString& path, bool colour, const QString& folder) {
    const QString store = folder + QStringLiteral("/settings-%1.reg").arg(colour);
    QFile::remove(store); // each run starts afresh, with no recent file to open first
    bench::Window window(folder, QStringLiteral("settings-%1.reg").arg(colour));
    window.settings.WriteFlag(QStringLiteral("Editor View"), QStringLiteral("ColourStatements"),
                              colour);
    TMainForm& form = window.start();

    QElapsedTimer t;
    t.start();
    form.documents().OpenFile(path);
    QCoreApplication::processEvents();
    const double openMs = msSince(t);

    ScintillaEditor* e = form.documents().active()->editor();
    // The open painted the first screen already: its styling goes, so the paint styles it anew.
    e->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);
    t.restart();
    e->viewport()->repaint();
    const double firstScreenMs = msSince(t);
    const long styled = e->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);

    e->setSelection(e->textLength(), 0);
    e->scrollToCaret();
    e->viewport()->repaint();
    const double typeMs = typeAndPaint(e);
    std::printf("%.1f %.2f %.2f %ld %ld %ld %d\n", openMs, firstScreenMs, typeMs,
                statusKb("VmRSS:") / 1024, statusKb("VmHWM:") / 1024, styled, e->coloured());
    e->setModified(false);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--child"))
        return args[3] == QLatin1String("floor")
                   ? floorRun(args[2])
                   : child(args[2], args[3] == QLatin1String("on"), args[4]);

    const qint64 megabytes = args.size() > 1 ? args[1].toLongLong() : 100;
    const int runs = args.size() > 2 ? args[2].toInt() : 3;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tap"));
    writeTape(path, megabytes);
    std::printf("%.1f MB tape file; %d runs each, alternating, one process per run\n",
                QFileInfo(path).size() / 1e6, runs);
    std::printf("%-9s %10s %14s %12s %9s %9s %14s\n", "colour", "open ms", "1st screen ms",
                "type ms", "RSS MB", "peak MB", "styled bytes");
    for (int i = 0; i < runs; ++i)
        for (const char* mode : {"on", "off", "floor"}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), path, QString::fromLatin1(mode), dir.path()});
            p.waitForFinished(-1);
            const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
            if (f.size() != 7) {
                std::printf("%-9s run failed\n", mode);
                continue;
            }
            std::printf("%-9s %10s %14s %12s %9s %9s %14s\n", mode, f[0].constData(),
                        f[1].constData(), f[2].constData(), f[3].constData(), f[4].constData(),
                        f[5].constData());
        }
    return 0;
}
