/*
 * Checks RtfWriter by reading its output back with RtfReader, so a failure here may come from
 * either of them. Most rows expect the same text and the same runs to return. The remaining tests
 * cover input that is deliberately changed on the way: line breaks of other kinds, text without a
 * run, and font names that RTF cannot hold.
 */
#include "files/RtfReader.h"
#include "files/RtfWriter.h"

#include "files/RtfTestHelpers.h"

#include <QtTest>

using namespace rtftest;

class tst_RtfWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBackTheSame_data();
    void readsBackTheSame();
    void lineBreaksBecomePar();
    void gapsBetweenRunsGetDefaultFormat();
    void fontNameLosesWhatTheTableCannotHold();
};

void tst_RtfWriter::readsBackTheSame_data() {
    QTest::addColumn<RtfDocument>("doc");

    const RtfFormat plain;
    QTest::newRow("empty") << RtfDocument{};
    QTest::newRow("plain lines") << document({{QStringLiteral("N10 G90\r\nN20 X5\r\n"), plain}});
    // Neighbouring runs have different formats, so the run boundaries can be recovered from the
    // RTF.
    QTest::newRow("each style") << document(
        {{QStringLiteral("b"), format({"b"})},
         {QStringLiteral("i"), format({"i"})},
         {QStringLiteral("u"), format({"u"})},
         {QStringLiteral("s"), format({"s"})},
         {QStringLiteral("all"), format({"b", "i", "u", "s"})}});
    // Black is a colour that was set, unlike the missing colour of " tail", and must not come back
    // as none. The plain run at the end shows that font and size are reset as well.
    QTest::newRow("colours, sizes, fonts") << document(
        {{QStringLiteral("red "), format({}, 0xFF0000)},
         {QStringLiteral("black "), format({}, 0x000000)},
         {QStringLiteral("red again "), format({"b"}, 0xFF0000, 0, QStringLiteral("Arial"))},
         {QStringLiteral("big"), format({}, {}, 48)},
         {QStringLiteral("courier"), format({}, {}, 17, QStringLiteral("Courier New"))},
         {QStringLiteral(" tail"), plain}});
    // A space after a control word is eaten as its delimiter, and digits would join its number:
    // "34 " right after \b0 would read as \b034. The writer has to put its own delimiter before
    // such text.
    QTest::newRow("digits and spaces after formatting")
        << document({{QStringLiteral("  12"), format({"b"}, 0x123456, 30)},
                     {QStringLiteral("34 "), format({}, 0x123456)},
                     {QStringLiteral("\r\n  indented"), format({"i"})}});
    QTest::newRow("breaks inside a run") << document(
        {{QStringLiteral("one\r\ntwo\r\n"), format({"b"})}, {QStringLiteral("\r\n"), plain}});
    QTest::newRow("rtf specials") << document(
        {{QStringLiteral("a\\b{c}d\te;f"), plain}, {QStringLiteral("{\\}"), format({"u"})}});
    QTest::newRow("windows-1252 and beyond")
        << document({{u"caf\u00E9 \u20AC \u0178 \u0081"_qs, plain},
                     {u"\u4E2D\u6587 "_qs + QString::fromUcs4(U"\U0001F600"), format({"b"})},
                     {u"\u00A0\u2011"_qs, plain}});
    QTest::newRow("control characters") << document(
        {{QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QStringLiteral("b"), plain}});
}

void tst_RtfWriter::readsBackTheSame() {
    QFETCH(RtfDocument, doc);
    const QByteArray rtf = RtfWriter::write(doc);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    // The output has to be pure ASCII. The cast matters where char is signed: a byte from 80 up
    // would be negative there and pass the comparison.
    for (const char c : rtf)
        QVERIFY2(uchar(c) < 0x80, rtf.constData());
    const RtfDocument back = RtfReader::read(rtf);
    QCOMPARE(back.text, doc.text);
    // Comes before the loop because a failed QCOMPARE leaves the function, so the loop cannot
    // index past the end of back.runs.
    QCOMPARE(back.runs.size(), doc.runs.size());
    for (qsizetype i = 0; i < doc.runs.size(); ++i) {
        QCOMPARE(back.runs[i].start, doc.runs[i].start);
        QCOMPARE(back.runs[i].length, doc.runs[i].length);
        QCOMPARE(back.runs[i].format, doc.runs[i].format);
    }
}

// LF, CR and CR LF each count as one break, but LF followed by CR as two, which makes five in all.
void tst_RtfWriter::lineBreaksBecomePar() {
    const RtfDocument doc = document({{QStringLiteral("a\nb\rc\r\nd\n\re"), RtfFormat{}}});
    const QByteArray rtf = RtfWriter::write(doc);
    // count() would also match the start of \pard, so this holds only as long as the writer puts
    // out none.
    QCOMPARE(rtf.count("\\par"), 5);
    QCOMPARE(RtfReader::read(rtf).text, QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
}

void tst_RtfWriter::gapsBetweenRunsGetDefaultFormat() {
    RtfDocument doc;
    doc.text = QStringLiteral("plain BOLD plain ITALIC");
    // The runs are given out of order on purpose, and they leave 0 to 5 and 10 to 16 uncovered.
    // The writer has to go by start, not by position in the list, and fill both gaps with the
    // default format.
    doc.runs = {RtfRun{17, 6, format({"i"})}, RtfRun{6, 4, format({"b"})}};
    const RtfDocument expected = document({{QStringLiteral("plain "), RtfFormat{}},
                                           {QStringLiteral("BOLD"), format({"b"})},
                                           {QStringLiteral(" plain "), RtfFormat{}},
                                           {QStringLiteral("ITALIC"), format({"i"})}});
    QCOMPARE(RtfReader::read(RtfWriter::write(doc)), expected);
}

// The leading space is lost too, and the tab is removed rather than turned into a space, so the
// two words of the name close up.
void tst_RtfWriter::fontNameLosesWhatTheTableCannotHold() {
    // A ";" would end the table entry, a control character is no part of a name.
    const RtfDocument doc = document(
        {{QStringLiteral("x"), format({}, {}, 0, QStringLiteral(" Cour;ier\tNew") + QChar(0x0F))}});
    const RtfDocument back = RtfReader::read(RtfWriter::write(doc));
    QCOMPARE(back.runs.size(), 1);
    QCOMPARE(back.runs[0].format.fontName, QStringLiteral("CourierNew"));
}

QTEST_GUILESS_MAIN(tst_RtfWriter)
#include "tst_RtfWriter.moc"
