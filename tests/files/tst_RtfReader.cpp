/*
 * Checks what RtfReader makes of RTF: the plain text, and the format of each stretch of it. One
 * larger fixture covers text and formatting together, while small rows each pin down one rule
 * about escapes, fallbacks or skipped data. Damaged input, including the fixture cut at each
 * possible length, must still give a well-formed document rather than an error. The expected texts
 * use CR LF for line breaks, whichever way the RTF wrote them.
 */
#include "files/RtfReader.h"

#include "files/RtfTestHelpers.h"

#include <QtTest>

using namespace rtftest;

namespace {

// A small document as a word processor might write it: tables, ignorable destinations,
// nested groups, escapes and Unicode with fallbacks.
const QByteArray Fixture =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fmodern{\*\panose 02070309020205020404}Courier New;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue128;}
{\*\generator Writer 1.0;}{\info{\title Secret}{\author Someone}}{\stylesheet{\s0 Normal;}}
\pard\plain\fs20 N10 {\b G01} X{\i\cf1 5}\par
{\ul under}{\ulnone  plain}\tab {\strike gone}\line
{\f1\fs24 caf\'e9 \u8364? {\uc2\u8364 xy}z}\par
{\*\unknown skipped}{\pict\wmetafile8 0a0b0c}{\cf2 navy{\b\i  both}\cf0  auto}\\\{\}\~end}
trailing text after the document)";

const QString FixtureText = QStringLiteral(
    "N10 G01 X5\r\nunder plain\tgone\r\ncaf\u00E9 \u20AC \u20ACz\r\nnavy both auto\\{}\u00A0end");

} // namespace

class tst_RtfReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtureText();
    void fixtureFormatting_data();
    void fixtureFormatting();
    void escapesAndControls_data();
    void escapesAndControls();
    void fontNameHoldsNoControls();
    void everyTruncationReadsSafely();
    void damagedInput_data();
    void damagedInput();
};

void tst_RtfReader::fixtureText() {
    const RtfDocument doc = RtfReader::read(Fixture);
    QCOMPARE(doc.text, FixtureText);
    QVERIFY(wellFormed(doc));
}

void tst_RtfReader::fixtureFormatting_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<RtfFormat>("expected");

    const QString arial = QStringLiteral("Arial");
    // Sizes are the numbers given to \fs, which count half points: 20 means 10 pt.
    QTest::newRow("default font from deff") << "N10" << format({}, {}, 20, arial);
    QTest::newRow("bold group") << "G01" << format({"b"}, {}, 20, arial);
    QTest::newRow("group ends bold") << " X" << format({}, {}, 20, arial);
    // The colour table opens with an empty entry, number 0, so \cf1 is the red one and \cf2 the
    // navy one.
    QTest::newRow("italic red") << "5" << format({"i"}, 0xFF0000, 20, arial);
    QTest::newRow("underline") << "under" << format({"u"}, {}, 20, arial);
    QTest::newRow("ulnone") << " plain" << format({}, {}, 20, arial);
    QTest::newRow("strike") << "gone" << format({"s"}, {}, 20, arial);
    QTest::newRow("second font and size")
        << u"caf\u00E9"_qs << format({}, {}, 24, QStringLiteral("Courier New"));
    QTest::newRow("navy") << "navy" << format({}, 0x000080, 20, arial);
    // The inner group inherits \cf2 from the group around it. Of the two spaces after \i the first
    // only ends the control word; the second is text.
    QTest::newRow("nested bold italic keeps navy")
        << " both" << format({"b", "i"}, 0x000080, 20, arial);
    QTest::newRow("cf0 is auto") << " auto" << format({}, {}, 20, arial);
}

void tst_RtfReader::fixtureFormatting() {
    QFETCH(QString, piece);
    QFETCH(RtfFormat, expected);
    const RtfDocument doc = RtfReader::read(Fixture);
    // Finds the first occurrence only, so a piece added to the table must not appear earlier in
    // the text with another format.
    const qsizetype at = doc.text.indexOf(piece);
    QVERIFY2(at >= 0, qPrintable(piece));
    // Looks at each character, so a format that changes inside the piece is noticed.
    for (qsizetype i = at; i < at + piece.size(); ++i)
        QCOMPARE(formatAt(doc, i), expected);
}

