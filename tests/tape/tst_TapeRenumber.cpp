/*
 * Checks that blocks get new N numbers and that the jumps to them, by GOTO, M97 P and M99 P,
 * follow. Each row gives a tape and an Opts, which run turns into the options and dialect of
 * TapeRenumber::run. One test applies the edits and compares the tape, one compares the error and
 * the lines with missing targets, and one the warnings. The slots are only declared in the class,
 * since their bodies need Opts and its metatype first.
 */
#include "tape/TapeRenumber.h"

#include <QTest>

class tst_TapeRenumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renumbers_data();
    void renumbers();
    void refuses_data();
    void refuses();
    void warns_data();
    void warns();
};

namespace {

struct Opts {
    int start = 10;
    int step = 10;
    // Least width of a number, filled with leading zeros: 4 makes 10 into N0010, and 0 adds none.
    int digits = 0;
    bool onlyNumbered = false;
    bool remove = false;
    // Past 99999 the numbers go on from 1; without it such a tape is refused.
    bool wrap = false;
    int first = 0;
    // Lines count from zero and the last one is included; -1 runs to the end of the tape.
    int last = -1;
    bool comments = false;
    bool empty = false;
    bool assignments = false;
    bool programs = false;
    bool semicolonEnds = false; ///< the machine reads ";" as the end of a block
    TapeRenumber::Options options() const {
        TapeRenumber::Options o;
        o.start = start;
        o.step = step;
        o.digits = digits;
        o.onlyNumbered = onlyNumbered;
        o.remove = remove;
        o.wrap = wrap;
        o.firstLine = first;
        o.lastLine = last;
        o.numberComments = comments;
        o.numberEmpty = empty;
        o.numberAssignments = assignments;
        o.numberPrograms = programs;
        return o;
    }
};

// The flag is turned round for the dialect: unless semicolonEnds is set, what follows ";" is a
// comment and is left alone.
TapeRenumber::Result run(const QByteArray& tape, const Opts& o) {
    return TapeRenumber::run(tape, o.options(), TapeDialect{!o.semicolonEnds});
}

} // namespace

// Must stand outside any namespace, after Opts is complete and before the first column that holds
// one.
Q_DECLARE_METATYPE(Opts)

