// The RTF reader on any bytes: what it reads has the documented shape (every line break
// "\r\n", font names without control characters), and writing it and reading that again
// gives the same text and formatting.

#include "RtfChecks.h"

#include "files/RtfReader.h"
#include "files/RtfWriter.h"

namespace {

// A line break that is not "\r\n".
bool hasLoneBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return true;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return true;
    }
    return false;
}

bool hasControlInFontName(const RtfDocument& doc) {
    for (const RtfRun& run : doc.runs)
        for (QChar c : run.format.fontName)
            if (c.unicode() < 32)
                return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RtfDocument doc =
        RtfReader::read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    fuzz::checkRtfShape(doc);
    FUZZ_CHECK(!hasLoneBreak(doc.text), "line breaks are read as \\r\\n");
    FUZZ_CHECK(!hasControlInFontName(doc), "font names hold no control characters");

    const QByteArray rtf = RtfWriter::write(doc);
    const RtfDocument again = RtfReader::read(rtf);
    if (!(again == doc)) {
        fuzz::printRtf("read", doc);
        std::fprintf(stderr, "written as: %s\n", rtf.constData());
        fuzz::printRtf("read again", again);
    }
    FUZZ_CHECK(again.text == doc.text, "the text survives writing and reading");
    FUZZ_CHECK(again.runs == doc.runs, "the formatting survives writing and reading");
    return 0;
}
