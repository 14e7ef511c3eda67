// The settings file read and written at 1x, 10x and 100x its size, in both of the forms the
// store writes, beside a floor that only decodes the bytes and finds the line ends.
#include "settings/SettingsFileText.h"
#include "settings/SettingsStore.h"

#include <cstdio>

#ifndef PELMAR_HAVE_GBENCH
int main() {
    std::fprintf(stderr, "bench_settings needs Google Benchmark (libbenchmark-dev)\n");
    return 1;
}
#else
#include <benchmark/benchmark.h>

namespace {

/// A file of values values, 100 to a key, the keys three levels below the program's key,
/// the texts plain or with a character that makes the file UTF-16.
QByteArray settingsFile(qsizetype values, bool wide) {
    SettingsStore store(QString(), SettingsStore::Mode::ReadOnly);
    const QString extra = wide ? QStringLiteral(" \u52a0\u5de5") : QStringLiteral(" M\u00e4rz");
    for (qsizetype i = 0; i < values; ++i)
        store.WriteText(QStringLiteral("History\\Group%1\\List%2").arg(i / 1000).arg(i / 100),
                        QStringLiteral("Item%1").arg(i % 100),
                        QStringLiteral("C:\\jobs\\part%1.src").arg(i) + extra);
    return store.serialize();
}

void BM_Read(benchmark::State& state, bool wide) {
    const QByteArray bytes = settingsFile(state.range(0), wide);
    for (auto _ : state) {
        SettingsStore store(QString(), SettingsStore::Mode::ReadOnly);
        if (!store.readFrom(bytes))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(&store);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetComplexityN(state.range(0));
    state.counters["file_MB"] = double(bytes.size()) / (1024 * 1024);
}

void BM_Write(benchmark::State& state, bool wide) {
    SettingsStore store(QString(), SettingsStore::Mode::ReadOnly);
    store.readFrom(settingsFile(state.range(0), wide));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = store.serialize();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.SetComplexityN(state.range(0));
}

// The floor: the text decoded and its lines counted, nothing parsed.
void BM_DecodeAndSplitFloor(benchmark::State& state, bool wide) {
    const QByteArray bytes = settingsFile(state.range(0), wide);
    for (auto _ : state) {
        const QString text = SettingsFileText::decode(bytes);
        benchmark::DoNotOptimize(text.count(QLatin1Char('\n')));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetComplexityN(state.range(0));
}

// Keys as deep as the registry allows, one value each: every level is named once per key.
void BM_ReadDeepKeys(benchmark::State& state) {
    QByteArray bytes = "REGEDIT4\r\n\r\n";
    const QByteArray path = "[HKEY_CURRENT_USER" + QByteArray("\\level").repeated(500);
    for (qsizetype i = 0; i < state.range(0); ++i)
        bytes += path + "\\k" + QByteArray::number(i) + "]\r\n\"v\"=\"1\"\r\n\r\n";
    for (auto _ : state) {
        SettingsStore store(QString(), SettingsStore::Mode::ReadOnly);
        store.readFrom(bytes);
        benchmark::DoNotOptimize(store.serialize().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_Read, ansi, false)
    ->Arg(8'000)
    ->Arg(80'000)
    ->Arg(800'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAndSplitFloor, ansi, false)
    ->Arg(8'000)
    ->Arg(80'000)
    ->Arg(800'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, utf16, true)
    ->Arg(8'000)
    ->Arg(80'000)
    ->Arg(800'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAndSplitFloor, utf16, true)
    ->Arg(8'000)
    ->Arg(80'000)
    ->Arg(800'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, ansi, false)
    ->Arg(8'000)
    ->Arg(80'000)
    ->Arg(800'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, utf16, true)
    ->Arg(8'000)
    ->Arg(80'000)
    ->Arg(800'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDeepKeys)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
#endif
