// The RTF writer on any text and formatting: reading what it writes gives the same document.
// The text is any text with its line breaks as "\r\n" (the form the reader gives them in);
// the formats are any the editor can hold.

#include "RtfChecks.h"

#include "files/RtfReader.h"
#include "files/RtfWriter.h"

namespace {

const char* const kFonts[] = {"", "Courier New", "Arial", "Times New Roman", "Consolas"};

RtfFormat formatFrom(fuzz::Input& in) {
    RtfFormat f;
    const uint8_t bits = in.byte();
    f.bold = bits & 1;
    f.italic = bits & 2;
    f.underline = bits & 4;
    f.strikeOut = bits & 8;
    if (bits & 16)
        f.color = quint32(in.byte()) << 16 | quint32(in.byte()) << 8 | in.byte();
    if (bits & 32)
        f.halfPoints = 1 + (in.byte() << 8 | in.byte()) % 1638;
    if (bits & 64) {
        // A font table entry ends at ";", and no font name holds a control character.
        f.fontName = in.text().removeIf([](QChar c) { return c == u';' || c.unicode() < 0x20; });
        f.fontName = f.fontName.simplified();
    } else {
        f.fontName = QString::fromLatin1(kFonts[(bits >> 7) + (in.byte() % 4)]);
    }
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    QString text = in.text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    RtfDocument doc;
    doc.text = text;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = in.empty() ? text.size() - at : 1 + in.byte();
        length = std::min(length, text.size() - at);
        // A run never ends inside a line break or a surrogate pair.
        while (at + length < text.size() &&
               (text[at + length] == QLatin1Char('\n') || text[at + length].isLowSurrogate()))
            ++length;
        const RtfFormat format = formatFrom(in);
        if (!doc.runs.isEmpty() && doc.runs.last().format == format)
            doc.runs.last().length += length;
        else
            doc.runs.append(RtfRun{at, length, format});
        at += length;
    }
    fuzz::checkRtfShape(doc);

    const QByteArray rtf = RtfWriter::write(doc);
    const RtfDocument back = RtfReader::read(rtf);
    if (!(back == doc)) {
        fuzz::printRtf("written", doc);
        std::fprintf(stderr, "as RTF: %s\n", rtf.constData());
        fuzz::printRtf("read back", back);
    }
    FUZZ_CHECK(back.text == doc.text, "the text reads back as written");
    FUZZ_CHECK(back.runs == doc.runs, "the formatting reads back as written");
    return 0;
}
