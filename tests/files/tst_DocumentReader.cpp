/*
 * Checks that a text file read in pieces gives the expected text, format and errors, whatever the
 * piece size. A data function supplies rows; the test of the same name writes each row to a
 * temporary file and reads it through readInto(), whose sink fills a Collected. The expected text
 * is UTF-8 even where the file is Windows-1252, so byte counts of file and text can differ. Some
 * files are not read in pieces but reported as wholeFile, and the main test also compares the
 * outcome with DocumentFile::load(), so both ways of reading must be changed together.
 */
#include "files/DocumentFile.h"
#include "files/DocumentReader.h"
#include "support/TempTree.h"

#include <QtTest>

using Encoding = TextFormat::Encoding;
using LineEnd = TextFormat::LineEnd;

namespace {

/// What a read handed on: the text of the last begin() on, and each piece.
struct Collected {
    QByteArray text;
    QList<QByteArray> pieces;
    int begins = 0;
    // Starts at -1 because 0 is a real size: an empty file is announced as 0 bytes.
    qint64 announced = -1;
};

// Runs one read with a sink that records into got. Starting again drops the text and pieces
// gathered so far but not the count in begins, so a test can tell one start from several. The
// lambdas hold got by reference, which is enough because the sink does not outlive this call.
DocumentReader::Result readInto(const QString& path, Collected& got, qsizetype pieceBytes) {
    const DocumentReader::Sink sink{[&got](qint64 bytes) {
                                        ++got.begins;
                                        got.announced = bytes;
                                        got.text.clear();
                                        got.pieces.clear();
                                    },
                                    [&got](QByteArrayView piece) {
                                        got.text += piece;
                                        // The piece is only a view, so its bytes are copied to
                                        // outlast the callback.
                                        got.pieces << piece.toByteArray();
                                    }};
    return DocumentReader::read(path, sink, pieceBytes);
}

// "é" in UTF-8, and in Windows-1252.
const QByteArray eAcute = "\xC3\xA9";
// A single char rather than a string, so that QByteArray(n, e1252) can repeat it and + can append
// it.
const char e1252 = '\xE9';

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot it is named after, which then runs once per row.
class tst_DocumentReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textAndFormatAtEveryPieceSize_data();
    void textAndFormatAtEveryPieceSize();
    void piecesEndOnWholeCharactersAndLineEnds_data();
    void piecesEndOnWholeCharactersAndLineEnds();
    void filesReadWholeAreLeftToTheWholeRead_data();
    void filesReadWholeAreLeftToTheWholeRead();
    void unreadablePathGivesError();
};

