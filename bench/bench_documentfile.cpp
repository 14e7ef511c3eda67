// Loading and saving a 100 MB tape file: the raw read against DocumentFile's load (read plus
// format detection) and the unedited atomic save.
#include "files/DocumentFile.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#ifndef PELMAR_HAVE_GBENCH
// Used when PELMAR_HAVE_GBENCH is not defined, so the target still builds; exit code 1 tells a
// script that nothing was measured.
int main() {
    std::fprintf(stderr, "bench_documentfile needs Google Benchmark (libbenchmark-dev)\n");
    return 1;
}
#else
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype FileSize = 100 * 1024 * 1024;

QByteArray tapeBytes(char lastByte) {
    QByteArray bytes;
    bytes.reserve(FileSize);
    // Stops at the first size of FileSize - 64 or more. A line is at most 42 bytes here (33 fixed,
    // the N and up to 8 digits), so the text with its last byte stays below FileSize and within
    // the reserve.
    for (int n = 10; bytes.size() < FileSize - 64; n += 10)
        bytes += "N" + QByteArray::number(n) + " G01 X123.456 Y-78.9 Z0.5 F1200\r\n";
    // 'x' keeps the text pure ASCII; E9 opens a three-byte UTF-8 sequence that nothing follows, so
    // it makes the whole text invalid as UTF-8.
    bytes += lastByte;
    return bytes;
}

struct Fixture {
    // Must stay ahead of the paths: their initialisers call dir.filePath(), and members are
    // initialised in order of declaration.
    QTemporaryDir dir;
    QString ascii = dir.filePath(QStringLiteral("ascii.tap"));
    QString latin = dir.filePath(QStringLiteral("latin.tap"));
    QString out = dir.filePath(QStringLiteral("out.tap"));
    Fixture() {
        for (const auto& [path, last] : {std::pair{ascii, 'x'}, std::pair{latin, '\xE9'}}) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(tapeBytes(last)) < 0)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    }
};

// Built on the first call and shared from then on, so the two files are written once per process.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RawRead(benchmark::State& state) {
    // Called ahead of the loop so that writing the files is not timed.
    fixture();
    for (auto _ : state) {
        QFile f(fixture().ascii);
        f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void BM_LoadAscii(benchmark::State& state) {
    for (auto _ : state) {
        DocumentFile::Loaded loaded = DocumentFile::load(fixture().ascii);
        benchmark::DoNotOptimize(loaded.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

// The whole file is scanned before the last byte shows it is not UTF-8.
void BM_LoadWindows1252(benchmark::State& state) {
    for (auto _ : state) {
        DocumentFile::Loaded loaded = DocumentFile::load(fixture().latin);
        benchmark::DoNotOptimize(loaded.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void BM_DetectOnly(benchmark::State& state) {
    // Loaded outside the loop, so only detect() is timed, on the same bytes that
    // BM_LoadWindows1252 loads.
    const DocumentFile::Loaded loaded = DocumentFile::load(fixture().latin);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFormat::detect(loaded.bytes));
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void BM_SaveUnedited(benchmark::State& state) {
    const DocumentFile::Loaded loaded = DocumentFile::load(fixture().ascii);
    for (auto _ : state) {
        const QString error = DocumentFile::save(fixture().out, loaded.buffer(), loaded.format);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

// A 1 MB formatted document through the writer and back.
void BM_RtfRoundTrip(benchmark::State& state) {
    RtfDocument doc;
    for (int i = 0; doc.text.size() < 1024 * 1024; ++i) {
        const QString line = QStringLiteral("N%1 G01 X1.5 caf\u00E9\r\n").arg(i);
        RtfRun run{doc.text.size(), line.size(), {}};
        // Bold alternates and the colour cycles through 0, 0x40 and 0x80, so neighbouring runs
        // always differ in format.
        run.format.bold = i % 2;
        run.format.color = quint32(i % 3) * 0x40;
        doc.text += line;
        doc.runs.append(run);
    }
    for (auto _ : state) {
        const RtfDocument back = RtfReader::read(RtfWriter::write(doc));
        benchmark::DoNotOptimize(back.text.data());
    }
    state.SetBytesProcessed(state.iterations() * doc.text.size() * 2);
}

} // namespace

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnedited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
#endif
