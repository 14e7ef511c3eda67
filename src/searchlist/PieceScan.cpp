#include "searchlist/PieceScan.h"

#include "files/TextFormat.h"
#include "searchlist/LineMatcher.h"
#include "searchlist/LineScanner.h"
#include "searchlist/SearchItem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

/// The file scanned as one encoding would have it.
struct Lane {
    Lane(const SearchItem& item, bool utf8) : matcher(item, utf8), result(utf8) {}
    LineMatcher matcher;
    ScanResult result;
    int line = 0; ///< the last line scanned
};

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

/// Room in result for the hits that rest more bytes hold if they are like the scanned ones.
void reserveLike(ScanResult& result, qsizetype scanned, qint64 rest) {
    const double scale = 1.25 * double(rest) / double(scanned);
    result.reserve(qsizetype(double(result.count()) * scale) + 16,
                   qsizetype(double(result.buffer().size()) * scale) + 1024);
}

} // namespace

bool scanInPieces(const PieceReader& read, const SearchItem& item, ScanResult& result,
                  qint64 sizeHint, qsizetype pieceSize) {
    // The encoding is known only at the end of the file, so the lines are scanned as UTF-8
    // (lane u, the byte order mark skipped) and, where that can make a difference, as
    // Windows-1252 (lane w, the mark kept as three characters). Patterns of ASCII only are the
    // same bytes in both, and the lines the same past the first: then lane w scans only the
    // first piece's lines, and only after a mark. The hits stay the file's own bytes either
    // way, decoded once the encoding is known.
    const bool asciiPatterns = std::all_of(item.patterns.begin(), item.patterns.end(), isAscii);
    Lane u(item, true);
    Lane w(item, false);
    bool utf8 = true;
    bool bom = false;

    std::vector<char> buffer(std::size_t(std::max<qsizetype>(pieceSize, 4)));
    qsizetype filled = 0; // bytes in the buffer, the first of them left from the last piece
    bool atEnd = false;
    bool first = true;
    bool reserved = false;
    qint64 total = 0; // bytes read
    while (!atEnd) {
        if (filled == qsizetype(buffer.size())) // a line longer than the buffer
            buffer.resize(buffer.size() * 2);
        const qint64 want = qint64(buffer.size()) - filled;
        const qint64 got = read(buffer.data() + filled, want);
        if (got < 0)
            return false;
        filled += qsizetype(got);
        total += got;
        atEnd = got < want;
        const QByteArrayView piece(buffer.data(), filled);
        if (first) {
            bom = piece.startsWith(TextFormat::Utf8Bom);
            first = false;
        }

        const qsizetype skip = (bom && u.line == 0) ? TextFormat::Utf8Bom.size() : 0;
        const qsizetype scanned =
            scanLinesOfPiece(piece.sliced(skip), atEnd, u.matcher, u.line, u.result);
        // Lines end at the same bytes in both lanes, so they scan the same lines.
        const qsizetype used = atEnd ? filled : (scanned > 0 ? skip + scanned : 0);
        if (!asciiPatterns || (bom && w.line == 0))
            scanLinesOfPiece(piece, atEnd, w.matcher, w.line, w.result);
        // Each part checked ends after a line end or at the end of the file, and a UTF-8
        // sequence holds no ASCII byte, so the parts are valid exactly when the whole is.
        if (utf8)
            utf8 = TextFormat::isValidUtf8(piece.first(used));

        // The first piece tells about how many hits the rest holds: room for a quarter more is
        // taken at once (only what is filled costs pages), saving the copies of growing.
        if (!reserved && used > 0) {
            reserved = true;
            if (sizeHint > total)
                reserveLike(u.result, used, sizeHint - total);
            if (sizeHint > total && !asciiPatterns)
                reserveLike(w.result, used, sizeHint - total);
        }

        // The line not yet ended moves to the front, for the next piece to complete.
        if (used > 0) {
            std::memmove(buffer.data(), buffer.data() + used, std::size_t(filled - used));
            filled -= used;
        }
    }

    if (utf8) {
        result = std::move(u.result);
    } else if (!asciiPatterns) {
        result = std::move(w.result);
    } else if (!bom) {
        result = std::move(u.result);
        result.setUtf8(false);
    } else {
        result = std::move(w.result);
        result.appendHits(u.result, w.line);
    }
    return true;
}