void tst_DocumentReader::textAndFormatAtEveryPieceSize_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<LineEnd>("lineEnd");

    // With no line end to go by, the format falls back to CrLf; the "mark before 1252" row relies
    // on the same default.
    QTest::newRow("empty") << QByteArray() << QByteArray() << Encoding::Ascii << false
                           << LineEnd::CrLf;
    QTest::newRow("ascii crlf") << QByteArray("N10 G0 X1\r\nN20 G1 Y2\r\n")
                                << QByteArray("N10 G0 X1\r\nN20 G1 Y2\r\n") << Encoding::Ascii
                                << false << LineEnd::CrLf;
    QTest::newRow("ascii lf, no end")
        << QByteArray("a\nb") << QByteArray("a\nb") << Encoding::Ascii << false << LineEnd::Lf;
    QTest::newRow("ascii cr") << QByteArray("a\rb\r") << QByteArray("a\rb\r") << Encoding::Ascii
                              << false << LineEnd::Cr;
    // The first CR is followed by another CR, so it is a line end of its own and decides the
    // format. With pieces of 2 bytes the read stops right after it, and the reader still has to
    // learn what comes next.
    QTest::newRow("cr then crlf: the first counts")
        << QByteArray("a\r\r\nb") << QByteArray("a\r\r\nb") << Encoding::Ascii << false
        << LineEnd::Cr;
    // Two-, three- and four-byte sequences, so that some piece size splits each of them.
    QTest::newRow("utf-8") << QByteArray("x" + eAcute + "\xE2\x82\xAC\r\n\xF0\x9F\x98\x80!\r\n")
                           << QByteArray("x" + eAcute + "\xE2\x82\xAC\r\n\xF0\x9F\x98\x80!\r\n")
                           << Encoding::Utf8 << false << LineEnd::CrLf;
    // The mark alone makes the file Utf8 although the rest is ASCII, and it is not part of the
    // text. The literal is split because "a" and "b" are hex digits and would otherwise be taken
    // into the \xBF escape.
    QTest::newRow("utf-8 mark, ascii")
        << QByteArray("\xEF\xBB\xBF"
                      "ab\n")
        << QByteArray("ab\n") << Encoding::Utf8 << true << LineEnd::Lf;
    QTest::newRow("utf-8 mark, utf-8")
        << QByteArray("\xEF\xBB\xBF" + eAcute + "\r\n") << QByteArray(eAcute + "\r\n")
        << Encoding::Utf8 << true << LineEnd::CrLf;
    // E9 opens a three-byte sequence in UTF-8, but CR cannot continue it, so the file is
    // Windows-1252. The 10 bytes of the file become 11 bytes of text.
    QTest::newRow("1252 after ascii") << QByteArray("caf") + e1252 + "\r\nok\r\n"
                                      << QByteArray("caf" + eAcute + "\r\nok\r\n")
                                      << Encoding::Windows1252 << false << LineEnd::CrLf;
    // Valid UTF-8 first, then a byte that is not: all of it is Windows-1252 ("Ã©" for C3 A9).
    QTest::newRow("1252 after utf-8") << QByteArray(eAcute + "\r\nx" + e1252 + "\r\n")
                                      << QByteArray("\xC3\x83\xC2\xA9\r\nx" + eAcute + "\r\n")
                                      << Encoding::Windows1252 << false << LineEnd::CrLf;
    // A mark in front of bytes that are not UTF-8 is three characters of the text: "ï»¿".
    QTest::newRow("mark before 1252") << QByteArray("\xEF\xBB\xBF"
                                                    "a") +
                                             e1252
                                      << QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF"
                                                    "a" +
                                                    eAcute)
                                      << Encoding::Windows1252 << false << LineEnd::CrLf;
    // A sequence that the end of the file cuts short is not valid UTF-8 either, so C3 is read as
    // the Windows-1252 character "Ã", C3 83 in UTF-8.
    QTest::newRow("sequence cut off at the end")
        << QByteArray("ab\r\n\xC3") << QByteArray("ab\r\n\xC3\x83") << Encoding::Windows1252
        << false << LineEnd::CrLf;
    QTest::newRow("1252 euro and quotes")
        << QByteArray("\x80\x93\n") << QByteArray("\xE2\x82\xAC\xE2\x80\x9C\n")
        << Encoding::Windows1252 << false << LineEnd::Lf;
    // The longest line shown as it is: 8192 bytes once decoded.
    QTest::newRow("1252 line at the limit") << QByteArray(4096, e1252) + "\r\n"
                                            << eAcute.repeated(4096) + "\r\n"
                                            << Encoding::Windows1252 << false << LineEnd::CrLf;
    // The limit holds for each line by itself, and the line end does not count towards it.
    QTest::newRow("ascii line at the limit, crlf after")
        << QByteArray(8192, 'x') + "\r\n" + QByteArray(8192, 'y')
        << QByteArray(8192, 'x') + "\r\n" + QByteArray(8192, 'y') << Encoding::Ascii << false
        << LineEnd::CrLf;
}

void tst_DocumentReader::textAndFormatAtEveryPieceSize() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(LineEnd, lineEnd);
    TempTree tree;
    const QString path = tree.write(QStringLiteral("f.txt"), file);
    // A size of 1 splits each CR LF and each longer sequence, 4096 cuts through the long lines,
    // and 1 << 20 is larger than any file in the table.
    for (const qsizetype piece : {1, 2, 3, 4, 5, 7, 4096, 1 << 20}) {
        Collected got;
        const DocumentReader::Result r = readInto(path, got, piece);
        const QByteArray at = "piece size " + QByteArray::number(piece);
        QVERIFY2(r.ok(), at + " " + r.error.toUtf8());
        QCOMPARE(got.text, text);
        QCOMPARE(r.format.encoding, encoding);
        QCOMPARE(r.format.bom, bom);
        QCOMPARE(r.format.lineEnd, lineEnd);
        QVERIFY(!r.format.rtf);
        QCOMPARE(r.fileBytes, file.size());
        QCOMPARE(r.textBytes, text.size());
        // What begin() announces is the size of the file, mark included, not that of the decoded
        // text: 6 for "utf-8 mark, ascii", whose text has 3 bytes.
        QCOMPARE(got.announced, file.size());
    }
    // The whole read agrees.
    const DocumentFile::Loaded whole = DocumentFile::load(path);
    QCOMPARE(whole.format, TextFormat({encoding, bom, lineEnd, false}));
    QCOMPARE(QByteArray(whole.buffer().data(), whole.buffer().size()), text);
}