void tst_TapeRenumber::renumbers_data() {
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<Opts>("options");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("a slash stays first")
        << QByteArray("/N5 X1\n") << Opts{} << QByteArray("/N10 X1\n");
    // The digit after a slash belongs to the slash, so the number goes behind both: "/2 G1 X2"
    // becomes "/2 N30 G1 X2".
    QTest::newRow("a slashed block without a number takes one after the slash")
        << QByteArray("G0 X0\n/X1\n/2 G1 X2\n") << Opts{}
        << QByteArray("N10 G0 X0\n/N20 X1\n/2 N30 G1 X2\n");
    QTest::newRow("a number in a comment is left")
        << QByteArray("(N99)\nG1 X1 (N98)\n") << Opts{} << QByteArray("(N99)\nN10 G1 X1 (N98)\n");
    // N20 is the fourth block, so it becomes 100 + 3 * 100 = 400 and the GOTO before it must
    // already know that. New numbers have to be settled before jumps are written.
    QTest::newRow("GOTO follows its block")
        << QByteArray("N5 #1=1\nN10 IF[#1GT0]GOTO20\nN15 X1\nN20 M30\n") << Opts{100, 100}
        << QByteArray("N100 #1=1\nN200 IF[#1GT0]GOTO400\nN300 X1\nN400 M30\n");
    QTest::newRow("GOTO back to a block before it")
        << QByteArray("N1 #1=0\nN2 #1=#1+1\nN3 IF[#1LT3]GOTO2\nN4 M30\n") << Opts{10, 10}
        << QByteArray("N10 #1=0\nN20 #1=#1+1\nN30 IF[#1LT3]GOTO20\nN40 M30\n");
    QTest::newRow("M97 P follows its block")
        << QByteArray("N10 M97 P100\nN20 M30\nN100 X1\nN110 M99\n") << Opts{}
        << QByteArray("N10 M97 P30\nN20 M30\nN30 X1\nN40 M99\n");
    // N20 stands in both programs. The P20 of M99 means the one in O1, now N110, and not the block
    // it stands in, now N140. The P2 of M98 names a program and is left, and the count runs on
    // from O1 into O2.
    QTest::newRow("M99 P returns to the caller's block")
        << QByteArray("O1\nN10 M98 P2\nN20 X1\nN30 M30\nO2\nN10 X2\nN20 M99 P20\n") << Opts{100, 10}
        << QByteArray("O1\nN100 M98 P2\nN110 X1\nN120 M30\nO2\nN130 X2\nN140 M99 P110\n");
    QTest::newRow("an empty line takes no number") << QByteArray("G0 X1\n\n   \nG1 X2\n") << Opts{}
                                                   << QByteArray("N10 G0 X1\n\n   \nN20 G1 X2\n");
    QTest::newRow("percent and program number lines take none")
        << QByteArray("%\nO1000 (PART)\nG0 X1\nM30\n%\n") << Opts{}
        << QByteArray("%\nO1000 (PART)\nN10 G0 X1\nN20 M30\n%\n");
    QTest::newRow("the leader takes none")
        << QByteArray("%TITLE X1\nG0 X1\n") << Opts{} << QByteArray("%TITLE X1\nN10 G0 X1\n");
    QTest::newRow("an assignment takes none") << QByteArray("#101=2.5\nG1 X[#101*2]\n") << Opts{}
                                              << QByteArray("#101=2.5\nN10 G1 X[#101*2]\n");
    QTest::newRow("CR LF kept") << QByteArray("G0 X1\r\nG1 X2\r\n") << Opts{}
                                << QByteArray("N10 G0 X1\r\nN20 G1 X2\r\n");
    // The new number is spaced as the tape is: no blank follows it where the words of the tape
    // have none between them.
    QTest::newRow("a packed tape gets packed numbers")
        << QByteArray("G0X1\nG1X2\n") << Opts{} << QByteArray("N10G0X1\nN20G1X2\n");
    QTest::newRow("a line beginning G0 is numbered")
        << QByteArray("N1 G90\nG0 X1\nG00Y2\n") << Opts{}
        << QByteArray("N10 G90\nN20 G0 X1\nN30 G00Y2\n");
    QTest::newRow("digits with leading zeros")
        << QByteArray("N1 X1\nN2 X2\n") << Opts{10, 10, 4} << QByteArray("N0010 X1\nN0020 X2\n");
    QTest::newRow("only the numbered blocks")
        << QByteArray("N5 X1\nX2\nN7 X3\n") << Opts{10, 10, 0, true}
        << QByteArray("N10 X1\nX2\nN20 X3\n");
    // The blank after a number goes with it, and a block that was only a number leaves an empty
    // line with its own line end.
    QTest::newRow("the numbers taken away, the slash kept")
        << QByteArray("/N10 X1\nN20 G1 X2\nN30\r\nX4\n") << Opts{10, 10, 0, false, true}
        << QByteArray("/X1\nG1 X2\n\r\nX4\n");
    QTest::newRow("a part of the tape") << QByteArray("N10 X1\nN20 X2\nN30 X3\nN40 X4\n")
                                        << Opts{100, 10, 0, false, false, false, 1, 2}
                                        << QByteArray("N10 X1\nN100 X2\nN110 X3\nN40 X4\n");
    QTest::newRow("a target outside the part follows a block inside it")
        << QByteArray("N1 GOTO3\nN2 X2\nN3 X3\n") << Opts{50, 10, 0, false, false, false, 2, 2}
        << QByteArray("N1 GOTO50\nN2 X2\nN50 X3\n");
    QTest::newRow("lower case kept") << QByteArray("n5 x1\n") << Opts{} << QByteArray("n10 x1\n");
    // 99995 + 5 is 100000, past the limit, so the second block gets 1 and the third 1 + 5 = 6.
    QTest::newRow("past 99999 wrapped when set")
        << QByteArray("X1\nX2\nX3\n") << Opts{99995, 5, 0, false, false, true}
        << QByteArray("N99995X1\nN1X2\nN6X3\n");
    // There is no block N99, so reading the GOTO in the comment would refuse the whole tape.
    QTest::newRow("a semicolon comment is not read")
        << QByteArray("G0 X1 ; GOTO99\n") << Opts{} << QByteArray("N10 G0 X1 ; GOTO99\n");

    // The lines that take no number unless asked.
    QTest::newRow("comment lines when asked")
        << QByteArray("(OP1)\nG0 X1\n") << Opts{.comments = true}
        << QByteArray("N10 (OP1)\nN20 G0 X1\n");
    // A number alone on its line has no blank after it, and goes before the CR of a CR LF.
    QTest::newRow("empty lines when asked")
        << QByteArray("G0 X1\n\nG1 X2\r\n\r\n") << Opts{.empty = true}
        << QByteArray("N10 G0 X1\nN20\nN30 G1 X2\r\nN40\r\n");
    QTest::newRow("assignments when asked")
        << QByteArray("#101=2.5\nG1 X[#101*2]\n") << Opts{.assignments = true}
        << QByteArray("N10 #101=2.5\nN20 G1 X[#101*2]\n");
    QTest::newRow("program lines when asked, percent lines never")
        << QByteArray("%\nO1000 (PART)\nG0 X1\nM30\n%\n")
        << Opts{.comments = true, .empty = true, .assignments = true, .programs = true}
        << QByteArray("%\nN10 O1000 (PART)\nN20 G0 X1\nN30 M30\n%\n");
    QTest::newRow("asked for comments, an assignment still takes none")
        << QByteArray("(A)\n#1=0\nG0 X1\n") << Opts{.comments = true}
        << QByteArray("N10 (A)\n#1=0\nN20 G0 X1\n");
    // onlyNumbered wins over comments: "(A)" has no number and gets none, while "(B)" has one and
    // is renumbered.
    QTest::newRow("only the numbered blocks, asked or not")
        << QByteArray("(A)\nN5 (B)\nX1\n") << Opts{.onlyNumbered = true, .comments = true}
        << QByteArray("(A)\nN10 (B)\nX1\n");

    // Where ";" ends a block, every block of a line is one.
    QTest::newRow("semicolon ends: each block numbered")
        << QByteArray("G0 X1; G1 X2;\nG1 X3;\n") << Opts{.semicolonEnds = true}
        << QByteArray("N10 G0 X1; N20 G1 X2;\nN30 G1 X3;\n");
    QTest::newRow("semicolon ends: numbers renumbered in place")
        << QByteArray("N1 G0;N2 G1;N3 G2\n") << Opts{.semicolonEnds = true}
        << QByteArray("N10 G0;N20 G1;N30 G2\n");
    // Each block has its own slash, so the number goes behind the slash of that block, and behind
    // its digit in "/3 N30 X3".
    QTest::newRow("semicolon ends: the slash of a later block stays first")
        << QByteArray("G0 X1;/G1 X2;/3 X3\n") << Opts{.semicolonEnds = true}
        << QByteArray("N10 G0 X1;/N20 G1 X2;/3 N30 X3\n");
    QTest::newRow("semicolon ends: a comment block takes none")
        << QByteArray("G0 X1;(OP)\n") << Opts{.semicolonEnds = true}
        << QByteArray("N10 G0 X1;(OP)\n");
    QTest::newRow("semicolon ends: a GOTO target in a later block follows it")
        << QByteArray("N1 #1=0;N2 #1=#1+1;N3 IF[#1LT3]GOTO2\n")
        << Opts{.start = 100, .semicolonEnds = true}
        << QByteArray("N100 #1=0;N110 #1=#1+1;N120 IF[#1LT3]GOTO110\n");
    // The blank before N30 belongs to the tape and stays; only the number and the blank after it
    // are taken.
    QTest::newRow("semicolon ends: numbers taken from every block")
        << QByteArray("N10 G0;N20 G1; N30 G2\n") << Opts{.remove = true, .semicolonEnds = true}
        << QByteArray("G0;G1; G2\n");
    // The percent and O1 are blocks of their own here and take no number, so the count begins at
    // the third block of the line.
    QTest::newRow("semicolon ends: a program number after one")
        << QByteArray("%;O1;N1 GOTO2;N2 M30\n") << Opts{.semicolonEnds = true}
        << QByteArray("%;O1;N10 GOTO20;N20 M30\n");
}

