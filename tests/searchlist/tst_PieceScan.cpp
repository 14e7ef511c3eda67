/*
 * Holds the scan in pieces to the result of one pass over the whole file. For each row the
 * whole-file scan must first give the expected nodes, then scanInPieces must give the same nodes
 * and encoding for every piece size from 4 to 24 bytes, and the same nodes again with its default
 * arguments. The bytes reach it through a PieceReader that hands out the next part on each call. A
 * last test lets the reader fail midway and checks that the caller's result is unchanged.
 */
#include "files/TextFormat.h"
#include "searchlist/LineScanner.h"
#include "searchlist/PieceScan.h"
#include "searchlist/SearchItem.h"

#include <QtTest>

#include <cstring>

namespace {

SearchItem itemOf(const QString& nameOrText) {
    for (const SearchItem& item : builtInSearchItems())
        if (item.name == nameOrText)
            return item;
    // Text that is no built-in name is parsed as a full item, so a row can bring its own patterns.
    return ParseItemText(nameOrText);
}

QStringList nodes(const ScanResult& r) {
    QStringList texts;
    for (int i = 0; i < r.count(); ++i)
        texts << r.nodeText(i);
    return texts;
}

/// The scan of the file held whole: its encoding decided first, then one pass.
ScanResult wholeFileScan(QByteArrayView bytes, const SearchItem& item) {
    const bool utf8 = TextFormat::isValidUtf8(bytes);
    if (utf8 && bytes.startsWith(TextFormat::Utf8Bom))
        bytes = bytes.sliced(TextFormat::Utf8Bom.size());
    return scanLines(bytes, utf8, item);
}

/// A reader over bytes, as a file gives them: whole requests until the end.
PieceReader readerOf(const QByteArray& bytes) {
    // The lambda holds its own copy of the bytes and its own offset, so each reader starts at the
    // first byte and does not depend on the caller's array. Ten bytes asked for in fours come as
    // 4, 4, 2 and then 0, which marks the end.
    return [bytes, at = qsizetype(0)](char* into, qint64 n) mutable -> qint64 {
        const qsizetype count = qMin(qsizetype(n), bytes.size() - at);
        std::memcpy(into, bytes.constData() + at, std::size_t(count));
        at += count;
        return count;
    };
}

} // namespace

class tst_PieceScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsWholeFile_data();
    void sameAsWholeFile();
    void readErrorLeavesTheResult();
};