void tst_DocumentReader::piecesEndOnWholeCharactersAndLineEnds_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("pieceBytes");
    QTest::addColumn<QList<QByteArray>>("pieces");
    // The first eight bytes come in whole (they tell what the file is); after them a read
    // that stops inside CR LF or inside a sequence hands on what comes before it.
    QTest::newRow("crlf split") << QByteArray("abcdefg\r\nhi") << 8
                                << QList<QByteArray>{"abcdefg", "\r\nhi"};
    QTest::newRow("sequence split")
        << QByteArray("abcdefg" + eAcute + "x") << 8 << QList<QByteArray>{"abcdefg", eAcute + "x"};
    // Only two of the four bytes fit in the first read, so both wait for the rest.
    QTest::newRow("four bytes split") << QByteArray("abcdef\xF0\x9F\x98\x80") << 8
                                      << QList<QByteArray>{"abcdef", "\xF0\x9F\x98\x80"};
    // No LF can follow at the end of the file, so the held CR must still be handed on, as a piece
    // of its own.
    QTest::newRow("cr at the end stays")
        << QByteArray("abcdefg\r") << 8 << QList<QByteArray>{"abcdefg", "\r"};
    // C3 followed by CR is not UTF-8, which the first eight bytes already show. In Windows-1252
    // each byte is a whole character, so C3 goes out at once as C3 83 and only the CR waits.
    QTest::newRow("1252 cuts only at cr")
        << QByteArray("abcdef\xC3\r\nx") << 8 << QList<QByteArray>{"abcdef\xC3\x83", "\r\nx"};
}

void tst_DocumentReader::piecesEndOnWholeCharactersAndLineEnds() {
    QFETCH(QByteArray, file);
    QFETCH(int, pieceBytes);
    QFETCH(QList<QByteArray>, pieces);
    TempTree tree;
    Collected got;
    QVERIFY(readInto(tree.write(QStringLiteral("f"), file), got, pieceBytes).ok());
    // Empty pieces are allowed and carry no text, so they are dropped before comparing.
    got.pieces.removeAll(QByteArray());
    QCOMPARE(got.pieces, pieces);
    QCOMPARE(got.begins, 1);
}

void tst_DocumentReader::filesReadWholeAreLeftToTheWholeRead_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("whole");
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them.
    QTest::newRow("utf-16le") << QByteArray("\xFF\xFE"
                                            "a\0",
                                            4)
                              << true;
    QTest::newRow("utf-16be") << QByteArray("\xFE\xFF\0a", 4) << true;
    QTest::newRow("rich text") << QByteArray("{\\rtf1 hi}") << true;
    QTest::newRow("rich text after a mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 hi}") << true;
    // Four bytes do not complete "{\rtf", so the file counts as plain text.
    QTest::newRow("rtf too short to be rich") << QByteArray("{\\rt") << false;
    QTest::newRow("ascii line over the limit") << QByteArray(8193, 'x') + "\n" << true;
    QTest::newRow("long line after cr") << QByteArray("a\r") + QByteArray(8193, 'x') << true;
    // A lone CR ends a line, so these are two lines of 8000 bytes and neither passes 8192, though
    // the file has 16001 bytes.
    QTest::newRow("line over the limit split by cr")
        << QByteArray(8000, 'x') + "\r" + QByteArray(8000, 'x') << false;
    // 4097 bytes in the file are below the limit, but they decode to 8194.
    QTest::newRow("1252 line over the limit once decoded") << QByteArray(4097, e1252) + "\r\n"
                                                           << true;
}

void tst_DocumentReader::filesReadWholeAreLeftToTheWholeRead() {
    QFETCH(QByteArray, file);
    QFETCH(bool, whole);
    TempTree tree;
    const QString path = tree.write(QStringLiteral("f"), file);
    for (const qsizetype piece : {1, 7, 1 << 20}) {
        Collected got;
        const DocumentReader::Result r = readInto(path, got, piece);
        // Having to read the file whole is an outcome, not an error, so no message may be set.
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.wholeFile, whole);
        // The rows that are read in pieces are pure ASCII, so their text equals the file byte for
        // byte. For the others the sink may have received a part before the reader gave up, so its
        // text is not compared.
        if (!whole)
            QCOMPARE(got.text, file);
    }
}

void tst_DocumentReader::unreadablePathGivesError() {
    TempTree tree;
    Collected got;
    const QString missing = tree.path(QStringLiteral("missing.src"));
    DocumentReader::Result r = readInto(missing, got, 7);
    QVERIFY(!r.ok());
    QVERIFY(r.error.contains(missing));
    QCOMPARE(got.begins, 0);
    // A folder exists at its path but cannot be read as a file. got is not reset in between, so
    // the last check covers both reads: neither may call begin().
    r = readInto(tree.mkdir(QStringLiteral("folder")), got, 7);
    QVERIFY(!r.ok());
    QCOMPARE(got.begins, 0);
}

QTEST_GUILESS_MAIN(tst_DocumentReader)
#include "tst_DocumentReader.moc"
