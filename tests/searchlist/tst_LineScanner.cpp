/*
 * Scans short byte texts with scanLines and compares the resulting nodes, each made of a line
 * number, a spacer and the line's text. The table-driven tests look up a built-in item by name and
 * run one scan per row. The later tests feed texts of several lines, both encodings and hand-made
 * items to the same call. The tests share no state, so their order does not matter.
 */
#include "searchlist/LineScanner.h"
#include "searchlist/SearchItem.h"
#include "searchlist/SearchItemList.h"

#include <QtTest>

namespace {

SearchItem builtIn(const QString& name) {
    for (const SearchItem& item : builtInSearchItems())
        if (item.name == name)
            return item;
    // A name missing from the built-in list gives a default item, so rows must spell names as the
    // list does, case included.
    return {};
}

QStringList nodes(const ScanResult& r) {
    QStringList texts;
    for (int i = 0; i < r.count(); ++i)
        texts << r.nodeText(i);
    return texts;
}

} // namespace

class tst_LineScanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once per row.
    void checkSpaces_data();
    void checkSpaces();
    void singleLine_data();
    void singleLine();
    void nodesCarryLineNumbersAcrossLineEnds_data();
    void nodesCarryLineNumbersAcrossLineEnds();
    void anywhereSeesTheWholeLineAndNoMore();
    void nonAsciiTextKeepsItsCharacters();
    void itemWithoutPatternsFindsNothing();
};

void tst_LineScanner::checkSpaces_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("spacer");
    // Each extra digit takes two blanks from before the colon until one is left: 7 for one digit,
    // 5 for two, 3 for three, 1 from four on. The rows sit on both sides of each step.
    QTest::newRow("9") << 9 << "       : ";
    QTest::newRow("10") << 10 << "     : ";
    QTest::newRow("99") << 99 << "     : ";
    QTest::newRow("100") << 100 << "   : ";
    QTest::newRow("999") << 999 << "   : ";
    QTest::newRow("1000") << 1000 << " : ";
    QTest::newRow("12345") << 12345 << " : ";
}

void tst_LineScanner::checkSpaces() {
    QFETCH(int, line);
    QTEST(CheckSpaces(line), "spacer");
}

void tst_LineScanner::singleLine_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("node"); // empty: no hit

    QTest::newRow("circles DCIR") << "Circles" << QByteArray("DCIR3=X1,Y1,R.5")
                                  << "1       : DCIR3=X1,Y1,R.5";
    QTest::newRow("circles indented DC with blanks")
        << "Circles" << QByteArray(" dc 12 = 0,0,1") << "1       : DC 12 = 0,0,1";
    QTest::newRow("circles C") << "Circles" << QByteArray("C5=XL1,YL2") << "1       : C5=XL1,YL2";
    QTest::newRow("circles C without digit") << "Circles" << QByteArray("CUT,5") << "";
    QTest::newRow("circles not at line start") << "Circles" << QByteArray("X=DCIR3") << "";
    // DCIR stands at the line start, but X follows it where a digit is needed.
    QTest::newRow("circles DCIR chosen then fails") << "Circles" << QByteArray("DCIRX5") << "";
    // Blanks do not count when the keyword is matched, yet the node keeps them.
    QTest::newRow("circles blank inside keyword")
        << "Circles" << QByteArray("D CIR 5") << "1       : D CIR 5";
    QTest::newRow("circles indented with tabs")
        << "Circles" << QByteArray("\t   dcir2 = 1,1,.25 \t") << "1       : DCIR2 = 1,1,.25";
    // Unlike a blank, an inner tab is not skipped, so it stands where the digit should be.
    QTest::newRow("tab inside stays in M") << "Circles" << QByteArray("DC\t5") << "";
    QTest::newRow("pattern at end with number") << "Circles" << QByteArray("  dc  ") << "";
    QTest::newRow("colors anywhere") << "Colors" << QByteArray("X PEN 3") << "1       : X PEN 3";
    // The first PEN is followed by #A, and the PEN3 behind it does not rescue the line.
    QTest::newRow("colors first pattern decides") << "Colors" << QByteArray("PEN#A PEN3") << "";
    QTest::newRow("colors pattern at end") << "Colors" << QByteArray("X PEN") << "";
    // The first V is the one in MOVE, with E after it, so V3 is not reached.
    QTest::newRow("variables first occurrence decides")
        << "Variables" << QByteArray("MOVE,V3") << "";
    QTest::newRow("variables later pattern")
        << "Variables" << QByteArray("x = dv 4") << "1       : X = DV 4";
    QTest::newRow("without number") << "Cut" << QByteArray("cut,ALL") << "1       : CUT,ALL";
    QTest::newRow("empty line") << "Cut" << QByteArray("") << "";
    QTest::newRow("blank line") << "Cut" << QByteArray("   \t ") << "";
    // The byte \xe4 is a Windows-1252 a-umlaut: it stays lower case.
    QTest::newRow("only upper-cases a to z")
        << "Use Files" << QByteArray("use(\xe4x)") << QStringLiteral("1       : USE(\u00e4X)");
}