void tst_PieceScan::sameAsWholeFile_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected"); // what both scans give

    QTest::newRow("lines across borders, CR LF split")
        << "Circles" << QByteArray("x\r\ndcir 5 = 0,0, .5\r\natchg,t1\r\nc7=1\r\n")
        << QStringList{"2       : DCIR 5 = 0,0, .5", "4       : C7=1"};
    QTest::newRow("lone CRs and LFs, no final line end")
        << "Circles" << QByteArray("dc1\r\rc2\rx\ndc3\n\r\nc4")
        << QStringList{"1       : DC1", "3       : C2", "5       : DC3", "7       : C4"};
    // The second line has 48 bytes, twice the largest piece size tried, so it has to be joined
    // from several reads.
    QTest::newRow("line longer than the buffer")
        << "Circles" << QByteArray("x\r\n  dc1 = " + QByteArray(40, 'y') + "\r\nc2")
        << QStringList{"2       : DC1 = " + QString(40, u'Y'), "3       : C2"};
    QTest::newRow("UTF-8 sequences across borders")
        << "Circles" << QByteArray("dc1 \xC3\xA9t\xC3\xA9\n\xE2\x82\xAC\nc2 \xE2\x82\xAC\n")
        << QStringList{QStringLiteral("1       : DC1 \u00e9T\u00e9"),
                       QStringLiteral("3       : C2 \u20ac")};
    QTest::newRow("non-ASCII byte late turns the file Windows-1252")
        << "Circles" << QByteArray("dc1 \xC3\xA9\r\nx\r\nx\r\nc2 \xE9\r\n")
        << QStringList{QStringLiteral("1       : DC1 \u00c3\u00a9"),
                       QStringLiteral("4       : C2 \u00e9")};
    QTest::newRow("BOM of a UTF-8 file skipped")
        << "Circles"
        << QByteArray("\xEF\xBB\xBF"
                      "dc1\r\nc2 \xC3\xA9")
        << QStringList{"1       : DC1", QStringLiteral("2       : C2 \u00e9")};
    QTest::newRow("BOM of a Windows-1252 file kept, line start")
        << "Circles"
        << QByteArray("\xEF\xBB\xBF"
                      "dc1\r\ndc2\r\nc3 \xE9")
        << QStringList{"2       : DC2", QStringLiteral("3       : C3 \u00e9")};
    QTest::newRow("BOM of a Windows-1252 file kept, anywhere")
        << "Variables"
        << QByteArray("\xEF\xBB\xBF"
                      "v1\r\nx=dv2\r\nv3 \xE9")
        << QStringList{QStringLiteral("1       : \u00ef\u00bb\u00bfV1"), "2       : X=DV2",
                       QStringLiteral("3       : V3 \u00e9")};
    QTest::newRow("BOM alone") << "Variables" << QByteArray("\xEF\xBB\xBF") << QStringList{};
    QTest::newRow("empty file") << "Circles" << QByteArray() << QStringList{};
    // A pattern beyond ASCII is other bytes in each encoding.
    QTest::newRow("non-ASCII pattern, UTF-8 file")
        << QStringLiteral("Umlaut = \u00c4X ~  ~  ~ true ~ true")
        << QByteArray("q \xC3\x84X1\r\nx\r\n")
        << QStringList{QStringLiteral("1       : Q \u00c4X1")};
    QTest::newRow("non-ASCII pattern, Windows-1252 file")
        << QStringLiteral("Umlaut = \u00c4X ~  ~  ~ true ~ true")
        << QByteArray("q \xC3\x84X1\r\n\xC4X2\r\n")
        << QStringList{QStringLiteral("2       : \u00c4X2")};
    QTest::newRow("pattern Windows-1252 cannot hold, UTF-8 file")
        << QStringLiteral("Omega = \u03a9 ~ V ~  ~ true ~ true")
        << QByteArray("\xCE\xA9"
                      "1\r\nv2\r\n")
        << QStringList{QStringLiteral("1       : \u03a91"), "2       : V2"};
    QTest::newRow("pattern Windows-1252 cannot hold, Windows-1252 file")
        << QStringLiteral("Omega = \u03a9 ~ V ~  ~ true ~ true")
        << QByteArray("\xCE\xA9"
                      "1\r\nv2\r\n\xFF")
        << QStringList{"2       : V2"};
}

// Piece sizes from 4 bytes up put a border at every position of the short inputs.
void tst_PieceScan::sameAsWholeFile() {
    QFETCH(QString, item);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    const SearchItem searchItem = itemOf(item);
    const ScanResult whole = wholeFileScan(bytes, searchItem);
    // Checking the whole-file scan against fixed nodes keeps the two scans from agreeing on a
    // wrong result.
    QCOMPARE(nodes(whole), expected);
    for (qsizetype pieceSize = 4; pieceSize <= 24; ++pieceSize) {
        ScanResult pieces;
        QVERIFY(scanInPieces(readerOf(bytes), searchItem, pieces, bytes.size(), pieceSize));
        QCOMPARE(nodes(pieces), expected);
        // Nodes of plain ASCII look the same in both encodings, so the encoding is compared
        // separately.
        QCOMPARE(pieces.isUtf8(), whole.isUtf8());
    }
    ScanResult onePiece;
    QVERIFY(scanInPieces(readerOf(bytes), searchItem, onePiece));
    QCOMPARE(nodes(onePiece), expected);
}

void tst_PieceScan::readErrorLeavesTheResult() {
    // The result starts with one hit, so that clearing or overwriting it would show.
    ScanResult result = scanLines("c1", false, itemOf(QStringLiteral("Circles")));
    int calls = 0;
    const PieceReader failsSecond = [&calls](char* into, qint64 n) -> qint64 {
        if (++calls > 1)
            return -1;
        // The first call fills the whole request, so the scan has data in hand when the second
        // call reports the error with -1.
        std::memset(into, 'x', std::size_t(n));
        return n;
    };
    QVERIFY(!scanInPieces(failsSecond, itemOf(QStringLiteral("Circles")), result, -1, 8));
    QCOMPARE(nodes(result), QStringList{"1       : C1"});
}

QTEST_GUILESS_MAIN(tst_PieceScan)
#include "tst_PieceScan.moc"
