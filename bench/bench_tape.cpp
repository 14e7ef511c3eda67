// The tape interpreter on a 2.9 million-line, 80 MB tape (N words, G1 moves, G2 I/J and G3 R
// arcs, G81 cycles, comments, CR LF), beside `wc -l` of the same file in the same run, and the
// memory its moves hold. See README-tape.md.
#include "BenchSupport.h"
#include "tape/TapeBlock.h"
#include "tape/TapeInterpreter.h"
#include "tape/TapeLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QByteArray mm(double v) {
    return QByteArray::number(v, 'f', 3);
}

/// The tape: a pattern of 29 lines repeated (a comment, 20 G1 moves, two G2 I/J and two G3 R
/// arcs whose ends lie on their circles, a G81 cycle drilling three holes), numbered N1...
QByteArray makeTape(int lines) {
    QByteArray t;
    t.reserve(qsizetype(lines) * 28 + 64);
    t += "%\r\nO1000 (BENCH)\r\nG21 G17 G90 G94\r\nT1 M6 (D10 END MILL)\r\nS8000 M3\r\n"
         "G0 X0 Y0 Z5.\r\n";
    int n = 0;
    auto block = [&](const QByteArray& text) {
        t += 'N' + QByteArray::number(++n % 100000) + ' ' + text + "\r\n";
    };
    double x = 0, y = 0;
    for (int i = 0; n < lines - 10; ++i) {
        t += "(PASS " + QByteArray::number(i) + ")\r\n";
        ++n;
        for (int k = 0; k < 20; ++k) {
            x = (i * 7 + k * 13) % 400 + 0.125 * (k % 8);
            y = (i * 3 + k * 11) % 300 + 0.25 * (k % 4);
            block("G1 X" + mm(x) + " Y" + mm(y) + (k == 0 ? " F1200" : ""));
        }
        // A quarter clockwise about the point 5 mm to the right, then one more.
        block("G2 X" + mm(x + 5) + " Y" + mm(y + 5) + " I5. J0");
        block("G2 X" + mm(x + 10) + " Y" + mm(y) + " I0 J-5.");
        x += 10;
        // Two quarters counter-clockwise of radius 5.
        block("G3 X" + mm(x + 5) + " Y" + mm(y + 5) + " R5.");
        block("G3 X" + mm(x) + " Y" + mm(y + 10) + " R5.");
        y += 10;
        block("G81 X" + mm(x) + " Y" + mm(y) + " Z-5. R2. F300");
        block("X" + mm(x + 10));
        block("X" + mm(x + 20));
        block("G80");
    }
    t += "G0 Z50.\r\nM5\r\nM30\r\n%\r\n";
    return t;
}

double wcSeconds(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    QProcess wc;
    wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
    wc.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

/// The processor time of this thread: beside the wall-clock time it shows how much of a run
/// other work on a shared machine took.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

/// The reading alone: every line lexed and its words read, no machine state.
/// The processor time of the whole process, every thread.
double processSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double readSeconds(const QByteArray& tape) {
    QElapsedTimer timer;
    timer.start();
    TapeLines lines(tape);
    TapeBlockLexer lexer;
    std::vector<TapeToken> tokens;
    QByteArrayView line;
    int words = 0;
    while (lines.next(line)) {
        lexer.lexLine(line, tokens);
        TapeBlock b;
        b.read(line, tokens.data(), tokens.data() + tokens.size());
        words += b.gCount;
    }
    if (words < 0)
        std::printf("?");
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int lines = 2'900'000;
    int runs = 5;
    const QStringList args = app.arguments();
    lines = bench::option(args, "--lines", QString::number(lines)).toInt();
    runs = std::max(1, bench::option(args, "--runs", QString::number(runs)).toInt());
    const QString writeTo = bench::option(args, "--write");
    const QByteArray tape = makeTape(lines);
    QTemporaryDir dir;
    const QString path = writeTo.isEmpty() ? dir.filePath(QStringLiteral("bench.tap")) : writeTo;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(tape) != tape.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 2;
    }
    f.close();
    if (!writeTo.isEmpty())
        return 0;

    std::vector<double> wc, interpret, cpu, allCpu, reading;
    int moves = 0, diagnostics = 0;
    qint64 bytes = 0;
    const long rssBefore = bench::statusKb("VmRSS:");
    long rssWith = 0;
    for (int r = 0; r < runs; ++r) {
        wc.push_back(wcSeconds(path));
        reading.push_back(readSeconds(tape));
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds(), allStart = processSeconds();
        const TapeRun run = TapeInterpreter::run(tape, TapeMachine());
        interpret.push_back(timer.nsecsElapsed() / 1e9);
        cpu.push_back(cpuSeconds() - cpuStart);
        allCpu.push_back(processSeconds() - allStart);
        moves = run.moves.size();
        bytes = run.moves.bytesHeld();
        diagnostics = int(run.diagnostics.size());
        rssWith = bench::statusKb("VmRSS:");
    }
    const double w = median(wc), t = median(interpret);
    std::printf("tape: %d lines, %.1f MB, %d moves, %d diagnostics\n", lines, tape.size() / 1e6,
                moves, diagnostics);
    std::printf("wc -l            %8.1f ms (median of %d)\n", w * 1e3, runs);
    std::printf("interpret        %8.1f ms (median of %d)   %.1fx wc -l (goal: at most 20x)\n",
                t * 1e3, runs, t / w);
    std::printf("  on the processor: the running thread %.1f ms, all threads %.1f ms\n",
                median(cpu) * 1e3, median(allCpu) * 1e3);
    std::printf("lex and read only %7.1f ms (median of %d)   %.1fx wc -l\n", median(reading) * 1e3,
                runs, median(reading) / w);
    std::printf("moves held       %8.1f MB  (%.1f bytes a move; goal: at most 60 MB)\n",
                bytes / 1e6, double(bytes) / std::max(moves, 1));
    std::printf("resident with the run %.1f MB more than with the tape alone\n",
                (rssWith - rssBefore) / 1e3);
    return diagnostics == 0 ? 0 : 1;
}
