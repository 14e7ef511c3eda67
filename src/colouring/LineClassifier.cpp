#include "colouring/LineClassifier.h"

#include <algorithm>
#include <vector>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

void mark(TextClass* out, qsizetype from, qsizetype to, TextClass cls) {
    std::fill(out + from, out + to, cls);
}

/// A word's letters upper-cased, blanks inside it skipped when skipBlanks is set (a blank
/// counts as inside when a letter follows it). Longer words than any listed one are cut short
/// and then match nothing.
struct Word {
    static constexpr int kMax = 16;
    char text[kMax];
    int length = 0;
    bool tooLong = false;
    qsizetype end = 0; ///< after the last letter

    QByteArrayView view() const {
        return tooLong ? QByteArrayView() : QByteArrayView(text, length);
    }
};

Word readWord(QByteArrayView line, qsizetype from, bool skipBlanks) {
    Word w;
    qsizetype i = from;
    const qsizetype n = line.size();
    while (i < n) {
        const char c = line[i];
        if (isLetter(c)) {
            if (w.length < Word::kMax)
                w.text[w.length++] = upper(c);
            else
                w.tooLong = true;
            w.end = ++i;
        } else if (skipBlanks && isBlank(c)) {
            qsizetype k = i;
            while (k < n && isBlank(line[k]))
                ++k;
            if (k >= n || !isLetter(line[k]))
                break;
            i = k;
        } else {
            break;
        }
    }
    return w;
}

/// "<" digits ">": the end of the label, or -1.
qsizetype labelEnd(QByteArrayView line, qsizetype i) {
    if (i >= line.size() || line[i] != '<')
        return -1;
    qsizetype k = i + 1;
    while (k < line.size() && isDigit(line[k]))
        ++k;
    return k > i + 1 && k < line.size() && line[k] == '>' ? k + 1 : -1;
}

qsizetype numberEnd(QByteArrayView line, qsizetype i) {
    while (i < line.size() && (isDigit(line[i]) || line[i] == '.'))
        ++i;
    return i;
}

bool startsNumber(QByteArrayView line, qsizetype i) {
    return i < line.size() &&
           (isDigit(line[i]) || (line[i] == '.' && i + 1 < line.size() && isDigit(line[i + 1])));
}

qsizetype skipBlanks(QByteArrayView line, qsizetype i) {
    while (i < line.size() && isBlank(line[i]))
        ++i;
    return i;
}

/// After a file statement that names a file or a folder ("USE(", "SAVE(", "FILE(",
/// "DIRPTH(") at i: its parentheses as braces and the name between them as plain text, so that
/// no word or number is read in a name. Returns where reading goes on (i when it is none).
qsizetype skipName(QByteArrayView line, const Word& word, qsizetype i, TextClass* out) {
    const QByteArrayView w = word.view();
    if (i >= line.size() || line[i] != '(' ||
        (w != "USE" && w != "SAVE" && w != "FILE" && w != "DIRPTH"))
        return i;
    out[i] = TextClass::Brace;
    const qsizetype close = line.indexOf(')', i + 1);
    if (close < 0)
        return line.size();
    out[close] = TextClass::Brace;
    return close + 1;
}

} // namespace

void LineClassifier::compac(QByteArrayView line, const CompacWords& words, TextClass* out) {
    const qsizetype n = line.size();
    mark(out, 0, n, TextClass::Plain);
    qsizetype i = skipBlanks(line, 0);
    if (i < n && line[i] == '$') {
        mark(out, i, n, TextClass::Comment);
        return;
    }
    if (const qsizetype e = labelEnd(line, i); e >= 0) {
        mark(out, i, e, TextClass::Label);
        i = skipBlanks(line, e);
    }
    // The statement word: the line's leading letters, blanks between them skipped. When those
    // name no statement, the letters before the first blank may ("INSRT M08").
    if (i < n && isLetter(line[i])) {
        Word w = readWord(line, i, true);
        auto found =
            words.statements.constFind(QByteArray::fromRawData(w.view().data(), w.view().size()));
        if (found == words.statements.cend()) {
            const Word first = readWord(line, i, false);
            const auto again = words.statements.constFind(
                QByteArray::fromRawData(first.view().data(), first.view().size()));
            if (again != words.statements.cend()) {
                w = first;
                found = again;
            }
        }
        if (found != words.statements.cend()) {
            if (words.textLines.contains(found.key())) {
                mark(out, i, n, TextClass::Comment);
                return;
            }
            mark(out, i, w.end, found.value());
            i = skipName(line, w, w.end, out);
        } else {
            i = w.end;
        }
    }
    while (i < n) {
        const char c = line[i];
        if (c == '#') {
            const qsizetype e = numberEnd(line, i + 1);
            mark(out, i, e, TextClass::Variable);
            i = e;
        } else if (const qsizetype e = labelEnd(line, i); e >= 0) {
            mark(out, i, e, TextClass::Label);
            i = e;
        } else if (c == '(' || c == ')') {
            out[i++] = TextClass::Brace;
        } else if (startsNumber(line, i)) {
            const qsizetype e2 = numberEnd(line, i);
            mark(out, i, e2, TextClass::Number);
            i = e2;
        } else if (isLetter(c)) {
            const Word w = readWord(line, i, false);
            const auto found =
                words.anywhere.constFind(QByteArray::fromRawData(w.view().data(), w.view().size()));
            if (found != words.anywhere.cend()) {
                mark(out, i, w.end, found.value());
                i = skipName(line, w, w.end, out);
            } else {
                i = w.end;
            }
        } else {
            ++i;
        }
    }
}

