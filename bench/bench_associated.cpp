// Resolving the associated files of a large program: 200,000 lines with 5,000 USE and 5,000
// GEMFIL statements over a folder of 10,000 files, the existence tests included.
#include "associated/ReferenceResolver.h"
#include "associated/ui/AssociatedPage.h"
#include "documents/EditorOps.h"
#include "platform/HostPaths.h"
#include "platform/Prompts.h"
#include "platform/ShellOpen.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/Printers.h"
#include "settings/SettingsStore.h"
#include "support/MemoryEditor.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#ifdef PELMAR_HAVE_GBENCH
#include <benchmark/benchmark.h>
#endif

namespace {

// One line in 20 is reserved for each kind of statement, which gives 10,000 places for each; the
// cap of 5,000 is reached halfway, so the second half of the text is plain moves.
constexpr int kLines = 200000;
constexpr int kStatements = 5000; // of each kind
constexpr int kFiles = 10000;

// Holds the folder on disk and the program text that refers to it; the two must agree on the
// numbering. dir is declared first, so the temporary folder outlives the settings store inside it.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    QString text;
    QString path = QStringLiteral("C:\\BENCH\\PART1.src");

    Fixture() {
        const QString folder = dir.filePath(QStringLiteral("bench"));
        QDir().mkpath(folder);
        int made = 0;
        // Creates an empty file, since only existence is tested. made counts the files that could
        // be opened.
        auto touch = [&](const QString& name) {
            QFile f(folder + u'/' + name);
            if (f.open(QIODevice::WriteOnly))
                ++made;
        };
        // Use files stored with an upper-case extension, so that each one needs the
        // lookup without regard to case; every tenth of each kind is missing.
        for (int i = 0; i < kStatements; ++i) {
            // Numbers 0, 10, 20 and so on get no file although the text names them, which leaves
            // 4,500 files of each kind.
            if (i % 10 == 0)
                continue;
            touch(QStringLiteral("u%1.USE").arg(i, 5, 10, QLatin1Char('0')));
            touch(QStringLiteral("M%1.ddd").arg(i, 5, 10, QLatin1Char('0')));
        }
        // Pads the folder with files no statement names: 9,000 exist by now, so this adds 1,000.
        // PART1.src comes on top of kFiles.
        for (int i = 0; made < kFiles; ++i)
            touch(QStringLiteral("other%1.txt").arg(i, 5, 10, QLatin1Char('0')));
        touch(QStringLiteral("PART1.src"));

        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("s.reg")));
        // Ties drive C to the temporary folder, so that C:\BENCH in the text means the bench
        // folder made above. The case differs here as well.
        settings->WriteText(QStringLiteral("Drives"), QStringLiteral("C"), dir.path());

        text.reserve(kLines * 32);
        int use = 0;
        int model = 0;
        for (int line = 0; line < kLines; ++line) {
            if (line % 20 == 5 && use < kStatements)
                text += QStringLiteral("USE(U%1)\r\n").arg(use++, 5, 10, QLatin1Char('0'));
            else if (line % 20 == 15 && model < kStatements)
                text += QStringLiteral("GEMFIL(DIRPTH(C:\\BENCH\\),FILE(M%1))\r\n")
                            .arg(model++, 5, 10, QLatin1Char('0'));
            else
                text += QStringLiteral("N%1 G01 X12.345 Y-3.210 Z0.5 F200\r\n").arg(line);
        }
    }

    // Makes a new HostPaths and Lookup on each call, so nothing those objects hold carries over
    // from one iteration to the next.
    AssociatedTree resolve() const {
        const HostPaths paths(settings.get());
        HostPaths::Lookup lookup(paths);
        return ReferenceResolver::resolve(
            path, text, [&lookup](const QString& file) { return lookup.fileExists(file); });
    }
    // Answers every existence test with no and leaves the disk alone, so comparing it with
    // resolve() shows what the file lookups cost.
    AssociatedTree parseOnly() const {
        return ReferenceResolver::resolve(path, text, [](const QString&) { return false; });
    }
};

// Built on the first call and shared afterwards. Both main functions call it before they measure,
// to keep the set-up out of the figures.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The members are initialised in the order they are declared: services needs the three objects
// above it, and page needs services. The same page serves every rebuild, so later calls work on
// one already filled.
struct PageRig {
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers{QStringLiteral("/dev/null")};
    AppServices services{*fixture().settings, prompts, shell, printers};
    AssociatedPage page{services};
    MemoryEditor editor{fixture().text.toUtf8(), true};
    void rebuild() { page.AssoFiles(fixture().path, &editor); }
};

// Counts the nodes at all depths: two nodes, one of them with three children, give (1 + 3) + 1 =
// 5. An empty tree gives 0, which ends the recursion.
size_t countEntries(const AssociatedTree& tree) {
    size_t n = 0;
    for (const AssociatedNode& node : tree)
        n += 1 + countEntries(node.children);
    return n;
}

} // namespace

#ifdef PELMAR_HAVE_GBENCH

static void BM_ResolveWithExistence(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().resolve());
    // Resolves once more outside the timed loop, just to report the size of the result.
    state.counters["entries"] = double(countEntries(fixture().resolve()));
}
BENCHMARK(BM_ResolveWithExistence)->Unit(benchmark::kMillisecond);

static void BM_ResolveParseOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().parseOnly());
}
BENCHMARK(BM_ResolveParseOnly)->Unit(benchmark::kMillisecond);

static void BM_PageRebuild(benchmark::State& state) {
    PageRig rig;
    for (auto _ : state)
        rig.rebuild();
}
BENCHMARK(BM_PageRebuild)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#else

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture();
    // Times ten calls of fn one by one. With ten sorted values, ms[5] is the sixth smallest, the
    // upper of the two middle ones.
    auto report = [](const char* name, auto&& fn) {
        std::vector<double> ms;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer t;
            t.start();
            fn();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-28s min %8.2f ms  median %8.2f ms\n", name, ms.front(), ms[ms.size() / 2]);
    };
    report("resolve with existence", [] { fixture().resolve(); });
    report("resolve, parse only", [] { fixture().parseOnly(); });
    PageRig rig;
    report("page rebuild", [&] { rig.rebuild(); });
    return 0;
}

#endif