void tst_TapeRenumber::renumbers() {
    QFETCH(QByteArray, tape);
    QFETCH(Opts, options);
    QFETCH(QByteArray, expected);
    const TapeRenumber::Result r = run(tape, options);
    // Checked first, so a tape refused by mistake shows its error and not just a tape that
    // differs.
    QCOMPARE(r.error, QString());
    QCOMPARE(r.edits.appliedTo(tape), expected);
}

void tst_TapeRenumber::refuses_data() {
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<Opts>("options");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("missingLines");
    QTest::newRow("a missing target")
        << QByteArray("N10 X1\nN20 GOTO30\nN40 M99 P77\n") << Opts{}
        << "line 2: no block N30 for GOTO30 (targets missing on lines 2, 3)" << QList<int>{1, 2};
    // The second block would get 99995 + 5 = 100000, and wrap is not set.
    QTest::newRow("99995 and three blocks by 5")
        << QByteArray("X1\nX2\nX3\n") << Opts{99995, 5}
        << "line 2 would be numbered 100000, past 99999" << QList<int>{};
    // Taking the numbers away would leave GOTO20 without its block, so the tape is refused.
    QTest::newRow("numbers taken from the targets of GOTO")
        << QByteArray("N10 GOTO20\nN20 M30\n") << Opts{10, 10, 0, false, true}
        << "line 1: GOTO20 would lose block N20" << QList<int>{0};
}

