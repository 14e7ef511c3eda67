#pragma once

#include "files/RtfDocument.h"

#include <QList>

#include <vector>

/// Which editor style shows which rich-text format. The formats take the styles the editing
/// component leaves free: 1 to 31 and 40 to 255 (0 is the default, 32 to 39 are its own: line
/// numbers, braces, control characters and the like).
namespace RichStyles {

/// The most formats a document shows; runs of further formats take the default style.
constexpr int kMaxFormats = 247;

/// The style of format index (counted from 0).
int styleOfFormat(int index);
/// The format index a style shows, -1 for the default style and the component's own.
int formatOfStyle(int style);

/// How a rich document is styled: its distinct formats in their first order, and for each run
/// the bytes of UTF-8 it takes and its style.
struct Plan {
    QList<RtfFormat> formats;
    struct Span {
        qint64 bytes = 0;
        int style = 0;
    };
    std::vector<Span> spans;
};
Plan plan(const RtfDocument& document);

} // namespace RichStyles
