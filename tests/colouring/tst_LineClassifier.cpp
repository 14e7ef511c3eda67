/*
 * Checks how source lines and tape blocks are divided into colour classes, which language a path
 * gets, and whether the colours chosen for the classes can be read. The classifier gives one class
 * per byte, and maskOf() turns these into a string of code letters, so an expected mask lines up
 * byte for byte with its line. The statement words come from statementWords(), which is also held
 * against the built-in search items. The theme tests measure the contrast of the class colours on
 * several backgrounds.
 */
#include "colouring/ClassTheme.h"
#include "colouring/LineClassifier.h"
#include "searchlist/SearchItem.h"
#include "searchlist/StatementTable.h"

#include <QtTest>

#include <cctype>
#include <vector>

namespace {

// One letter per class, in the order of TextClass.
constexpr char kCodes[] = ".gmclvfknb$NGMAW%/ie";

// Returns a mask as long as the line. The classifier writes through a bare pointer, so out needs
// one entry per byte before the call. The word table is built on the first call and kept for later
// ones; the dialect has an effect on tapes alone.
QByteArray maskOf(ColourLanguage language, const QByteArray& line, TapeDialect dialect = {}) {
    static const CompacWords words = statementWords();
    std::vector<TextClass> out(size_t(line.size()));
    if (language == ColourLanguage::Compac)
        LineClassifier::compac(line, words, out.data());
    else
        LineClassifier::tape(line, out.data(), dialect);
    // The class value is the index into kCodes, so a class added to TextClass needs its letter at
    // the same place there. Value 0, plain, gives '.', and value 1, geometry, gives 'g'.
    QByteArray mask;
    for (const TextClass c : out)
        mask += kCodes[int(c)];
    return mask;
}

} // namespace

class tst_LineClassifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classifies_data();
    void classifies();
    void tapeSemicolonByMachine();
    void wordsComeFromTheSearchItems();
    void longLine();
    void languageByPath_data();
    void languageByPath();
    void themeIsReadable_data();
    void themeIsReadable();
};

