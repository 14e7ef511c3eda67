/*
 * Checks how tape lines are cut into tokens, how the lexer carries its leader state from line to
 * line, and how a number is read from a word. written() turns a token list into text for
 * comparison with the rows, and gives an error text instead when the tokens don't fit the line. A
 * new or reset lexer is still waiting for the first "%", so tests of ordinary blocks call
 * setBeforeFirstPercent(false) before they lex.
 */
#include "colouring/TapeBlockLexer.h"

#include <QtTest>

namespace {

// Names the kinds that written() prints as kind'text'. Kinds with a written form of their own
// would get "?" here, but written() deals with them before it asks for a name.
const char* kindName(TapeTokenKind kind) {
    switch (kind) {
    case TapeTokenKind::Percent:
        return "pct";
    case TapeTokenKind::Leader:
        return "leader";
    case TapeTokenKind::EndOfBlock:
        return "eob";
    case TapeTokenKind::Variable:
        return "var";
    case TapeTokenKind::Bracket:
        return "br";
    case TapeTokenKind::Operator:
        return "op";
    case TapeTokenKind::MacroWord:
        return "macro";
    case TapeTokenKind::Function:
        return "fn";
    case TapeTokenKind::Number:
        return "num";
    case TapeTokenKind::Unknown:
        return "unknown";
    default:
        return "?";
    }
}

/// The tokens of a line in a short written form: "_" a blank run, "word:X[ -1.5]" a word with
/// its letter and value bytes, "seq:", "prog:", "name:[..]", "del:LEVEL", "comment'..'", an
/// unclosed comment "open'..'", the others "kind'text'". Checks on the way that the tokens
/// cover the line without gaps and that a word's value follows its letter to its end.
QString written(QByteArrayView line, const std::vector<TapeToken>& tokens) {
    QStringList parts;
    int at = 0;
    for (const TapeToken& t : tokens) {
        // at is the end of the token before, so this one has to start exactly there. An empty
        // token is refused too, since it would cover nothing.
        if (t.start != at || t.length <= 0)
            return QStringLiteral("gap or overlap at %1").arg(t.start);
        at = t.start + t.length;
        const QString text = QString::fromLatin1(line.sliced(t.start, t.length));
        // The value is cut out for every token, so valueStart and valueLength must lie inside the
        // line even for a kind that has no value; sliced() doesn't allow a range outside it.
        const QString value = QString::fromLatin1(line.sliced(t.valueStart, t.valueLength));
        switch (t.kind) {
        case TapeTokenKind::Blank:
            parts << QStringLiteral("_");
            break;
        case TapeTokenKind::Word:
        case TapeTokenKind::Sequence:
        case TapeTokenKind::ProgramNumber: {
            // The letter is one byte, so the value starts right after it and ends with the token,
            // whose end is already in at. For "X - 1.5" the value is " - 1.5", with its blanks and
            // sign.
            if (t.valueStart != t.start + 1 || t.valueStart + t.valueLength != at)
                return QStringLiteral("value span of %1 is off").arg(text);
            const char* name = t.kind == TapeTokenKind::Word       ? "word"
                               : t.kind == TapeTokenKind::Sequence ? "seq"
                                                                   : "prog";
            // The letter comes from the token and not from the line, so "g2" is written with G and
            // ":1234" with O. An arg() call with several arguments fills the places in one pass,
            // so a "%" in a value couldn't be taken for a place.
            parts << QStringLiteral("%1:%2[%3]").arg(QLatin1String(name), QChar(t.letter), value);
            break;
        }
        case TapeTokenKind::ProgramName:
            parts << QStringLiteral("name:[%1]").arg(value);
            break;
        case TapeTokenKind::BlockDelete:
            parts << QStringLiteral("del:%1").arg(t.level);
            break;
        case TapeTokenKind::Comment:
            parts << QStringLiteral("%1'%2'").arg(t.unclosed ? "open" : "comment", text);
            break;
        default:
            parts << QStringLiteral("%1'%2'").arg(QLatin1String(kindName(t.kind)), text);
            break;
        }
    }
    // This finds bytes left over after the last token. An empty line without tokens passes, as
    // both sides are 0.
    if (at != int(line.size()))
        return QStringLiteral("tokens end at %1 of %2").arg(at).arg(line.size());
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_TapeBlockLexer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One line after the leader was read, in the default dialect (";" is a comment).
    void lexesALine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("tokens");
        // The next letter ends a word without a blank, and a number may lack digits on one side of
        // its point.
        QTest::newRow("words packed")
            << QByteArray("G01X-1.5Y2.Z.5F100")
            << "word:G[01] word:X[-1.5] word:Y[2.] word:Z[.5] word:F[100]";
        // Blanks after a letter or a sign go into the word's value, and the two blanks before Y
        // make a single blank token.
        QTest::newRow("blanks between letter, sign and number")
            << QByteArray("G 1 X - 1.5  Y+ 2") << "word:G[ 1] _ word:X[ - 1.5] _ word:Y[+ 2]";
        QTest::newRow("lower case")
            << QByteArray("g2x1.i-.5") << "word:G[2] word:X[1.] word:I[-.5]";
        QTest::newRow("sequence, then words")
            << QByteArray("N10 G0 X5") << "seq:N[10] _ word:G[0] _ word:X[5]";
        QTest::newRow("program number at the start")
            << QByteArray("O1234 (PART)") << "prog:O[1234] _ comment'(PART)'";
        QTest::newRow("program number after blanks") << QByteArray("  O0001") << "_ prog:O[0001]";
        QTest::newRow("old program number") << QByteArray(":1234") << "prog:O[1234]";
        QTest::newRow("program name") << QByteArray("<PART_A> G0") << "name:[PART_A] _ word:G[0]";
        QTest::newRow("O after the start is a word")
            << QByteArray("G0 O12") << "word:G[0] _ word:O[12]";
        // Program numbers and names belong to the start of a block. After X1 the ":" is unknown by
        // itself, the 2 is a bare number, and <A> is one unknown token.
        QTest::newRow(": and < after the start are unknown")
            << QByteArray("X1:2<A>") << "word:X[1] unknown':' num'2' unknown'<A>'";
        // A slash without a digit means level 1, and N20 right after it is still taken as the
        // sequence number.
        QTest::newRow("block delete") << QByteArray("/N20 X5") << "del:1 seq:N[20] _ word:X[5]";
        QTest::newRow("block delete level") << QByteArray("/2 X5") << "del:2 _ word:X[5]";
        QTest::newRow("comment closed mid-line")
            << QByteArray("G0(RAPID)X1") << "word:G[0] comment'(RAPID)' word:X[1]";
        QTest::newRow("comment not closed")
            << QByteArray("T1 M6 (FACE MILL") << "word:T[1] _ word:M[6] _ open'(FACE MILL'";
        // The first ")" closes the comment, which leaves "C)" over as one unknown token.
        QTest::newRow("comment is not nested")
            << QByteArray("(A (B) C)") << "comment'(A (B)' _ unknown'C)'";
        QTest::newRow("semicolon comment")
            << QByteArray("G1 X1 ; feed (in)") << "word:G[1] _ word:X[1] _ comment'; feed (in)'";
        QTest::newRow("a second percent") << QByteArray("%") << "pct'%'";
        QTest::newRow("variable") << QByteArray("#101=5.5") << "var'#101' op'=' num'5.5'";
        // Brackets right after "#" stay inside the variable token and aren't split into bracket
        // and operator tokens.
        QTest::newRow("indirect variable")
            << QByteArray("#[#1+2]=#101") << "var'#[#1+2]' op'=' var'#101'";
        QTest::newRow("word with a variable")
            << QByteArray("X#5 Y-#6") << "word:X[#5] _ word:Y[-#6]";
        // The value runs to the bracket that matches its first one, so the inner "]" of [[#1+1]/2]
        // doesn't end it.
        QTest::newRow("word with an expression")
            << QByteArray("X[#101*2]Y[[#1+1]/2]") << "word:X[[#101*2]] word:Y[[[#1+1]/2]]";
        // With no closing bracket the value stops before the "(", so the comment is still found.
        QTest::newRow("word with an unclosed expression")
            << QByteArray("X[#1+2(NOTE)") << "word:X[[#1+2] comment'(NOTE)'";
        // Outside a word's value an expression is split up. #1GT0 has no blanks, so the variable
        // has to end after its digits for GT to be read as a macro word.
        QTest::newRow("conditional jump")
            << QByteArray("IF[#1GT0]GOTO20")
            << "macro'IF' br'[' var'#1' macro'GT' num'0' br']' macro'GOTO' num'20'";
        QTest::newRow("loop") << QByteArray("WHILE [#2 LE 10] DO1")
                              << "macro'WHILE' _ br'[' var'#2' _ macro'LE' _ num'10' br']' _ "
                                 "macro'DO' num'1'";
        QTest::newRow("loop end, lower case") << QByteArray("end1") << "macro'end' num'1'";
        // Here the "/" follows a "]" and is an operator; at the start of the block it would be a
        // block delete.
        QTest::newRow("functions and operators")
            << QByteArray("#3=SIN[#1]*ATAN[#2]/[2]")
            << "var'#3' op'=' fn'SIN' br'[' var'#1' br']' op'*' fn'ATAN' br'[' var'#2' br']' "
               "op'/' br'[' num'2' br']'";
        QTest::newRow("number forms")
            << QByteArray("X1 X1. X1.0 X.1 X01")
            << "word:X[1] _ word:X[1.] _ word:X[1.0] _ word:X[.1] _ word:X[01]";
        // X has no number before the next letter, so it is unknown by itself and doesn't spoil the
        // Y1 after it.
        QTest::newRow("a letter without a number")
            << QByteArray("G0 X Y1") << "word:G[0] _ unknown'X' _ word:Y[1]";
        // A point without digits stays in the unknown token with its letter, while a sign without
        // digits is split off as an operator.
        QTest::newRow("a word without digits")
            << QByteArray("X. Y-") << "unknown'X.' _ unknown'Y' op'-'";
        QTest::newRow("characters no rule takes")
            << QByteArray("G0 @$ X1") << "word:G[0] _ unknown'@$' _ word:X[1]";
        QTest::newRow("empty line") << QByteArray() << "";
        QTest::newRow("blanks only") << QByteArray(" \t ") << "_";
    }
    void lexesALine() {
        QFETCH(QByteArray, line);
        QFETCH(QString, tokens);
        TapeBlockLexer lexer;
        lexer.setBeforeFirstPercent(false);
        std::vector<TapeToken> out;
        lexer.lexLine(line, out);
        QCOMPARE(written(line, out), tokens);
    }

