/*
 * Table-driven checks of how raw bytes are classified: encoding, a leading byte order mark, the
 * line end, and whether the content is RTF. A method ending in _data fills the rows that the
 * method of the same name fetches, and the tests hand the bytes to TextFormat::detect and compare
 * fields of the result. The encoding rows also pass through bufferOf and the line end rows through
 * lineEndBytes, so the detected format and the bytes derived from it are checked together. The
 * last test has no table; it moves a high byte through a long ASCII run.
 */
#include "files/TextFormat.h"

#include <QtTest>

using Encoding = TextFormat::Encoding;
using LineEnd = TextFormat::LineEnd;

class tst_TextFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encoding_data();
    void encoding();
    void lineEnd_data();
    void lineEnd();
    void rtf_data();
    void rtf();
    void longAsciiWithLateHighByte();
};

void tst_TextFormat::encoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("buffer");

    QTest::newRow("empty") << QByteArray() << Encoding::Ascii << false << QByteArray();
    QTest::newRow("ascii") << QByteArray("N10 G01 X5\r\n") << Encoding::Ascii << false
                           << QByteArray("N10 G01 X5\r\n");
    QTest::newRow("utf8 two-byte")
        << QByteArray("Ma\xC3\x9F") << Encoding::Utf8 << false << QByteArray("Ma\xC3\x9F");
    QTest::newRow("utf8 four-byte") << QByteArray("x\xF0\x9F\x98\x80y") << Encoding::Utf8 << false
                                    << QByteArray("x\xF0\x9F\x98\x80y");
    // The mark is reported through bom and cut from the buffer: 7 bytes in, 4 bytes out.
    QTest::newRow("bom utf8") << QByteArray("\xEF\xBB\xBFMa\xC3\x9F") << Encoding::Utf8 << true
                              << QByteArray("Ma\xC3\x9F");
    // The literal is split because a hex escape swallows every hex digit behind it, and a, b and c
    // are hex digits. The rest is pure ASCII, so it is the mark alone that makes this Utf8 and not
    // Ascii.
    QTest::newRow("bom ascii") << QByteArray("\xEF\xBB\xBF"
                                             "abc")
                               << Encoding::Utf8 << true << QByteArray("abc");
    QTest::newRow("bom alone") << QByteArray("\xEF\xBB\xBF") << Encoding::Utf8 << true
                               << QByteArray();
    QTest::newRow("cp1252 umlaut")
        << QByteArray("M\xE4ss") << Encoding::Windows1252 << false << QByteArray("M\xE4ss");
    // E4 opens a three-byte sequence but "s" follows, so the content is not UTF-8 and the mark
    // does not count as one: bom stays false and its three bytes stay in the buffer.
    QTest::newRow("bom before cp1252 kept as bytes")
        << QByteArray("\xEF\xBB\xBFM\xE4ss") << Encoding::Windows1252 << false
        << QByteArray("\xEF\xBB\xBFM\xE4ss");
    // C0 AF would decode to 0x2F, the slash, which fits in one byte. UTF-8 allows only the
    // shortest form.
    QTest::newRow("overlong slash")
        << QByteArray("a\xC0\xAF") << Encoding::Windows1252 << false << QByteArray("a\xC0\xAF");
    // Overlong three- and four-byte forms of "/": a reader that took them would open such a
    // Windows-1252 file as UTF-8 and save it so.
    QTest::newRow("overlong slash, three bytes")
        << QByteArray("a\xE0\x80\xAF") << Encoding::Windows1252 << false
        << QByteArray("a\xE0\x80\xAF");
    // E0 9F BF would decode to U+07FF, the last code point that fits in two bytes. The next row,
    // E0 A0 80, is U+0800, the first that needs three, so the two rows pin the limit from both
    // sides.
    QTest::newRow("overlong three bytes, highest")
        << QByteArray("\xE0\x9F\xBF") << Encoding::Windows1252 << false
        << QByteArray("\xE0\x9F\xBF");
    QTest::newRow("shortest three bytes")
        << QByteArray("\xE0\xA0\x80") << Encoding::Utf8 << false << QByteArray("\xE0\xA0\x80");
    QTest::newRow("overlong slash, four bytes")
        << QByteArray("a\xF0\x80\x80\xAF") << Encoding::Windows1252 << false
        << QByteArray("a\xF0\x80\x80\xAF");
    // The same limit one length up: F0 8F BF BF would be U+FFFF, which fits in three bytes, and F0
    // 90 80 80 in the next row is U+10000.
    QTest::newRow("overlong four bytes, highest")
        << QByteArray("\xF0\x8F\xBF\xBF") << Encoding::Windows1252 << false
        << QByteArray("\xF0\x8F\xBF\xBF");
    QTest::newRow("shortest four bytes") << QByteArray("\xF0\x90\x80\x80") << Encoding::Utf8
                                         << false << QByteArray("\xF0\x90\x80\x80");
    // ED A0 80 would be U+D800, a surrogate, which UTF-8 may not hold.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << Encoding::Windows1252 << false
                               << QByteArray("\xED\xA0\x80");
    // One past the end of Unicode: these bytes would be U+110000.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << Encoding::Windows1252
                                    << false << QByteArray("\xF4\x90\x80\x80");
    // E2 announces three bytes and only two are there, so the check has to stop at the end of the
    // data.
    QTest::newRow("truncated sequence at end")
        << QByteArray("abc\xE2\x82") << Encoding::Windows1252 << false << QByteArray("abc\xE2\x82");
    QTest::newRow("lone continuation")
        << QByteArray("a\x80z") << Encoding::Windows1252 << false << QByteArray("a\x80z");
}