void tst_LineClassifier::classifies_data() {
    QTest::addColumn<ColourLanguage>("language");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("mask");
    const auto c = ColourLanguage::Compac;
    const auto t = ColourLanguage::Tape;
    // . plain  g geometry  m motion  c control  l label  v variable  f file  k machine
    // n number  b brace  $ comment  N block  G g-code  M m-code  A axis  W F/S/T/D  % start
    // / block delete  i macro word  e expression
    QTest::newRow("point") << c << QByteArray("DPT1,0,0") << QByteArray("gggn.n.n");
    // The point of 2.5 belongs to the number. The P of P1 stays plain, since it isn't the line's
    // statement word.
    QTest::newRow("short form") << c << QByteArray("DC3,P1,2.5") << QByteArray("ggn..n.nnn");
    QTest::newRow("single letter") << c << QByteArray("L4,P1,P2") << QByteArray("gn..n..n");
    // Blanks typed inside the word are coloured with it, so "d ln" gives gggg, while the blank
    // between the word and the 2 is plain.
    QTest::newRow("lower case, blanks in the word")
        << c << QByteArray("d ln 2,p1,45") << QByteArray("gggg.n..n.nn");
    QTest::newRow("leading blanks") << c << QByteArray("   CUT") << QByteArray("...mmm");
    // IPM gets its class after the comma, but the C of C1 in the next row doesn't: some words
    // count anywhere on a line, others just as its statement.
    QTest::newRow("cut with feed") << c << QByteArray("CUT,IPM20") << QByteArray("mmm.mmmnn");
    QTest::newRow("circle in") << c << QByteArray("ICON,C1") << QByteArray("mmmm..n");
    QTest::newRow("goto label") << c << QByteArray("GOTO<10>") << QByteArray("ccccllll");
    QTest::newRow("label then do") << c << QByteArray("<5> DO#3") << QByteArray("lll.ccvv");
    QTest::newRow("variables") << c << QByteArray("#12=#3+1") << QByteArray("vvv.vv.n");
    // DIRPTH and FILE are coloured inside the parentheses of GEMFIL, while the names A and B stay
    // plain.
    QTest::newRow("nested file statement")
        << c << QByteArray("GEMFIL(DIRPTH(A),FILE(B))") << QByteArray("ffffffbffffffb.b.ffffb.bb");
    QTest::newRow("use") << c << QByteArray("USE(PART)") << QByteArray("fffb....b");
    QTest::newRow("machine") << c << QByteArray("MACHIN,MILL") << QByteArray("kkkkkk.....");
    QTest::newRow("tool change") << c << QByteArray("ATCHG,T2") << QByteArray("kkkkk..n");
    QTest::newRow("xftm") << c << QByteArray("XFTM,2") << QByteArray("kkkk.n");
    QTest::newRow("dollar comment") << c << QByteArray("$ CUT DPT1") << QByteArray("$$$$$$$$$$");
    // INSRT turns its line into text, its own word included, so the CUT in it isn't motion.
    QTest::newRow("insrt text") << c << QByteArray("INSRT,CUT NOW") << QByteArray("$$$$$$$$$$$$$");
    QTest::newRow("insrt text after a blank")
        << c << QByteArray("INSRT M08 (COOLANT)") << QByteArray(19, '$');
    QTest::newRow("statement word, then a word")
        << c << QByteArray("CUT FAST") << QByteArray("mmm.....");
    QTest::newRow("unknown word") << c << QByteArray("FOO1") << QByteArray("...n");
    // The 21 letters are taken as one word, so the CUT they start with gives them no colour.
    QTest::newRow("word longer than any")
        << c << QByteArray("CUTTINGCUTTINGCUTTING") << QByteArray(21, '.');
    QTest::newRow("empty") << c << QByteArray() << QByteArray();
    // A label, then the line's statement word.
    QTest::newRow("label then statement, no blank")
        << c << QByteArray("<10>CUT,IPM5") << QByteArray("llllmmm.mmmn");
    QTest::newRow("label then geometry")
        << c << QByteArray("<5>DPT1,0,0") << QByteArray("lllgggn.n.n");
    QTest::newRow("label then text")
        << c << QByteArray("<5> INSRT,HI") << QByteArray("lll.$$$$$$$$");
    QTest::newRow("label alone") << c << QByteArray("<5>") << QByteArray("lll");
    // Without the ">" there is no label, and CUT doesn't stand first on the line, so the 5 alone
    // gets a class.
    QTest::newRow("label not closed") << c << QByteArray("<5 CUT") << QByteArray(".n....");
    // Text lines: everything after the word is text, whatever it holds.
    QTest::newRow("inserted code") << c << QByteArray("INSRTS,G01 X1") << QByteArray(13, '$');
    QTest::newRow("insrt lower case, blank before the comma")
        << c << QByteArray("insrt ,abc") << QByteArray(10, '$');
    QTest::newRow("insrt text holding words, labels, a dollar")
        << c << QByteArray("  INSRT,CUT <5> $X (A)") << QByteArray("..") + QByteArray(20, '$');
    // A "$" first on the line makes the line a comment (a statement kept but not used).
    QTest::newRow("dollar after blanks") << c << QByteArray("  $USE(A)") << QByteArray("..$$$$$$$");
    // After a statement a "$" starts no comment: it is plain, and the 1 is a number as usual.
    QTest::newRow("dollar inside a line") << c << QByteArray("CUT $1") << QByteArray("mmm..n");
    // Names in the parentheses of the file statements are names: no word or number in them.
    QTest::newRow("use file name") << c << QByteArray("USE(PART1)") << QByteArray("fffb.....b");
    QTest::newRow("save file name") << c << QByteArray("SAVE(CUT2)") << QByteArray("ffffb....b");
    // IPM is a motion word in "cut with feed", but as a folder name inside DIRPTH's parentheses it
    // is plain, and so is the digit of A1.
    QTest::newRow("model file with a folder")
        << c << QByteArray("GEMFIL(DIRPTH(C:\\IPM\\),FILE(A1))")
        << QByteArray("ffffffbffffffb.......b.ffffb..bb");
    QTest::newRow("model file in lower case") << c << QByteArray("gemfil(dirpth(c:\\m\\),file(x))")
                                              << QByteArray("ffffffbffffffb.....b.ffffb.bb");
    QTest::newRow("a name not closed runs to the line's end")
        << c << QByteArray("USE(DPT1") << QByteArray("fffb....");

    QTest::newRow("tape block") << t << QByteArray("N10 G01 X1.5 Y-2 F200")
                                << QByteArray("NNN.GGG.AAAA.AAA.WWWW");
    QTest::newRow("tape lower case with comment") << t << QByteArray("n20 m3 s1200 t1 (drill it) ")
                                                  << QByteArray("NNN.MM.WWWWW.WW.$$$$$$$$$$.");
    // Blanks between a letter and its number belong to the word, so "G 2" gives GGG.
    QTest::newRow("tape blanks inside words")
        << t << QByteArray("G 2 I0.5 J0") << QByteArray("GGG.AAAA.AA");
    QTest::newRow("tape percent") << t << QByteArray("%") << QByteArray("%");
    QTest::newRow("tape program number") << t << QByteArray("O1234") << QByteArray("%%%%%");
    QTest::newRow("tape open comment") << t << QByteArray("(G01 X1") << QByteArray("$$$$$$$");
    QTest::newRow("tape letter alone") << t << QByteArray("X") << QByteArray(".");
    QTest::newRow("tape comment in parentheses") << t << QByteArray("(DIA)") << QByteArray("$$$$$");
    QTest::newRow("tape colon program number") << t << QByteArray(":1234") << QByteArray("%%%%%");
    QTest::newRow("tape program number and name")
        << t << QByteArray("O1234(PART)") << QByteArray("%%%%%$$$$$$");
    QTest::newRow("tape comment not closed")
        << t << QByteArray("G01(no close") << QByteArray("GGG$$$$$$$$$");
    QTest::newRow("tape axis word in a semicolon comment")
        << t << QByteArray("G0 X1 ;X5 Y2") << QByteArray("GG.AA.$$$$$$");
    // Brackets take the expression class, and GT is found though no blank parts it from its
    // neighbours. IF, [, #1, GT, 0, ], GOTO and 20 give ii, e, vv, ii, n, e, iiii and nn.
    QTest::newRow("tape macro statement")
        << t << QByteArray("IF[#1GT0]GOTO20") << QByteArray("iievviineiiiinn");
    // An O number is a program number at the start of a block. After N1 its letter is plain and
    // its digit a number.
    QTest::newRow("tape O inside a block") << t << QByteArray("N1 O5") << QByteArray("NN..n");
    QTest::newRow("tape block delete") << t << QByteArray("/N10 X1") << QByteArray("/NNN.AA");
    // The digit of the skip level takes the class of the slash. In the row above, N10 after a bare
    // slash is still a block number.
    QTest::newRow("tape skip level") << t << QByteArray("/2 G1 X1") << QByteArray("//.GG.AA");
    // Inside an expression the slash divides, so it gets the expression class and not the one for
    // block delete.
    QTest::newRow("tape slash inside an expression")
        << t << QByteArray("#1=#2/2") << QByteArray("vvevven");
    QTest::newRow("tape assignment") << t << QByteArray("#101=#102+1") << QByteArray("vvvvevvvven");
    // With a variable or an expression as its value, just the letter takes the axis class and the
    // value is coloured by its parts. A plain number is coloured with its letter, as X1.5 gives
    // AAAA.
    QTest::newRow("tape expression as a value")
        << t << QByteArray("G1 X[#101*2] Y#5") << QByteArray("GG.Aevvvvene.Avv");
    // The bracketed address is part of the variable: all 7 bytes of #[#1+2] are v, and the
    // expression class starts at the "=".
    QTest::newRow("tape variable by expression")
        << t << QByteArray("#[#1+2]=3") << QByteArray("vvvvvvven");
    QTest::newRow("tape function") << t << QByteArray("#1=SIN[30]") << QByteArray("vveiiienne");
    QTest::newRow("tape loop") << t << QByteArray("WHILE[#1LT10]DO1")
                               << QByteArray("iiiiievviinneiin");
    QTest::newRow("tape loop end") << t << QByteArray("END1") << QByteArray("iiin");
    // Text after the "%" is a title and takes the comment class, so its letters aren't read as
    // words.
    QTest::newRow("tape leader") << t << QByteArray("%TITLE") << QByteArray("%$$$$$");
    QTest::newRow("tape program name") << t << QByteArray("<PART_A>") << QByteArray("%%%%%%%%");
}