    // Where ";" ends the block, what follows it starts a new block.
    void semicolonEndsTheBlockByTheDialect() {
        TapeBlockLexer lexer(TapeDialect{false});
        lexer.setBeforeFirstPercent(false);
        std::vector<TapeToken> out;
        // After a ";" the rules for the start of a block hold again: O100 is a program number and
        // /2 a block delete.
        const QByteArray line("G0X1;O100;/2Y2;");
        lexer.lexLine(line, out);
        QCOMPARE(written(line, out),
                 QStringLiteral("word:G[0] word:X[1] eob';' prog:O[100] eob';' del:2 word:Y[2] "
                                "eob';'"));
    }

    // The leader runs from the first "%" to the end of the block; a tape without "%" has none.
    void readsTheLeaderOnce_data() {
        QTest::addColumn<bool>("semicolonComment");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QStringList>("tokens");
        // The first "%" turns the rest of its line into the leader, so the X1 in the title isn't a
        // word. The later "%" has no leader.
        QTest::newRow("title after the percent")
            << true << QByteArrayList{"%  PART 7 (X1)", "G0 X1", "%", "M30"}
            << QStringList{"pct'%' leader'  PART 7 (X1)'", "word:G[0] _ word:X[1]", "pct'%'",
                           "word:M[30]"};
        QTest::newRow("lines before the percent are blocks")
            << true << QByteArrayList{"X1", "%", "X2"}
            << QStringList{"word:X[1]", "pct'%'", "word:X[2]"};
        // A ";" that ends the block also ends the leader, so X1 on the same line is already an
        // ordinary word.
        QTest::newRow("leader ends at a semicolon end of block")
            << false << QByteArrayList{"%TITLE;X1", "X2"}
            << QStringList{"pct'%' leader'TITLE' eob';' word:X[1]", "word:X[2]"};
    }
    void readsTheLeaderOnce() {
        QFETCH(bool, semicolonComment);
        QFETCH(QByteArrayList, lines);
        QFETCH(QStringList, tokens);
        // One lexer reads all the lines of a row, because it must remember between calls that the
        // first "%" has passed. out is used again too, so lexLine has to replace its content;
        // tokens left from the line before would make written() report a gap or overlap.
        TapeBlockLexer lexer(TapeDialect{semicolonComment});
        std::vector<TapeToken> out;
        QStringList got;
        for (const QByteArray& line : lines) {
            lexer.lexLine(line, out);
            got << written(line, out);
        }
        QCOMPARE(got, tokens);
        QVERIFY(!lexer.beforeFirstPercent());
        // reset() makes the lexer ready for another tape, whose first "%" may start a leader
        // again.
        lexer.reset();
        QVERIFY(lexer.beforeFirstPercent());
    }