void tst_LineScanner::singleLine() {
    QFETCH(QString, item);
    QFETCH(QByteArray, line);
    QFETCH(QString, node);
    const ScanResult r = scanLines(line, false, builtIn(item));
    if (node.isEmpty()) {
        QCOMPARE(r.count(), 0);
        // Without a hit there is no node 0 to read below.
        return;
    }
    QCOMPARE(r.count(), 1);
    QCOMPARE(r.nodeText(0), node);
}

void tst_LineScanner::nodesCarryLineNumbersAcrossLineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray("x\r\ndc1\r\n\r\nc2\r\n");
    QTest::newRow("LF") << QByteArray("x\ndc1\n\nc2\n");
    QTest::newRow("lone CR") << QByteArray("x\rdc1\r\rc2\r");
    QTest::newRow("mixed, no final line end") << QByteArray("x\ndc1\r\r\nc2");
}

void tst_LineScanner::nodesCarryLineNumbersAcrossLineEnds() {
    QFETCH(QByteArray, bytes);
    const ScanResult r = scanLines(bytes, false, builtIn(QStringLiteral("Circles")));
    QCOMPARE(nodes(r), (QStringList{"2       : DC1", "4       : C2"}));
}

// Candidates are looked for sixteen bytes at a time: a pattern far into a line counts, one in
// the bytes after a line's end does not.
void tst_LineScanner::anywhereSeesTheWholeLineAndNoMore() {
    const QByteArray bytes("x = 1 + 2 + 3 + 4 + dv 5\r\n"
                           "ab\r\n"
                           "v1 = 1234567890123\r\n"
                           "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx v2\r\n"
                           "a v\n"
                           "3");
    const ScanResult r = scanLines(bytes, false, builtIn(QStringLiteral("Variables")));
    QCOMPARE(nodes(r),
             (QStringList{"1       : X = 1 + 2 + 3 + 4 + DV 5", "3       : V1 = 1234567890123",
                          "4       : XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX V2"}));
}

void tst_LineScanner::nonAsciiTextKeepsItsCharacters() {
    const QString line = QStringLiteral("dcir1 = \u00e9t\u00e9 \u20ac");
    const ScanResult utf8 = scanLines(line.toUtf8(), true, builtIn(QStringLiteral("Circles")));
    QCOMPARE(nodes(utf8), QStringList{QStringLiteral("1       : DCIR1 = \u00e9T\u00e9 \u20ac")});
    // In Windows-1252 the bytes E9 and 80 are the same e-acute and euro sign, so both scans must
    // give equal nodes.
    const ScanResult cp1252 =
        scanLines(QByteArray("dcir1 = \xe9t\xe9 \x80"), false, builtIn(QStringLiteral("Circles")));
    QCOMPARE(nodes(cp1252), nodes(utf8));

    SearchItem euro;
    euro.patterns[0] = QStringLiteral("\u20ac");
    euro.withNumber = true;
    // The literal is split because a 5 directly after \x80 would be read as part of the hex
    // escape.
    QCOMPARE(scanLines(QByteArray("\x80"
                                  "5"),
                       false, euro)
                 .count(),
             1);
    QCOMPARE(scanLines(QStringLiteral("\u20ac5").toUtf8(), true, euro).count(), 1);
}

void tst_LineScanner::itemWithoutPatternsFindsNothing() {
    const QByteArray text("a\r\nb\r\n");
    QCOMPARE(scanLines(text, false, ParseItemText(QStringLiteral("Blank"))).count(), 0);
    SearchItem lower;
    // Patterns are compared with upper-cased text without blanks, so neither a lower-case pattern
    // nor one holding a blank can match: dc1 is seen as DC1, and D C1 as DC1 too.
    lower.patterns = {QStringLiteral("dc"), QStringLiteral("D C"), QString()};
    QCOMPARE(scanLines(QByteArray("dc1\r\nD C1"), false, lower).count(), 0);
}

// This main creates no GUI application, so the test needs no display. The moc include has to
// follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_LineScanner)
#include "tst_LineScanner.moc"