void tst_TapeRenumber::refuses() {
    QFETCH(QByteArray, tape);
    QFETCH(Opts, options);
    QFETCH(QString, error);
    QFETCH(QList<int>, missingLines);
    const TapeRenumber::Result r = run(tape, options);
    QCOMPARE(r.error, error);
    QCOMPARE(QList<int>(r.missingTargetLines.begin(), r.missingTargetLines.end()), missingLines);
}

void tst_TapeRenumber::warns_data() {
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<Opts>("options");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("wrapped") << QByteArray("X1\nX2\n") << Opts{99999, 1, 0, false, false, true}
                             << QStringList{"numbers past 99999 went on from 1"};
    QTest::newRow("a part renumbered onto a number outside it")
        << QByteArray("N10 X1\nN20 X2\n") << Opts{10, 10, 0, false, false, false, 1, 1}
        << QStringList{"N10 now stands on lines 1 and 2"};
    // The tape has N10 twice, but both blocks get new numbers, 10 and 20, so nothing is left to
    // warn of.
    QTest::newRow("the whole tape") << QByteArray("N10 X1\nN10 X2\n") << Opts{} << QStringList{};
}

void tst_TapeRenumber::warns() {
    QFETCH(QByteArray, tape);
    QFETCH(Opts, options);
    QFETCH(QStringList, warnings);
    QCOMPARE(run(tape, options).warnings, warnings);
}

QTEST_GUILESS_MAIN(tst_TapeRenumber)
#include "tst_TapeRenumber.moc"