    void readsNumbers_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("point");
        QTest::newRow("whole") << QByteArray("X12") << true << 12.0 << false;
        QTest::newRow("leading zeros") << QByteArray("G01") << true << 1.0 << false;
        QTest::newRow("negative with point") << QByteArray("X-1.5") << true << -1.5 << true;
        QTest::newRow("trailing point") << QByteArray("Z5.") << true << 5.0 << true;
        QTest::newRow("leading point") << QByteArray("I.25") << true << 0.25 << true;
        QTest::newRow("plus and blanks") << QByteArray("Y + 3") << true << 3.0 << false;
        QTest::newRow("three decimals exact") << QByteArray("X12.345") << true << 12.345 << true;
        QTest::newRow("many digits")
            << QByteArray("X1234567.1234567891") << true << 1234567.1234567891 << true;
        // A variable or an expression is one word token too, but its text holds no plain number,
        // so numberOf returns false.
        QTest::newRow("variable") << QByteArray("X#5") << false << 0.0 << false;
        QTest::newRow("expression") << QByteArray("X[1+2]") << false << 0.0 << false;
    }
    void readsNumbers() {
        QFETCH(QByteArray, line);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QFETCH(bool, point);
        TapeBlockLexer lexer;
        lexer.setBeforeFirstPercent(false);
        std::vector<TapeToken> out;
        lexer.lexLine(line, out);
        // Letter, blanks, sign and number must form one token, since just out[0] is handed to
        // numberOf.
        QCOMPARE(out.size(), size_t(1));
        // No row expects -99, and hasPoint starts as the opposite of the right answer, so
        // returning true without setting both would fail the checks.
        double got = -99;
        bool hasPoint = !point;
        QCOMPARE(TapeBlockLexer::numberOf(line, out[0], got, &hasPoint), ok);
        // After a false result the outputs aren't compared, so the 0.0 and false in those rows are
        // fillers.
        if (ok) {
            QCOMPARE(got, value);
            QCOMPARE(hasPoint, point);
        }
    }
};

QTEST_GUILESS_MAIN(tst_TapeBlockLexer)
#include "tst_TapeBlockLexer.moc"
