// The search-list scan over a generated million-line program: the scan alone, the whole
// refresh of the Search page (scan, results model, details, a repaint) and `rg -c -j1` with the
// equivalent regular expression on the same file. See bench/README-scan.md.

#include "BenchSupport.h"
#include "documents/ui/ScintillaEditor.h"
#include "platform/ui/AppServices.h"
#include "searchlist/LineScanner.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/ui/SearchPage.h"
#include "settings/SettingsStore.h"

#include "platform/Prompts.h"
#include "platform/ShellOpen.h"
#include "platform/ui/Printers.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Ties one entry of the chooser to an equivalent regular expression. The entry text does two jobs
// in main(): its leading number selects the search item, and the whole text is looked up in the
// chooser, so it must match the entry there exactly. A change to an item's patterns needs the same
// change in its expression, or the counts part.
struct Case {
    const char* entry;   // chooser entry of the built-in list
    const char* rgRegex; // the same rule as a regular expression over the raw lines
};

// Upper-casing touches a to z only, blanks (not tabs) inside keywords do not count, and the
// first pattern that fits decides; the generated lines never put a failing pattern before a
// fitting one, so these expressions count the same lines.
const Case kCases[] = {
    {"8 Circles", "^[\\x00-\\x20]*([Dd] *[Cc] *[Ii] *[Rr]|[Dd] *[Cc]|[Cc]) *[0-9]"},
    {"35 Variables", "([Dd] *[Vv] *[Rr]|[Dd] *[Vv]|[Vv]) *[0-9]"},
};

// The seed is fixed and the two draws per line stand in separate statements, so a given line count
// yields the same bytes on every run and timings stay comparable.
QByteArray generateProgram(int lines) {
    // Each form takes at most two %d: the first receives n, the second n + 1, so n = 12 turns the
    // DL form into "DL12=X0.0000,Y13.2500". Surplus arguments are ignored by printf, which lets
    // forms with one number or none share the call; a third %d would read an argument that is not
    // passed.
    static const char* const kForms[] = {
        "DCIR%d=X1.2500,Y3.7500,R.5000", "   dcir %d = 1.0,1.0,.25 $ BORE",
        "dc %d = 0.0000,0.0000,1.0000",  "C%d=XL1,YL2,R0.750",
        "DLN%d=P1,P2 $ FACE EDGE",       "DL%d=X0.0000,Y%d.2500",
        "DPT%d=1.5000,2.5000,0.0000",    "DVR%d=12.5000 $ STEP OVER",
        "  dv%d = 2.5000,1.2500",        "X=DV%d*2.0000+0.1250",
        "GOTO%d,FEED 12.0,RAPID",        "CUT,%d,DEPTH 0.1250,FINISH",
        "ATCHG,T%d,TC1,TOOL LENGTH",     "INSRT,FACE MILL PASS %d OF 4",
        "DRL,P%d,DEPTH.5000,PECK.1000",  "MOVE,X%d.0000,Y0.0000",
        "DSET%d=P1,P2,P3,P4,P5",         "PEN 3,DPB%d=X1,Y1,X2,Y2",
        "\tTLAYER %d,SOLID,CONTOUR",     "IPM 20.0,RPM %d00,COOLANT",
        "$ USE(CUTTER%d) LOAD TOOL",     "X=DCIR%d+0.2500,ROUGH",
        "CHKPT,%d,X0.0000,Y0.0000",      "",
        "HOME,Z5.0000,RETRACT",          "D CIR %d = X2.0000,Y1.0000",
        "#%d=4.0000 $ COUNTER",          "dcirx=%d,ARC,CW",
    };
    constexpr int kFormCount = int(sizeof kForms / sizeof kForms[0]);
    std::mt19937 random(20240607);
    QByteArray text;
    // Widened before multiplying, since an int product would overflow above some 71 million lines.
    text.reserve(qsizetype(lines) * 30);
    char line[128];
    for (int i = 0; i < lines; ++i) {
        const int n = int(random() % 500);
        std::snprintf(line, sizeof line, kForms[random() % kFormCount], n, n + 1);
        text += line;
        text += "\r\n";
    }
    return text;
}

