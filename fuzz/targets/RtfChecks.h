#pragma once

#include "FuzzSupport.h"

#include "files/RtfDocument.h"

#include <cstdio>

namespace fuzz {

/// Prints a document (text and runs) for the report of a broken property.
inline void printRtf(const char* label, const RtfDocument& doc) {
    std::fprintf(stderr, "%s: text \"%s\"\n", label,
                 doc.text.toUtf8().toPercentEncoding(" ").constData());
    for (const RtfRun& r : doc.runs)
        std::fprintf(stderr, "  run %lld+%lld b%d i%d u%d s%d color %s size %d font \"%s\"\n",
                     static_cast<long long>(r.start), static_cast<long long>(r.length),
                     r.format.bold, r.format.italic, r.format.underline, r.format.strikeOut,
                     r.format.color ? qPrintable(QString::number(*r.format.color, 16)) : "-",
                     r.format.halfPoints, qPrintable(r.format.fontName));
}

/// The shape every read document has: runs one after another without gaps over the whole
/// text, none empty, no two neighbours alike.
inline void checkRtfShape(const RtfDocument& doc) {
    qsizetype at = 0;
    for (qsizetype i = 0; i < doc.runs.size(); ++i) {
        const RtfRun& run = doc.runs[i];
        FUZZ_CHECK(run.start == at, "runs follow one another without gaps");
        FUZZ_CHECK(run.length > 0, "no run is empty");
        if (i > 0)
            FUZZ_CHECK(!(doc.runs[i - 1].format == run.format), "neighbouring runs differ");
        at += run.length;
    }
    FUZZ_CHECK(at == doc.text.size(), "the runs cover the whole text");
}

} // namespace fuzz
