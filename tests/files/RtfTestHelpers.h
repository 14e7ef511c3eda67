/*
 * Lets tests write down the RTF document they expect, check that its runs are in order and look up
 * the format at a position. A document is its text plus runs that each give a start, a length and
 * a format. The toString() at the end prints a format when a QCOMPARE fails.
 */
#pragma once

#include "files/RtfDocument.h"

#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

namespace rtftest {

inline RtfFormat format(std::initializer_list<const char*> flags, std::optional<quint32> color = {},
                        int halfPoints = 0, const QString& fontName = {}) {
    RtfFormat f;
    for (const char* flag : flags) {
        const QByteArray name(flag);
        f.bold |= name == "b";
        f.italic |= name == "i";
        f.underline |= name == "u";
        f.strikeOut |= name == "s";
    }
    f.color = color;
    f.halfPoints = halfPoints;
    f.fontName = fontName;
    return f;
}

/// A document from its pieces, merged the way the reader reports them.
inline RtfDocument document(const QList<std::pair<QString, RtfFormat>>& pieces) {
    RtfDocument doc;
    for (const auto& [text, f] : pieces) {
        // Pieces "ab" and "c" in one format give a single run of length 3; an empty piece between
        // them leaves no trace and does not part them.
        if (text.isEmpty())
            continue;
        if (!doc.runs.isEmpty() && doc.runs.back().format == f)
            doc.runs.back().length += text.size();
        else
            doc.runs.append(RtfRun{doc.text.size(), text.size(), f});
        // Added last, because the size before the piece is the start of its run.
        doc.text += text;
    }
    return doc;
}

/// The runs cover the text without gaps, none is empty, and neighbours differ.
inline bool wellFormed(const RtfDocument& doc) {
    qsizetype pos = 0;
    for (qsizetype i = 0; i < doc.runs.size(); ++i) {
        const RtfRun& run = doc.runs[i];
        if (run.start != pos || run.length <= 0)
            return false;
        if (i > 0 && doc.runs[i - 1].format == run.format)
            return false;
        pos += run.length;
    }
    // Catches text behind the last run. An empty document has no runs and passes.
    return pos == doc.text.size();
}

inline RtfFormat formatAt(const RtfDocument& doc, qsizetype pos) {
    for (const RtfRun& run : doc.runs) {
        if (pos >= run.start && pos < run.start + run.length)
            return run.format;
    }
    return format({}, 0xDEADBEEF); // marks "no run here"
}

} // namespace rtftest

namespace QTest {
template <> inline char* toString(const RtfFormat& f) {
    QStringList parts;
    if (f.bold)
        parts << QStringLiteral("bold");
    if (f.italic)
        parts << QStringLiteral("italic");
    if (f.underline)
        parts << QStringLiteral("underline");
    if (f.strikeOut)
        parts << QStringLiteral("strike");
    if (f.color)
        parts << QStringLiteral("color=%1").arg(*f.color, 6, 16, QLatin1Char('0'));
    if (f.halfPoints)
        parts << QStringLiteral("fs=%1").arg(f.halfPoints);
    if (!f.fontName.isEmpty())
        parts << QStringLiteral("font=") + f.fontName;
    // QCOMPARE frees the string with delete[], so it has to come from qstrdup().
    return qstrdup(qPrintable(QLatin1Char('{') + parts.join(u' ') + QLatin1Char('}')));
}
} // namespace QTest