void tst_LineClassifier::classifies() {
    QFETCH(ColourLanguage, language);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, mask);
    QCOMPARE(maskOf(language, line), mask);
}

void tst_LineClassifier::tapeSemicolonByMachine() {
    // A machine that takes ";" as the end of a block reads on after it.
    QCOMPARE(maskOf(ColourLanguage::Tape, "G0 X1; Y2", TapeDialect{false}),
             QByteArray("GG.AA..AA"));
    // With true the ";" opens a comment, which takes the 4 bytes from there to the end of the
    // line.
    QCOMPARE(maskOf(ColourLanguage::Tape, "G0 X1; Y2", TapeDialect{true}), QByteArray("GG.AA$$$$"));
}

void tst_LineClassifier::wordsComeFromTheSearchItems() {
    // A line a built-in item finds by its statement word starts coloured.
    for (const SearchItem& item : builtInSearchItems()) {
        // The cast to uchar below is needed because isalpha() is undefined for a negative char,
        // and a Latin-1 letter above 127 can be one.
        const QByteArray pattern = item.patterns[0].toLatin1();
        if (pattern.isEmpty() || !std::isalpha(uchar(pattern[0])))
            continue;
        // The added digit makes the pattern a numbered statement, as DPT becomes DPT1. A first
        // byte that is plain or a number means the word wasn't recognised.
        const QByteArray mask = maskOf(ColourLanguage::Compac, pattern + "1");
        QVERIFY2(mask[0] != '.' && mask[0] != 'n', pattern.constData());
    }
    const CompacWords words = statementWords();
    QCOMPARE(words.statements.value("DO"), TextClass::Control);
    QCOMPARE(words.statements.value("DPT"), TextClass::Geometry);
    QCOMPARE(words.anywhere.value("DIRPTH"), TextClass::FileStatement);
    // The statements table serves the start of a line, and the anywhere table serves words further
    // along, such as DIRPTH inside GEMFIL. With DPT in the second table, a DPT later on a line
    // would turn into geometry.
    QVERIFY(!words.anywhere.contains("DPT"));
}

