#include "tape/TapeRenumber.h"

#include "tape/TapeBlockShape.h"
#include "tape/TapeLines.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct Target {
    int line = 0;
    qint64 at = 0; ///< the target number's bytes in the document
    qint64 length = 0;
    int value = 0;
    int program = 0;
    bool anyProgram = false; ///< M99 Pn returns to a block of the calling program
    const char* word = "";
};

/// A block with a number: the program it is in, its number before and after.
struct Numbered {
    int program;
    int old;
    int now; ///< -1 when the number is taken away
    int line;
};

/// The digits of a token standing alone, or -1.
int digitsValue(QByteArrayView line, const TapeToken& t) {
    qint64 v = 0;
    int digits = 0;
    for (int i = t.start; i < t.start + t.length; ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t')
            continue;
        if (c < '0' || c > '9' || ++digits > 9)
            return -1;
        v = v * 10 + (c - '0');
    }
    return digits ? int(v) : -1;
}

/// The whole number of a word's value ("N10", "P20"), or -1.
int wordValue(QByteArrayView line, const TapeToken& t) {
    double v = 0;
    bool point = false;
    if (!TapeBlockLexer::numberOf(line, t, v, &point) || point || v < 0 || v > 999999999)
        return -1;
    return int(v);
}

QByteArray formatted(qint64 value, int digits) {
    QByteArray s = QByteArray::number(value);
    if (s.size() < digits)
        s.prepend(QByteArray(digits - s.size(), '0'));
    return s;
}

int nextSignificant(const std::vector<TapeToken>& tokens, int i) {
    while (i < int(tokens.size()) && tokens[size_t(i)].kind == TapeTokenKind::Blank)
        ++i;
    return i;
}

/// The GOTOn, M97 Pn and M99 Pn targets of one line.
void collectTargets(QByteArrayView text, qint64 lineStart, int line, int program,
                    const std::vector<TapeToken>& tokens, std::vector<Target>& out) {
    const int n = int(tokens.size());
    int jumpWord = 0; // 97 or 99 once the block holds that M word
    for (int i = 0; i < n; ++i) {
        const TapeToken& t = tokens[size_t(i)];
        if (t.kind == TapeTokenKind::MacroWord && TapeBlockShape::textIs(text, t, "GOTO")) {
            const int k = nextSignificant(tokens, i + 1);
            if (k < n && tokens[size_t(k)].kind == TapeTokenKind::Number) {
                const TapeToken& v = tokens[size_t(k)];
                const int value = digitsValue(text, v);
                if (value >= 0)
                    out.push_back(
                        {line, lineStart + v.start, v.length, value, program, false, "GOTO"});
            }
        } else if (t.kind == TapeTokenKind::Word && t.letter == 'M') {
            const int m = wordValue(text, t);
            if (m == 97 || m == 99)
                jumpWord = m;
        }
    }
    if (!jumpWord)
        return;
    for (const TapeToken& t : tokens) {
        if (t.kind != TapeTokenKind::Word || t.letter != 'P' || t.valueLength <= 0)
            continue;
        const int value = wordValue(text, t);
        if (value >= 0)
            out.push_back({line, lineStart + t.valueStart, t.valueLength, value, program,
                           jumpWord == 99, jumpWord == 99 ? "M99 P" : "M97 P"});
    }
}

/// Whether the tape writes a blank between its words: the first lines of two words or more
/// tell.
bool writesBlanks(QByteArrayView bytes, TapeDialect dialect) {
    TapeBlockLexer lexer(dialect);
    std::vector<TapeToken> tokens;
    TapeLines lines(bytes);
    TapeLines::Line l;
    int looked = 0;
    while (lines.next(l) && looked < 200) {
        lexer.lexLine(l.text, tokens);
        bool wordBefore = false;
        bool blankAfterWord = false;
        for (const TapeToken& t : tokens) {
            const bool word = t.kind == TapeTokenKind::Word || t.kind == TapeTokenKind::Sequence;
            if (word && blankAfterWord)
                return true;
            if (word) {
                if (wordBefore)
                    ++looked;
                wordBefore = true;
                blankAfterWord = false;
            } else if (t.kind == TapeTokenKind::Blank && wordBefore) {
                blankAfterWord = true;
            } else {
                wordBefore = blankAfterWord = false;
            }
        }
    }
    return false;
}

