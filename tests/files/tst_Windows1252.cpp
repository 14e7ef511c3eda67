/*
 * Checks the conversion between Windows-1252 bytes and Unicode in both directions, as QString and
 * as UTF-8 bytes. The round trips push all 256 byte values there and back, while the mapping rows
 * pin single code points, so that two mistakes that cancel each other out cannot pass. Text the
 * code page lacks is treated in two ways: encode writes a question mark and clears its flag,
 * whereas fromUtf8 returns no bytes at all.
 */
#include "files/Windows1252.h"

#include <QtTest>

class tst_Windows1252 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyByteRoundTrips();
    void mapping_data();
    void mapping();
    void unmappableBecomesQuestionMark();
    void utf8FormRoundTripsEveryByte();
    void utf8TextOutsideTheCodePageHasNoBytes_data();
    void utf8TextOutsideTheCodePageHasNoBytes();
};

void tst_Windows1252::utf8FormRoundTripsEveryByte() {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    // Long ASCII runs between the high bytes take the fast path.
    const QByteArray bytes = all + QByteArray(100, 'a') + all;
    const QByteArray utf8 = Windows1252::toUtf8(bytes);
    // Ties the UTF-8 form to decode, so the two must agree on the characters and not merely undo
    // themselves.
    QCOMPARE(QString::fromUtf8(utf8), Windows1252::decode(bytes));
    QCOMPARE(Windows1252::fromUtf8(utf8), std::optional<QByteArray>(bytes));
}

void tst_Windows1252::utf8TextOutsideTheCodePageHasNoBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("CJK") << u"a\u4E2Db"_qs;
    QTest::newRow("beyond the BMP") << QString::fromUcs4(U"x\U0001F600");
    QTest::newRow("C1 control the code page uses for the euro") << u"\u0080"_qs;
    QTest::newRow("Greek") << u"\u03A9"_qs;
}

void tst_Windows1252::utf8TextOutsideTheCodePageHasNoBytes() {
    QFETCH(QString, text);
    QCOMPARE(Windows1252::fromUtf8(text.toUtf8()), std::nullopt);
}

void tst_Windows1252::everyByteRoundTrips() {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Windows1252::decode(all);
    QCOMPARE(text.size(), 256);
    // Starts as false so that encode has to set it; the test of unmappable text starts with true
    // for the same reason.
    bool lossless = false;
    QCOMPARE(Windows1252::encode(text, &lossless), all);
    QVERIFY(lossless);
    // Every byte stands for a different character.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
}

void tst_Windows1252::mapping_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("euro") << 0x80 << 0x20AC;
    // The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page and map to the
    // control character of the same number. Without that they could not survive a round trip.
    QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
    QTest::newRow("low-9 quote") << 0x82 << 0x201A;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x008D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
    QTest::newRow("left quote") << 0x91 << 0x2018;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("nbsp") << 0xA0 << 0x00A0;
    QTest::newRow("a umlaut") << 0xE4 << 0x00E4;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void tst_Windows1252::mapping() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(int(Windows1252::toUnicode(uchar(byte)).unicode()), unicode);
    QCOMPARE(Windows1252::fromUnicode(QChar(char16_t(unicode))), byte);
}

void tst_Windows1252::unmappableBecomesQuestionMark() {
    bool lossless = true;
    // U+0080 is not the byte 0x80 (that is the euro sign); a character beyond the BMP is one "?".
    const QString text =
        QStringLiteral("a\u0080b\u4E2Dc") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("d");
    // The text is 8 UTF-16 units long, since U+1F600 takes two, yet 7 bytes come out.
    QCOMPARE(Windows1252::encode(text, &lossless), QByteArray("a?b?c?d"));
    QVERIFY(!lossless);
}

QTEST_GUILESS_MAIN(tst_Windows1252)
#include "tst_Windows1252.moc"
