// Long lines and the cost of a key: opens a file of one long line into the real main window
// beside a file of the same size in short lines, and times a key at the end of a line at the
// length limit beside a key on a short line.
//   build/release/bench/bench_longlines [MEGABYTES]
#include "BenchWindow.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "files/DocumentFile.h"
#include "shell/ui/MainPas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// A key typed at the end of the document, drawn: the time the window is not answering.
double keyAtEnd(QsciScintilla* e, int keys) {
    e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    e->viewport()->repaint();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(e, &press);
        e->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    return ms(t) / keys;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 20;
    QTemporaryDir dir;

    bench::Window window(dir.path());
    TMainForm& form = window.start(QSize(1000, 700));
    QCoreApplication::processEvents();
    DocumentCommands& docs = form.documents();

    const QByteArray word = "G01 X12.5 ";
    QByteArray oneLine;
    oneLine.reserve(megabytes << 20);
    while (oneLine.size() < (megabytes << 20))
        oneLine += word;
    QByteArray shortLines = oneLine;
    for (qsizetype i = 70; i + 1 < shortLines.size(); i += 72) {
        shortLines[i] = '\r';
        shortLines[i + 1] = '\n';
    }
    const QString longPath = dir.filePath(QStringLiteral("long.tap"));
    const QString shortPath = dir.filePath(QStringLiteral("short.tap"));
    writeFile(longPath, oneLine);
    writeFile(shortPath, shortLines);

    auto open = [&](const QString& path, const char* what) {
        QElapsedTimer t;
        t.start();
        docs.OpenFile(path);
        QCoreApplication::processEvents();
        const double openMs = ms(t);
        ScintillaEditor* e = docs.active()->editor();
        t.restart();
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        e->viewport()->repaint();
        const double endMs = ms(t);
        std::printf("%-34s open %8.1f ms, to the end %7.1f ms, %7d lines, %s\n", what, openMs,
                    endMs, e->lineCount(), e->isReadOnly() ? "read-only" : "editable");
        docs.pmaClosePageClick();
    };
    std::printf("%lld MB, line limit %lld bytes\n", megabytes,
                static_cast<long long>(DocumentFile::LineLimit));
    open(shortPath, "short lines (the floor)");
    open(longPath, "one line");

    // A key at the end of a line as long as the limit, beside shorter and longer ones (loaded
    // straight into an editor, so not broken).
    for (const qsizetype length : {qsizetype(64), DocumentFile::LineLimit,
                                   4 * DocumentFile::LineLimit, qsizetype(1) << 20}) {
        docs.mmNewClick();
        ScintillaEditor* e = docs.active()->editor();
        e->setTextLimit(0);
        e->loadBytes("N1\r\n" + oneLine.left(length), ScintillaEditor::LineEnd::CrLf);
        std::printf("key at the end of a %7lld-byte line %8.2f ms\n",
                    static_cast<long long>(length), keyAtEnd(e, 5));
        e->setModified(false);
        docs.pmaClosePageClick();
    }

    // A key at the end of a large tape file: ASCII (bytes count as characters), the same with
    // one other character (positions through the character index), and a bare editor in the
    // 8-bit mode documents were held in before and in UTF-8 mode.
    const qint64 tapeMegabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100;
    QByteArray tape;
    for (int i = 0; tape.size() < (tapeMegabytes << 20); ++i)
        tape += "N" + QByteArray::number(10000 + i % 90000) + " G01 X" +
                QByteArray::number(i % 997) + ".125 F250\r\n";
    for (const bool ascii : {true, false}) {
        docs.mmNewClick();
        ScintillaEditor* e = docs.active()->editor();
        e->setTextLimit(0);
        e->loadBytes(ascii ? tape : "(Ma\xC3\x9F)\r\n" + tape, ScintillaEditor::LineEnd::CrLf);
        std::printf("key at the end of %lld MB, %-16s %8.2f ms\n",
                    static_cast<long long>(tapeMegabytes), ascii ? "ASCII" : "with one \xC3\x9F",
                    keyAtEnd(e, 5));
        e->setModified(false);
        docs.pmaClosePageClick();
    }
    for (const bool utf8 : {false, true}) {
        QsciScintilla bare;
        bare.resize(1000, 700);
        bare.show();
        bare.setUtf8(utf8);
        bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(tape.size()),
                           tape.constData());
        QCoreApplication::processEvents();
        std::printf("key at the end of %lld MB, %-16s %8.2f ms\n",
                    static_cast<long long>(tapeMegabytes), utf8 ? "bare UTF-8" : "bare 8-bit",
                    keyAtEnd(&bare, 5));
    }
    return 0;
}