/// The first block numbered as the target outside the target's program, or -1. M99 Pn are
/// few: a look through the blocks for each costs less than a second table.
int inOtherProgram(const std::vector<Numbered>& numbered, const Target& t) {
    for (int i = 0; i < int(numbered.size()); ++i)
        if (numbered[size_t(i)].old == t.value && numbered[size_t(i)].program != t.program)
            return i;
    return -1;
}

quint64 key(int program, int number) {
    return (quint64(quint32(program)) << 32) | quint32(number);
}

} // namespace

TapeRenumber::Result TapeRenumber::run(QByteArrayView bytes, const Options& o,
                                       TapeDialect dialect) {
    Result result;
    if (o.start < 0 || o.step <= 0 || o.digits < 0) {
        result.error = QStringLiteral("start, step and digits must be positive");
        return result;
    }
    const bool blanks = !o.remove && writesBlanks(bytes, dialect);
    TapeBlockLexer lexer(dialect);
    std::vector<TapeToken> tokens;
    TapeLines lines(bytes);
    TapeLines::Line l;
    ByteEdits blockEdits;
    std::vector<Target> targets;
    std::vector<Numbered> numbered;
    int program = 0;
    qint64 next = o.start;
    bool wrapped = false;
    // Numbers the block of the tokens [begin, end) of the line l; false when the renumber stops.
    auto numberBlock = [&](int line, int begin, int end) {
        const TapeBlockShape b = TapeBlockShape::of(tokens, begin, end);
        using Kind = TapeBlockShape::Kind;
        if (b.kind == Kind::Program)
            ++program;
        const int old =
            b.sequenceToken >= 0 ? wordValue(l.text, tokens[size_t(b.sequenceToken)]) : -1;
        const bool inRange = line >= o.firstLine && (o.lastLine < 0 || line <= o.lastLine);
        if (!inRange) {
            if (old >= 0)
                numbered.push_back({program, old, old, line});
            return true;
        }
        if (o.remove) {
            if (b.sequenceToken < 0)
                return true;
            const TapeToken& s = tokens[size_t(b.sequenceToken)];
            const qint64 after =
                b.afterSequence < end ? tokens[size_t(b.afterSequence)].start : s.start + s.length;
            blockEdits.remove(l.start + s.start, after - s.start);
            if (old >= 0)
                numbered.push_back({program, old, -1, line});
            ++result.blocksNumbered;
            return true;
        }
        // An empty block after a line's last ";" is no empty line.
        const bool asked =
            (b.kind == Kind::Program && o.numberPrograms) ||
            (b.kind == Kind::CommentOnly && o.numberComments) ||
            (b.kind == Kind::Assignment && o.numberAssignments) ||
            (b.kind == Kind::Empty && o.numberEmpty && begin == 0 && end == int(tokens.size()));
        if (b.sequenceToken < 0 && (o.onlyNumbered || (b.kind != Kind::Words && !asked)))
            return true;
        qint64 value = next;
        next += o.step;
        if (value > kMaxNumber) {
            if (!o.wrap) {
                result.error = QStringLiteral("line %1 would be numbered %2, past %3")
                                   .arg(line + 1)
                                   .arg(value)
                                   .arg(kMaxNumber);
                return false;
            }
            value = (value - 1) % kMaxNumber + 1;
            wrapped = true;
        }
        const QByteArray digits = formatted(value, o.digits);
        if (b.sequenceToken >= 0) {
            const TapeToken& s = tokens[size_t(b.sequenceToken)];
            blockEdits.replace(l.start + s.start + 1, s.length - 1, digits);
        } else {
            // Before the block's first token after its slash; an empty block takes it where
            // its blanks end.
            const bool body = b.bodyToken >= 0 && b.bodyToken < end;
            const qint64 at = body                       ? tokens[size_t(b.bodyToken)].start
                              : end < int(tokens.size()) ? tokens[size_t(end)].start
                                                         : l.length;
            QByteArray word = "N" + digits;
            if (blanks && body)
                word += ' ';
            blockEdits.insert(l.start + at, word);
        }
        if (old >= 0)
            numbered.push_back({program, old, int(value), line});
        ++result.blocksNumbered;
        return true;
    };
    while (lines.next(l)) {
        const int line = lines.lineNumber() - 1;
        lexer.lexLine(l.text, tokens);
        // One block, or each of those between the line's ";" where the machine reads so.
        const int n = int(tokens.size());
        for (int begin = 0; begin <= n;) {
            const int end = TapeBlockShape::blockEnd(tokens, begin);
            if (!numberBlock(line, begin, end))
                return result;
            begin = end + 1;
        }
        // After the blocks: a program number line opens the program its targets are in.
        collectTargets(l.text, l.start, line, program, tokens, targets);
    }

    // Each target goes to the first block of its number in its own program; M99 Pn to the
    // first block of that number in another program (the caller's), else in its own.
    ByteEdits targetEdits;
    if (!targets.empty()) {
        std::unordered_map<quint64, int> inProgram;
        inProgram.reserve(numbered.size());
        for (int i = 0; i < int(numbered.size()); ++i) {
            inProgram.emplace(key(numbered[size_t(i)].program, numbered[size_t(i)].old), i);
        }
        for (const Target& t : targets) {
            int found = -1;
            if (t.anyProgram)
                found = inOtherProgram(numbered, t);
            if (found < 0)
                if (auto it = inProgram.find(key(t.program, t.value)); it != inProgram.end())
                    found = it->second;
            if (found < 0 || numbered[size_t(found)].now < 0) {
                if (result.missingTargetLines.empty()) {
                    const QString target = QLatin1String(t.word) + QString::number(t.value);
                    result.error = found < 0 ? QStringLiteral("line %1: no block N%2 for %3")
                                                   .arg(t.line + 1)
                                                   .arg(t.value)
                                                   .arg(target)
                                             : QStringLiteral("line %1: %2 would lose block N%3")
                                                   .arg(t.line + 1)
                                                   .arg(target)
                                                   .arg(t.value);
                }
                result.missingTargetLines.push_back(t.line);
                continue;
            }
            const int now = numbered[size_t(found)].now;
            if (now != t.value) {
                targetEdits.replace(t.at, t.length, QByteArray::number(now));
                ++result.targetsMoved;
            }
        }
        if (!result.missingTargetLines.empty()) {
            if (result.missingTargetLines.size() > 1) {
                QStringList more;
                for (int line : result.missingTargetLines)
                    more << QString::number(line + 1);
                result.error += QStringLiteral(" (targets missing on lines %1)")
                                    .arg(more.join(QStringLiteral(", ")));
            }
            return result;
        }
    }

    if (wrapped)
        result.warnings << QStringLiteral("numbers past %1 went on from 1").arg(kMaxNumber);
    if (wrapped || o.firstLine > 0 || o.lastLine >= 0) {
        // A part renumbered, or numbers wrapped, may give a number to two blocks.
        std::vector<Numbered> sorted = numbered;
        std::sort(sorted.begin(), sorted.end(), [](const Numbered& a, const Numbered& b) {
            return a.program != b.program ? a.program < b.program
                   : a.now != b.now       ? a.now < b.now
                                          : a.line < b.line;
        });
        for (size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i].now >= 0 && sorted[i].program == sorted[i - 1].program &&
                sorted[i].now == sorted[i - 1].now) {
                result.warnings << QStringLiteral("N%1 now stands on lines %2 and %3")
                                       .arg(sorted[i].now)
                                       .arg(sorted[i - 1].line + 1)
                                       .arg(sorted[i].line + 1);
                break;
            }
    }

    if (targetEdits.empty()) {
        result.edits = std::move(blockEdits);
        return result;
    }
    // The two lists are each in order: merge them.
    int a = 0;
    int t = 0;
    while (a < blockEdits.size() || t < targetEdits.size()) {
        const bool takeBlock =
            t >= targetEdits.size() ||
            (a < blockEdits.size() && blockEdits.at(a).start <= targetEdits.at(t).start);
        const ByteEdits& from = takeBlock ? blockEdits : targetEdits;
        const ByteEdits::Replacement& r = from.at(takeBlock ? a++ : t++);
        result.edits.replace(r.start, r.length, from.textOf(r));
    }
    return result;
}