void tst_TextFormat::encoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, buffer);
    const TextFormat format = TextFormat::detect(bytes);
    QCOMPARE(format.encoding, encoding);
    QCOMPARE(format.bom, bom);
    QCOMPARE(format.bufferOf(bytes).toByteArray(), buffer);
}

void tst_TextFormat::lineEnd_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineEnd>("lineEnd");

    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << LineEnd::CrLf;
    QTest::newRow("lf") << QByteArray("a\nb\n") << LineEnd::Lf;
    QTest::newRow("cr") << QByteArray("a\rb\r") << LineEnd::Cr;
    QTest::newRow("none defaults to crlf") << QByteArray("abc") << LineEnd::CrLf;
    // The three mixed rows hold each kind of line end once, so only the position can decide: the
    // first one wins.
    QTest::newRow("mixed, lf first") << QByteArray("a\nb\r\nc\r") << LineEnd::Lf;
    QTest::newRow("mixed, cr first") << QByteArray("a\rb\r\nc\n") << LineEnd::Cr;
    QTest::newRow("mixed, crlf first") << QByteArray("a\r\nb\nc\r") << LineEnd::CrLf;
    // No byte follows to tell CR from CR LF; at the end of the data it counts as Cr.
    QTest::newRow("cr at the very end") << QByteArray("abc\r") << LineEnd::Cr;
    QTest::newRow("lf then cr far later")
        << QByteArray("x\n" + QByteArray(1000, 'y') + "\r") << LineEnd::Lf;
}

void tst_TextFormat::lineEnd() {
    QFETCH(QByteArray, bytes);
    QFETCH(LineEnd, lineEnd);
    const TextFormat format = TextFormat::detect(bytes);
    QCOMPARE(format.lineEnd, lineEnd);
    const QByteArray expected = lineEnd == LineEnd::Lf   ? "\n"
                                : lineEnd == LineEnd::Cr ? "\r"
                                                         : "\r\n";
    QCOMPARE(format.lineEndBytes().toByteArray(), expected);
}

void tst_TextFormat::rtf_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");

    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi hello}") << true;
    // The signature is looked for behind the mark, not at byte 0.
    QTest::newRow("rtf after bom") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    // Shares the first four characters with the signature and differs in the fifth.
    QTest::newRow("brace but not rtf") << QByteArray("{\\rt x}") << false;
    QTest::newRow("rtf not at start") << QByteArray(" {\\rtf1 x}") << false;
    QTest::newRow("plain") << QByteArray("N10 X0") << false;
}

void tst_TextFormat::rtf() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(TextFormat::detect(bytes).rtf, rtf);
}

// The fast ASCII scan works in words; a high byte at any offset must still be seen.
void tst_TextFormat::longAsciiWithLateHighByte() {
    // Offsets 0 to 23 cover every position within three eight-byte words, and at least 16 bytes
    // still follow the high byte.
    for (int offset = 0; offset < 24; ++offset) {
        QByteArray bytes(40, 'a');
        bytes[offset] = '\xE9';
        QCOMPARE(TextFormat::asciiPrefixLength(bytes), offset);
        QCOMPARE(TextFormat::detect(bytes).encoding, Encoding::Windows1252);
        bytes[offset] = 'a';
        // Replaces two bytes instead of inserting, so the length stays 40. With eight-byte words
        // the pair straddles a border at offsets 7, 15 and 23.
        bytes.replace(offset, 2, "\xC3\xA9");
        QCOMPARE(TextFormat::detect(bytes).encoding, Encoding::Utf8);
    }
}

QTEST_GUILESS_MAIN(tst_TextFormat)
#include "tst_TextFormat.moc"
