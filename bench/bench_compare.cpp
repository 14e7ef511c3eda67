// The block compare on generated tapes, beside diff in the same run.
//
//   renumbered: 100,000 lines, the second renumbered with three real edits, N numbers ignored
//   scattered:  2,900,000 lines each, 1,000 scattered edits, the tape switches and plain
//
// For each: the compare in process (median of runs), `pelmar compare` and `diff` as processes
// on the same two files (wall time and peak memory of the process), and what each reports.
// See bench/README-compare.md.

#include "BenchSupport.h"
#include "compare/BlockCompare.h"
#include "compare/LineAlignment.h"
#include "compare/ui/ComparePane.h"
#include "documents/ui/ScintillaEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

/// One block of a milling tape: moves, arcs, now and then a comment or a tool change.
QByteArray block(int i, int n) {
    char buf[128];
    const int k = i % 50;
    int len;
    if (k == 0)
        len = std::snprintf(buf, sizeof buf, "N%d T%d M6 (TOOL %d)", n, i % 20 + 1, i % 20 + 1);
    else if (k == 1)
        len = std::snprintf(buf, sizeof buf, "N%d G0 X%.3f Y%.3f S%d M3", n, (i % 997) * 0.125,
                            (i % 331) * -0.25, 1000 + i % 7 * 500);
    else if (k % 7 == 0)
        len = std::snprintf(buf, sizeof buf, "N%d G2 X%.3f Y%.3f I%.3f J0. F%d", n, (i % 991) * 0.5,
                            (i % 313) * 0.5, (i % 17) * 0.5 + 1, 200 + i % 5 * 50);
    else
        len = std::snprintf(buf, sizeof buf, "N%d G1 X%.3f Y%.3f Z%.3f", n, (i % 997) * 0.125,
                            (i % 331) * -0.25, -(i % 13) * 0.1);
    return QByteArray(buf, len);
}

struct Tapes {
    QByteArray a, b;
    int expectedHunks = 0;
};

/// Three real edits in a renumbered copy: a value changed, a block inserted, a block deleted.
Tapes renumbered(int lines) {
    Tapes t;
    t.a.reserve(qsizetype(lines) * 32);
    t.b.reserve(qsizetype(lines) * 32);
    for (int i = 0; i < lines; ++i) {
        t.a += block(i, 10 * (i + 1)) + "\r\n";
        QByteArray b = block(i, 5 * (i + 1) + 100); // renumbered from 105 by fives
        if (i == lines / 4)
            b.replace(b.indexOf('X') + 1, 1, "9");
        if (i == lines / 2)
            t.b += "N" + QByteArray::number(5 * i + 102) + " G4 P500\r\n";
        if (i != 3 * lines / 4)
            t.b += b + "\r\n";
    }
    t.expectedHunks = 3;
    return t;
}

/// Edits at least ten blocks apart: every third a value changed, a block inserted, a block
/// deleted.
Tapes scattered(int lines, int edits) {
    Tapes t;
    t.a.reserve(qsizetype(lines) * 32);
    t.b.reserve(qsizetype(lines) * 32);
    std::vector<int> at;
    QRandomGenerator random(2900);
    const int stride = lines / edits;
    for (int e = 0; e < edits; ++e)
        at.push_back(e * stride + 5 + int(random.bounded(stride - 10)));
    size_t next = 0;
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = block(i, 10 * (i % 9999 + 1)) + "\r\n";
        t.a += line;
        if (next < at.size() && at[next] == i) {
            const int kind = int(next % 3);
            ++next;
            if (kind == 0) {
                QByteArray changed = line;
                changed.insert(changed.indexOf('X') + 1, "1");
                t.b += changed;
            } else if (kind == 1) {
                t.b += line + "N1 G4 P" + QByteArray::number(i % 1000 + 1) + "\r\n";
            }
            continue;
        }
        t.b += line;
    }
    t.expectedHunks = edits;
    return t;
}

struct ProcessRun {
    double ms = 0;
    long maxRssKb = 0;
    int status = -1;
    qint64 outputLines = 0;
};