void tst_LineClassifier::longLine() {
    QByteArray line = "DPT1";
    // The line grows by 5 bytes from 4 and stops at 100004. Checking both ends shows that the
    // classes don't drift over the length: the last ",12.5" still gives ".nnnn".
    while (line.size() < 100000)
        line += ",12.5";
    const QByteArray mask = maskOf(ColourLanguage::Compac, line);
    QCOMPARE(mask.size(), line.size());
    QVERIFY(mask.startsWith("gggn.nnnn.nnnn"));
    QVERIFY(mask.endsWith(".nnnn"));

    QByteArray block = "N1";
    // Here 6 bytes are added at a time to the first 2, which also stops at 100004. The N word
    // appears once, so the rest must be axis words up to the last byte.
    while (block.size() < 100000)
        block += " X1.25";
    const QByteArray tapeMask = maskOf(ColourLanguage::Tape, block);
    QVERIFY(tapeMask.startsWith("NN.AAAAA.AAAAA"));
    QVERIFY(tapeMask.endsWith(".AAAAA"));
}

void tst_LineClassifier::languageByPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<ColourLanguage>("language");
    QTest::newRow("source") << "/p/PART.SRC" << false << ColourLanguage::Compac;
    QTest::newRow("use") << "/p/a.use" << false << ColourLanguage::Compac;
    QTest::newRow("listing") << "C:\\p\\a.lst" << false << ColourLanguage::Compac;
    QTest::newRow("lis") << "/p/a.lis" << false << ColourLanguage::Compac;
    // This name has no extension, yet it gets a language, while "readme" further down gets none.
    QTest::newRow("untitled") << "untitled3" << false << ColourLanguage::Compac;
    QTest::newRow("tape") << "/p/a.TAP" << false << ColourLanguage::Tape;
    QTest::newRow("text") << "/p/a.txt" << false << ColourLanguage::None;
    // The dot belongs to the folder, so the extension has to be looked for in the last part of the
    // path.
    QTest::newRow("no extension, dotted folder")
        << "/p.src/readme" << false << ColourLanguage::None;
    // The rich flag wins over the extension: the same .src path would otherwise be Compac.
    QTest::newRow("rich text") << "/p/a.src" << true << ColourLanguage::None;
}

void tst_LineClassifier::languageByPath() {
    QFETCH(QString, path);
    QFETCH(bool, rich);
    QFETCH(ColourLanguage, language);
    QCOMPARE(colourLanguageFor(path, rich), language);
}

void tst_LineClassifier::themeIsReadable_data() {
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("text");
    // Colours are written 0xRRGGBB, so 0x000080 has its 0x80 in the blue byte.
    QTest::newRow("default white, navy text") << 0xFFFFFFu << 0x000080u;
    QTest::newRow("black, white text") << 0x000000u << 0xFFFFFFu;
    QTest::newRow("navy, yellow text") << 0x000080u << 0xFFFF00u;
    QTest::newRow("cream, black text") << 0xFFFBF0u << 0x000000u;
    QTest::newRow("mid grey, black text") << 0x808080u << 0x000000u;
    QTest::newRow("teal, white text") << 0x008080u << 0xFFFFFFu;
}

void tst_LineClassifier::themeIsReadable() {
    QFETCH(quint32, background);
    QFETCH(quint32, text);
    const ClassTheme::Colours colours = ClassTheme::colours(background, text);
    // Class 0 is plain text and must keep the user's own colour unchanged.
    QCOMPARE(colours[0], text);
    // Each class reads at least as well as the usual 4.5:1, or as well as the user's own text.
    const double floor = qMin(4.5, ClassTheme::contrast(text, background));
    for (int i = 0; i < kTextClassCount; ++i)
        QVERIFY2(ClassTheme::contrast(colours[size_t(i)], background) >= floor - 1e-9,
                 qPrintable(QStringLiteral("class %1: %2 on %3")
                                .arg(i)
                                .arg(colours[size_t(i)], 6, 16, QLatin1Char('0'))
                                .arg(background, 6, 16, QLatin1Char('0'))));
    // On the standard backgrounds the classes are coloured, not all the text colour.
    if (background == 0xFFFFFFu || background == 0x000000u)
        for (int i = 1; i < kTextClassCount; ++i)
            QVERIFY(ClassTheme::contrast(colours[size_t(i)], background) >= 4.5);
}

QTEST_GUILESS_MAIN(tst_LineClassifier)
#include "tst_LineClassifier.moc"
