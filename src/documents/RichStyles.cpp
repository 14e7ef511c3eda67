/*
 * Assigns editor styles to a rich document's formats and measures its runs in UTF-8 bytes,
 * stepping over the styles reserved by the component.
 */
#include "documents/RichStyles.h"

namespace RichStyles {

namespace {
constexpr int kFirstOwnStyle = 32;
constexpr int kOwnStyles = 8;
} // namespace

// Index 30 gives style 31, index 31 jumps to 40, and the last index, 246, gives 255.
int styleOfFormat(int index) {
    return index + 1 < kFirstOwnStyle ? index + 1 : index + 1 + kOwnStyles;
}

int formatOfStyle(int style) {
    if (style >= 1 && style < kFirstOwnStyle)
        return style - 1;
    if (style >= kFirstOwnStyle + kOwnStyles)
        return style - 1 - kOwnStyles;
    return -1;
}

Plan plan(const RtfDocument& document) {
    Plan p;
    p.spans.reserve(static_cast<size_t>(document.runs.size()));
    for (const RtfRun& run : document.runs) {
        // Runs are measured in UTF-16 units, spans in bytes: "é" is 1 unit but 2 bytes.
        const qint64 bytes = document.text.mid(run.start, run.length).toUtf8().size();
        int style = 0;
        if (run.format != RtfFormat()) {
            qsizetype i = p.formats.indexOf(run.format);
            // Once the list is full, i stays -1 for a new format and the run falls back to style
            // 0.
            if (i < 0 && p.formats.size() < kMaxFormats) {
                p.formats.append(run.format);
                i = p.formats.size() - 1;
            }
            style = i < 0 ? 0 : styleOfFormat(static_cast<int>(i));
        }
        p.spans.push_back({bytes, style});
    }
    return p;
}

} // namespace RichStyles