/// Median wall time of runs calls, in milliseconds.
double medianMs(int runs, const std::function<void()>& call) {
    // Needs at least one run, as the middle element is read unconditionally. Nine runs give index
    // 4, the true middle; an even number gives the upper of the two middle times.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// The scan as a plain loop would do it: one trimmed, upper-cased string per line.
int naiveCount(const QByteArray& bytes, const SearchItem& item) {
    int hits = 0;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Splitting at the line feed leaves the carriage return on each line, and trimmed() takes
        // it off along with leading blanks and tabs. "  dv7 = 2.5" becomes "DV7=2.5".
        const QString m = QString::fromLatin1(raw).trimmed().toUpper().remove(QLatin1Char(' '));
        for (const QString& p : item.patterns) {
            if (p.isEmpty())
                continue;
            const qsizetype at = item.anywhere ? m.indexOf(p) : (m.startsWith(p) ? 0 : -1);
            if (at < 0)
                continue;
            // A fitting pattern ends the search even when no digit follows it: with the pattern
            // DCIR, "DCIRX=12" has X at index 4, adds nothing, and later patterns are not tried.
            // The size check comes first so that a pattern ending the line is not read past.
            const qsizetype next = at + p.size();
            hits += !item.withNumber || (next < m.size() && m.at(next).isDigit());
            break;
        }
    }
    return hits;
}

// Without a match rg -c prints nothing, which toInt() turns into 0. A missing rg or a timeout
// gives -1, which no real count equals, so main() reports a mismatch. The measured time includes
// starting the process.
int rgCount(const QString& regex, const QString& file) {
    QProcess rg;
    rg.start(QStringLiteral("rg"), {QStringLiteral("-c"), QStringLiteral("-j1"), regex, file});
    if (!rg.waitForFinished(60000))
        return -1;
    return rg.readAllStandardOutput().trimmed().toInt();
}

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed; a value already
    // set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int lines = 1000000;
    int runs = 9;
    lines = bench::option(args, "--lines", QString::number(lines)).toInt();
    runs = std::max(1, bench::option(args, "--runs", QString::number(runs)).toInt());
    const QString writeTo = bench::option(args, "--write");

    const QByteArray program = generateProgram(lines);
    QTemporaryDir dir;
    const QString file = writeTo.isEmpty() ? dir.filePath(QStringLiteral("BENCH.SRC")) : writeTo;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(program) != program.size()) {
        std::fprintf(stderr, "bench_scan: cannot write %s\n", qPrintable(file));
        return 2;
    }
    // Flushes the buffered bytes, so that rg, a separate process, sees the whole file.
    out.close();
    if (!writeTo.isEmpty()) {
        std::printf("%s: %d lines, %.1f MB\n", qPrintable(file), lines, program.size() / 1e6);
        return 0;
    }

    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.filePath(QStringLiteral("settings.reg")));
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers{QStringLiteral("/dev/null")};
    AppServices services{settings, prompts, shell, printers};
    SearchPage page(services);
    const SearchItemList& items = page.items();
    page.SetCombo();
    page.resize(300, 700);
    page.show();
    ScintillaEditor editor;
    editor.loadBytes(program, ScintillaEditor::LineEnd::CrLf);
    page.setActiveDocument(&editor, file);

    std::printf("%d lines, %.1f MB, CRLF; median of %d runs\n", lines, program.size() / 1e6, runs);
    std::printf("%-10s %8s %10s %10s %10s %10s %8s\n", "item", "hits", "scan ms", "refresh ms",
                "naive ms", "rg ms", "ratio");
    bool same = true;
    for (const Case& c : kCases) {
        const QString entry = QString::fromLatin1(c.entry);
        // "8 Circles" gives "8" and thus item 8.
        const SearchItem item = items.item(entry.section(QLatin1Char(' '), 0, 0).toInt());
        int hits = 0;
        const double scan = medianMs(
            runs, [&] { hits = scanLines(editor.bytes(), editor.isUtf8(), item).count(); });
        page.chooser()->setCurrentIndex(page.chooser()->findText(entry));
        // Events are processed inside the timed call so that the queued repaint counts as part of
        // the refresh.
        const double refresh = medianMs(runs, [&] {
            page.ComboBox1Change();
            app.processEvents();
        });
        const int shown = page.results().rowCount();
        int naive = 0;
        // The slow loop gets a third of the runs, 3 of 9, but never fewer than one.
        const double naiveMs =
            medianMs(std::max(1, runs / 3), [&] { naive = naiveCount(program, item); });
        int rg = 0;
        const double rgMs =
            medianMs(runs, [&] { rg = rgCount(QString::fromLatin1(c.rgRegex), file); });
        std::printf("%-10s %8d %10.1f %10.1f %10.1f %10.1f %8.2f\n", qPrintable(item.name), hits,
                    scan, refresh, naiveMs, rgMs, refresh / rgMs);
        // All four counts must agree, so a fast but wrong scan cannot pass as a good result; one
        // mismatch makes the exit status 1.
        if (hits != rg || hits != shown || hits != naive) {
            std::printf("  MISMATCH: scan %d, results list %d, naive %d, rg %d\n", hits, shown,
                        naive, rg);
            same = false;
        }
    }
    std::printf("ratio = whole refresh / rg -c -j1; hit counts %s\n",
                same ? "agree with rg" : "DIFFER from rg");
    return same ? 0 : 1;
}
