// How the parsers grow with their input: the RTF reader, the reference resolver and document
// loading, each on inputs of 1x, 10x and 100x a base size (the settings reader has its own,
// bench_settings). A linear parser takes about 10 and 100 times as long; the time per unit of
// input stays flat.
//
// The resolver is measured on the same number of statements one per line (the floor), all
// packed on one line, and packed on one line that names one file as long as itself: all
// three must grow alike.
#include "associated/ReferenceResolver.h"
#include "files/DocumentFile.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The least of a few runs (the most repeatable figure on a shared machine), in milliseconds.
double bestOf(int runs, const std::function<void()>& fn) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

struct Row {
    const char* what;
    qsizetype units;
    double ms;
};

void report(const char* title, const char* unit, const std::vector<Row>& rows) {
    std::printf("\n%s\n", title);
    std::printf("  %-28s %12s %12s %14s %8s\n", "input", unit, "ms", "ns per unit", "x 1x");
    double base = 0;
    for (const Row& r : rows) {
        const double perUnit = r.ms * 1e6 / double(r.units);
        if (base == 0)
            base = r.ms;
        std::printf("  %-28s %12lld %12.2f %14.1f %8.1f\n", r.what, static_cast<long long>(r.units),
                    r.ms, perUnit, r.ms / base);
    }
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const int kScales[] = {1, 10, 100};
const char* const kScaleNames[] = {"1x", "10x", "100x"};

void rtfReader() {
    std::vector<Row> rows;
    for (int s = 0; s < 3; ++s) {
        // 1,000 lines of a coloured, partly bold program, written by our writer.
        RtfDocument doc;
        const int lines = 1000 * kScales[s];
        const quint32 colours[] = {0x000000, 0x0000FF, 0x008000, 0xFF0000};
        for (int i = 0; i < lines; ++i) {
            const QString line =
                QStringLiteral("N%1 G01 X12.345 Y-3.2 (Maß %2)\r\n").arg(i).arg(i % 7);
            RtfRun run{doc.text.size(), line.size(), {}};
            run.format.color = colours[i % 4];
            run.format.bold = i % 3 == 0;
            run.format.fontName = QStringLiteral("Courier New");
            doc.text += line;
            doc.runs.append(run);
        }
        const QByteArray rtf = RtfWriter::write(doc);
        const double ms = bestOf(3, [&] { RtfReader::read(rtf); });
        rows.push_back({kScaleNames[s], rtf.size(), ms});
    }
    report("RTF reader: 1,000, 10,000, 100,000 formatted lines", "bytes", rows);
}

void resolver() {
    // The existence test hashes the path, a cost that grows with its length as a file-system
    // lookup's does.
    auto exists = [](const QString& p) { return qHash(p) == 0; };
    enum class Layout { PerLine, Packed, PackedLongName };
    const struct {
        Layout layout;
        const char* title;
    } layouts[] = {
        {Layout::PerLine, "resolver: 400, 4,000, 40,000 USE( one per line (the floor)"},
        {Layout::Packed, "resolver: 400, 4,000, 40,000 USE( all on one line"},
        {Layout::PackedLongName,
         "resolver: 400, 4,000, 40,000 USE( on one line, naming one file as long as the line"},
    };
    for (const auto& l : layouts) {
        std::vector<Row> rows;
        for (int s = 0; s < 3; ++s) {
            const int statements = 400 * kScales[s];
            QString text;
            if (l.layout == Layout::PackedLongName) {
                // The name runs from the first "(" to the one ")" at the end of the line.
                text = QStringLiteral("USE(");
                for (int i = 1; i < statements; ++i)
                    text += QStringLiteral(" USE(X");
                text += QStringLiteral(")\r\n");
            } else {
                for (int i = 0; i < statements; ++i) {
                    text += QStringLiteral("USE(TOOLS%1)").arg(i % 10);
                    text +=
                        l.layout == Layout::Packed ? QStringLiteral(" ") : QStringLiteral("\r\n");
                }
            }
            const QString path = QStringLiteral("C:\\JOBS\\PART1.src");
            const double ms = bestOf(3, [&] { ReferenceResolver::resolve(path, text, exists); });
            rows.push_back({kScaleNames[s], statements, ms});
        }
        report(l.title, "statements", rows);
    }
}

void documentLoading(const QTemporaryDir& dir) {
    std::vector<Row> rows;
    for (int s = 0; s < 3; ++s) {
        // 1 MB of a UTF-8 program (so the whole file is validated), 10 MB, 100 MB.
        const qsizetype size = qsizetype(1024 * 1024) * kScales[s];
        QByteArray bytes;
        bytes.reserve(size + 64);
        for (int n = 10; bytes.size() < size; n += 10)
            bytes += "N" + QByteArray::number(n) + " G01 X123.456 (Maß) F1200\r\n";
        const QString path = dir.filePath(QStringLiteral("program.src"));
        writeFile(path, bytes);
        const double ms = bestOf(3, [&] { DocumentFile::load(path); });
        rows.push_back({kScaleNames[s], bytes.size(), ms});
    }
    report("document loading (read and detect): 1 MB, 10 MB, 100 MB UTF-8", "bytes", rows);
}

} // namespace

int main() {
    QTemporaryDir dir;
    rtfReader();
    resolver();
    documentLoading(dir);
    return 0;
}
