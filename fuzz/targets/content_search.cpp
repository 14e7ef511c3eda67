// The finder's content search against a plain reference over the same bytes: Qt's search in
// copies with A to Z folded to a to z unless case counts. Each scan is checked on a window and on a
// file read in windows, with the text placed anywhere (across window borders too) and with
// a listed size that is smaller or larger than the file.

#include "FuzzSupport.h"

#include "findfiles/ContentSearch.h"

#include <algorithm>
#include <vector>

namespace {

char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool reference(QByteArrayView hay, QByteArrayView needle, bool caseSensitive) {
    if (needle.isEmpty() || needle.size() >= ContentSearch::WindowSize)
        return false;
    if (caseSensitive)
        return hay.indexOf(needle) >= 0;
    QByteArray h = hay.toByteArray();
    QByteArray n = needle.toByteArray();
    std::transform(h.begin(), h.end(), h.begin(), fold);
    std::transform(n.begin(), n.end(), n.begin(), fold);
    return h.indexOf(n) >= 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    const bool caseSensitive = flags & 1;
    const int sizeShift = int((flags >> 1) & 7) - 3; // listed size from 3 less to 4 more
    const qsizetype pad =
        (qsizetype(in.byte()) << 8 | in.byte()) % (2 * ContentSearch::WindowSize + 64);
    const char filler = char(in.byte());
    const QByteArray needle = in.field().toByteArray();
    QByteArray hay(pad, filler);
    hay += in.rest();

    // The window scan, with the padding it may read beyond the bytes.
    std::vector<char> window(size_t(hay.size() + ContentSearch::Padding), '\0');
    std::copy(hay.begin(), hay.end(), window.begin());
    const bool expected = reference(hay, needle, caseSensitive);

    const QString path = fuzz::scratchDir() + QStringLiteral("/content");
    FUZZ_CHECK(fuzz::writeWhole(path, hay), "the scratch file is written");
    const qint64 listed = std::max<qint64>(0, hay.size() + sizeShift);
    const bool expectedInFile = reference(
        QByteArrayView(hay).first(std::min<qint64>(listed, hay.size())), needle, caseSensitive);

    for (ContentSearch::Scan scan :
         {ContentSearch::Scan::Widest, ContentSearch::Scan::Narrow, ContentSearch::Scan::Bytes}) {
        ContentSearch search(needle, caseSensitive, scan);
        if (ContentSearch::fits(needle.size()))
            FUZZ_CHECK(search.windowContains(window.data(), hay.size()) == expected,
                       "a window holds the text where the reference finds it");
        FUZZ_CHECK(search.fileContains(path, listed) == expectedInFile,
                   "a file holds the text where the reference finds it");
    }
    return 0;
}