namespace {

TextClass wordClass(char letter) {
    switch (letter) {
    case 'G':
        return TextClass::GCode;
    case 'M':
        return TextClass::MCode;
    case 'X':
    case 'Y':
    case 'Z':
    case 'I':
    case 'J':
    case 'K':
    case 'A':
    case 'B':
    case 'C':
    case 'U':
    case 'V':
    case 'W':
        return TextClass::Axis;
    case 'F':
    case 'S':
    case 'T':
    case 'D':
        return TextClass::Word;
    default:
        return TextClass::Plain;
    }
}

void markTokens(QByteArrayView line, const std::vector<TapeToken>& tokens, qsizetype offset,
                TextClass* out, TapeDialect dialect);

/// An address word: with a plain number, the whole word in the letter's class (the number
/// alone for letters without one); with an expression or a variable, the letter in its class
/// and the value read as the expression it is.
void markWord(QByteArrayView line, const TapeToken& t, qsizetype offset, TextClass* out,
              TapeDialect dialect) {
    const TextClass cls =
        t.kind == TapeTokenKind::Sequence ? TextClass::BlockNumber : wordClass(t.letter);
    double value = 0;
    if (TapeBlockLexer::numberOf(line, t, value)) {
        if (cls == TextClass::Plain)
            mark(out, offset + t.valueStart, offset + t.valueStart + t.valueLength,
                 TextClass::Number);
        else
            mark(out, offset + t.start, offset + t.start + t.length, cls);
        return;
    }
    out[offset + t.start] = cls;
    const QByteArrayView text = line.sliced(t.valueStart, t.valueLength);
    TapeBlockLexer inner(dialect);
    inner.setBeforeFirstPercent(false);
    std::vector<TapeToken> parts;
    inner.lexLine(text, parts);
    markTokens(text, parts, offset + t.valueStart, out, dialect);
}

void markTokens(QByteArrayView line, const std::vector<TapeToken>& tokens, qsizetype offset,
                TextClass* out, TapeDialect dialect) {
    for (const TapeToken& t : tokens) {
        TextClass cls = TextClass::Plain;
        switch (t.kind) {
        case TapeTokenKind::Word:
        case TapeTokenKind::Sequence:
            markWord(line, t, offset, out, dialect);
            continue;
        case TapeTokenKind::Percent:
        case TapeTokenKind::ProgramNumber:
        case TapeTokenKind::ProgramName:
            cls = TextClass::ProgramStart;
            break;
        case TapeTokenKind::Leader:
        case TapeTokenKind::Comment:
            cls = TextClass::Comment;
            break;
        case TapeTokenKind::BlockDelete:
            cls = TextClass::BlockDelete;
            break;
        case TapeTokenKind::Variable:
            cls = TextClass::Variable;
            break;
        case TapeTokenKind::Bracket:
        case TapeTokenKind::Operator:
            cls = TextClass::Expression;
            break;
        case TapeTokenKind::MacroWord:
        case TapeTokenKind::Function:
            cls = TextClass::MacroWord;
            break;
        case TapeTokenKind::Number:
            cls = TextClass::Number;
            break;
        case TapeTokenKind::EndOfBlock:
        case TapeTokenKind::Blank:
        case TapeTokenKind::Unknown:
            break;
        }
        mark(out, offset + t.start, offset + t.start + t.length, cls);
    }
}

} // namespace

void LineClassifier::tape(QByteArrayView line, TextClass* out, TapeDialect dialect) {
    mark(out, 0, line.size(), TextClass::Plain);
    // Each line on its own: what follows a "%" on its line is never read by the control
    // (the leader after the first, nothing after the last), so every "%" line is read as
    // the first one.
    thread_local std::vector<TapeToken> tokens;
    TapeBlockLexer lexer(dialect);
    lexer.lexLine(line, tokens);
    markTokens(line, tokens, 0, out, dialect);
}