void tst_RtfReader::escapesAndControls_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // 80 and 9F stand for the euro sign and U+0178 in Windows-1252. 81 has no character there and
    // comes out as U+0081.
    QTest::newRow("hex escapes are windows-1252")
        << QByteArray(R"({\rtf1 \'80\'e4\'9f\'81})") << u"\u20AC\u00E4\u0178\u0081"_qs;
    QTest::newRow("negative \\u") << QByteArray(R"({\rtf1 \u-10179?\u-8704?})")
                                  << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("uc0 skips nothing") << QByteArray(R"({\rtf1\uc0 \u228 a})") << u"\u00E4a"_qs;
    QTest::newRow("fallback hex escape counts as one")
        << QByteArray(R"({\rtf1 \u228\'e4 b})") << u"\u00E4 b"_qs;
    QTest::newRow("fallback ends at group end")
        << QByteArray(R"({\rtf1 {\uc3\u228 a}bc})") << u"\u00E4bc"_qs;
    QTest::newRow("uc scoped to group")
        << QByteArray(R"({\rtf1 {\uc2 x}\u228 ab})") << u"x\u00E4b"_qs;
    QTest::newRow("delimiting space eaten, second kept")
        << QByteArray(R"({\rtf1 \b  two\b0 x})") << QStringLiteral(" twox");
    QTest::newRow("numeric parameter ends word")
        << QByteArray(R"({\rtf1 \fs24x})") << QStringLiteral("x");
    // Backslash and newline form a control of their own, so the backslash must be looked at before
    // bare line breaks are dropped.
    QTest::newRow("raw line breaks ignored, backslash newline is par")
        << QByteArray("{\\rtf1 a\r\nb\\\nc}") << QStringLiteral("ab\r\nc");
    QTest::newRow("line and par") << QByteArray(R"({\rtf1 a\line b\par c})")
                                  << QStringLiteral("a\r\nb\r\nc");
    QTest::newRow("line feed as a character is a break")
        << QByteArray(R"({\rtf1 a\'0ab\u10?c})") << QStringLiteral("a\r\nb\r\nc");
    QTest::newRow("carriage return as a character is a break")
        << QByteArray(R"({\rtf1 a\'0db\u13?c})") << QStringLiteral("a\r\nb\r\nc");
    // Only CR followed by LF makes a pair. In the order LF, CR each is a break, hence the empty
    // line before "c".
    QTest::newRow("return and line feed characters are one break")
        << QByteArray(R"({\rtf1 a\'0d\'0ab\'0a\'0dc})") << QStringLiteral("a\r\nb\r\n\r\nc");
    QTest::newRow("quotes and dashes")
        << QByteArray(R"({\rtf1 \lquote x\rquote \emdash \endash \bullet })")
        << u"\u2018x\u2019\u2014\u2013\u2022"_qs;
    QTest::newRow("optional hyphen vanishes")
        << QByteArray(R"({\rtf1 ab\-cd})") << QStringLiteral("abcd");
    // The three bytes after the delimiting space are "}{}". They have to be skipped by count: read
    // as RTF, the first brace would close the group too early.
    QTest::newRow("bin data skipped")
        << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }{}}b}") << QStringLiteral("ab");
    QTest::newRow("bin data in text skipped")
        << QByteArray("{\\rtf1 a\\bin2 {}b}") << QStringLiteral("ab");
    // The instruction group is marked \* and dropped, but the result group beside it is what the
    // reader of the document sees, so \field as a whole must not be skipped.
    QTest::newRow("field result kept, instruction skipped")
        << QByteArray(R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})")
        << QStringLiteral("link");
    QTest::newRow("header and footer skipped")
        << QByteArray(R"({\rtf1 {\header H}{\footer F}body})") << QStringLiteral("body");
}

void tst_RtfReader::escapesAndControls() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const RtfDocument doc = RtfReader::read(rtf);
    QCOMPARE(doc.text, text);
    QVERIFY(wellFormed(doc));
}

// Escapes in the font table can yield control characters, here 09 and 01. They are left out of the
// name, while the ordinary space after \'09 stays.
void tst_RtfReader::fontNameHoldsNoControls() {
    const RtfDocument doc = RtfReader::read(R"({\rtf1{\fonttbl{\f0 Courier\'09 New\'01;}}\f0 x})");
    QCOMPARE(doc.runs.size(), 1);
    QCOMPARE(doc.runs[0].format.fontName, QStringLiteral("Courier New"));
}

void tst_RtfReader::everyTruncationReadsSafely() {
    for (qsizetype n = 0; n <= Fixture.size(); ++n) {
        // The view ends at n, but the rest of the fixture still follows in memory. The reader must
        // therefore stop by size and cannot count on a terminating zero.
        const RtfDocument doc = RtfReader::read(QByteArrayView(Fixture).first(n));
        QVERIFY2(wellFormed(doc), qPrintable(QString::number(n)));
        QVERIFY(doc.text.size() <= FixtureText.size() + 2);
    }
    // Cuts inside the word "under", where the group is still open: the text up to the cut is kept.
    const QByteArray cut = Fixture.left(Fixture.indexOf("under") + 3);
    QCOMPARE(RtfReader::read(cut).text, QStringLiteral("N10 G01 X5\r\nund"));
}

void tst_RtfReader::damagedInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("unclosed groups")
        << QByteArray(R"({\rtf1 {\b bold{\i more)") << QStringLiteral("boldmore");
    // "zz" are not hex digits, so only the \' is dropped and both letters remain as text.
    QTest::newRow("bad hex escape") << QByteArray(R"({\rtf1 a\'zzb})") << QStringLiteral("azzb");
    QTest::newRow("hex escape at end") << QByteArray(R"({\rtf1 a\'4)") << QStringLiteral("a");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    // The numbers do not fit the usual integer ranges. Those for size, colour and font leave the
    // text alone; the character number gives U+FFFD, and its "?" is still skipped as the fallback.
    QTest::newRow("huge parameters")
        << QByteArray(R"({\rtf1 \fs99999999999999999\cf-99999999999\f77777777777 x\u99999999999?})")
        << u"x\uFFFD"_qs;
    // The count reaches past the end, so all that is left is taken as binary data, " bc}"
    // included.
    QTest::newRow("bin longer than input")
        << QByteArray(R"({\rtf1 a\bin999999 bc})") << QStringLiteral("a");
    QTest::newRow("not rtf at all") << QByteArray("plain text") << QStringLiteral("plain text");
    // A reader that called itself once per group could run out of stack at 200000 levels.
    QTest::newRow("deep nesting") << QByteArray(200000, '{') + "x" + QByteArray(200000, '}')
                                  << QStringLiteral("x");
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_RtfReader::damagedInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const RtfDocument doc = RtfReader::read(rtf);
    QCOMPARE(doc.text, text);
    QVERIFY(wellFormed(doc));
}

QTEST_GUILESS_MAIN(tst_RtfReader)
#include "tst_RtfReader.moc"