/// Runs a program with its output into a file, timed from spawn to exit. Its peak memory comes
/// from /usr/bin/time, which forks it afresh: a child spawned from this large process would
/// count this process's pages as its own until it runs the program.
ProcessRun runProcess(std::vector<QByteArray> args, const QString& outPath) {
    const QByteArray memoryFile = QFile::encodeName(outPath + QStringLiteral(".rss"));
    const bool timed = QFile::exists(QStringLiteral("/usr/bin/time"));
    if (timed)
        args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", memoryFile});
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(outPath);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ProcessRun r;
    QElapsedTimer timer;
    timer.start();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.ms = timer.nsecsElapsed() / 1e6;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    QFile memory(QFile::decodeName(memoryFile));
    if (timed && memory.open(QIODevice::ReadOnly))
        r.maxRssKb = memory.readAll().trimmed().split('\n').last().toLong();
    QFile f(outPath);
    if (f.open(QIODevice::ReadOnly))
        r.outputLines = f.readAll().count('\n');
    return r;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

int run(const char* name, const Tapes& t, const CompareOptions& options, const char* switches,
        const QString& cli, int runs) {
    std::vector<double> times;
    CompareResult result;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        const TextLines a(t.a), b(t.b);
        result = BlockCompare(options).run(a, b);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    QTemporaryDir dir;
    const QString pa = dir.filePath(QStringLiteral("a.tap"));
    const QString pb = dir.filePath(QStringLiteral("b.tap"));
    writeFile(pa, t.a);
    writeFile(pb, t.b);
    std::vector<QByteArray> ours{QFile::encodeName(cli), "compare"};
    for (const QByteArray& s : QByteArray(switches).split(' '))
        if (!s.isEmpty())
            ours.push_back(s);
    ours.push_back(QFile::encodeName(pa));
    ours.push_back(QFile::encodeName(pb));
    const ProcessRun cliRun = runProcess(ours, dir.filePath(QStringLiteral("ours.out")));
    const ProcessRun diffRun = runProcess({"diff", QFile::encodeName(pa), QFile::encodeName(pb)},
                                          dir.filePath(QStringLiteral("diff.out")));
    std::printf("%-11s %-38s %9zu %10.0f %9.0f %8ld %9.0f %8ld %12lld\n", name, switches,
                result.hunks.size(), times[times.size() / 2], cliRun.ms, cliRun.maxRssKb / 1024,
                diffRun.ms, diffRun.maxRssKb / 1024, (long long)diffRun.outputLines);
    std::fflush(stdout);
    const bool plain = !options.readsTapeWords();
    return (plain || int(result.hunks.size()) == t.expectedHunks) && cliRun.status == 1 ? 0 : 1;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// The two panes of the view on the large pair: loading, marking, then a jump to a difference
/// and a scroll by a page, each drawn (the panes follow each other as the window makes them).
void viewFigures(const Tapes& t, const CompareOptions& options) {
    const TextLines a(t.a), b(t.b);
    const CompareResult r = BlockCompare(options).run(a, b);
    ComparePane left(true), right(false);
    left.resize(700, 900);
    right.resize(700, 900);
    left.show();
    right.show();
    QElapsedTimer timer;
    timer.start();
    left.showText(t.a);
    right.showText(t.b);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    left.showMarks(r);
    right.showMarks(r);
    const double markMs = timer.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const LineAlignment align(&r.hunks);
    std::vector<double> jumps, scrolls, again;
    for (size_t k = 0; k < r.hunks.size(); k += r.hunks.size() / 25 + 1) {
        const CompareHunk& h = r.hunks[k];
        timer.restart();
        left.editor()->setFirstVisibleLine(std::max(0, h.aStart - 3));
        right.editor()->setFirstVisibleLine(std::max(0, h.bStart - 3));
        left.markCurrent(r, int(k));
        right.markCurrent(r, int(k));
        left.editor()->viewport()->repaint();
        right.editor()->viewport()->repaint();
        jumps.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const int top = left.editor()->firstVisibleLine() + 40;
        left.editor()->setFirstVisibleLine(top);
        right.editor()->setFirstVisibleLine(align.counterpart(top, true));
        left.editor()->viewport()->repaint();
        right.editor()->viewport()->repaint();
        scrolls.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The same jumps again: the lines there have been laid out once.
    for (size_t k = 0; k < r.hunks.size(); k += r.hunks.size() / 25 + 1) {
        const CompareHunk& h = r.hunks[k];
        timer.restart();
        left.editor()->setFirstVisibleLine(std::max(0, h.aStart - 3));
        right.editor()->setFirstVisibleLine(std::max(0, h.bStart - 3));
        left.editor()->viewport()->repaint();
        right.editor()->viewport()->repaint();
        again.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("\nview, %d and %d lines, %zu differences: load both %.0f ms, mark both %.0f ms, "
                "jump and draw %.1f ms (median of %zu; %.1f ms to a place drawn before), page and "
                "draw %.1f ms\n",
                a.count(), b.count(), r.hunks.size(), loadMs, markMs, medianOf(jumps), jumps.size(),
                medianOf(again), medianOf(scrolls));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../pelmar");
    int runs = 5;
    int bigLines = 2900000;
    const QStringList args = app.arguments();
    cli = bench::option(args, "--cli", cli);
    runs = bench::option(args, "--runs", QString::number(runs)).toInt();
    bigLines = bench::option(args, "--lines", QString::number(bigLines)).toInt();
    std::printf("%-11s %-38s %9s %10s %9s %8s %9s %8s %12s\n", "case", "switches", "hunks",
                "in-proc ms", "pelmar ms", "pelmar MB", "diff ms", "diff MB", "diff lines");
    int status = 0;
    CompareOptions numbers;
    numbers.ignoreNumbers = true;
    const Tapes small = renumbered(100000);
    status |= run("renumbered", small, numbers, "--ignore-numbers", cli, runs);
    status |= run("renumbered", small, CompareOptions(), "", cli, runs);
    CompareOptions tape;
    tape.ignoreNumbers = tape.ignoreBlanks = tape.byValue = true;
    const Tapes big = scattered(bigLines, 1000);
    status |= run("scattered", big, tape, "--ignore-numbers --ignore-blanks --by-value", cli,
                  std::min(runs, 3));
    status |= run("scattered", big, CompareOptions(), "", cli, std::min(runs, 3));
    viewFigures(big, tape);
    return status;
}
