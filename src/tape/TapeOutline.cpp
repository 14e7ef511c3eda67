#include "tape/TapeOutline.h"

#include "tape/TapeBlockShape.h"
#include "tape/TapeCodeHelp.h"
#include "tape/TapeLines.h"

namespace {

using Kind = TapeOutline::Kind;

int wholeValue(QByteArrayView line, const TapeToken& t) {
    double v = 0;
    bool point = false;
    if (!TapeBlockLexer::numberOf(line, t, v, &point) || point || v < 0 || v > 1e9)
        return -1;
    return int(v);
}

QString textOf(QByteArrayView line, int start, int length) {
    return QString::fromUtf8(line.sliced(start, length)).trimmed();
}

bool isCycle(int g) {
    return g == 73 || g == 74 || g == 76 || (g >= 81 && g <= 89);
}

/// What one block holds that the outline looks at.
struct BlockWords {
    int comment = -1; ///< the first comment token
    int tool = -1;    ///< the T word
    int cycle = -1;   ///< a canned cycle's G word
    int stop = -1;    ///< M0 or M1
    int end = -1;     ///< M2 or M30
    bool toolChange = false;
    bool subprogramEnd = false;
};

BlockWords wordsOf(QByteArrayView line, const std::vector<TapeToken>& tokens) {
    BlockWords w;
    for (int i = 0; i < int(tokens.size()); ++i) {
        const TapeToken& t = tokens[size_t(i)];
        if (t.kind == TapeTokenKind::Comment) {
            if (w.comment < 0)
                w.comment = i;
            continue;
        }
        if (t.kind != TapeTokenKind::Word)
            continue;
        if (t.letter == 'T') {
            w.tool = i;
        } else if (t.letter == 'G' && isCycle(wholeValue(line, t))) {
            w.cycle = i;
        } else if (t.letter == 'M') {
            const int m = wholeValue(line, t);
            if (m == 0 || m == 1)
                w.stop = i;
            else if (m == 2 || m == 30)
                w.end = i;
            else if (m == 6)
                w.toolChange = true;
            else if (m == 99)
                w.subprogramEnd = true;
        }
    }
    return w;
}

} // namespace

std::vector<TapeOutline::Entry> TapeOutline::build(QByteArrayView bytes, TapeDialect dialect,
                                                   const std::atomic<bool>* stop) {
    static const TapeCodeHelp help;
    std::vector<Entry> out;
    std::vector<size_t> toolOnly; // T words without M6, kept if the tape has no M6 at all
    bool anyToolChange = false;
    bool operationPending = false;
    int openProgram = -1;
    QString lastTool;
    int lastBlock = 0;

    TapeBlockLexer lexer(dialect);
    std::vector<TapeToken> tokens;
    TapeLines lines(bytes);
    TapeLines::Line l;
    while (lines.next(l)) {
        const int line = lines.lineNumber() - 1;
        if ((line & 4095) == 0 && stop && stop->load(std::memory_order_relaxed))
            break;
        lexer.lexLine(l.text, tokens);
        const TapeBlockShape b = TapeBlockShape::of(tokens);
        if (b.kind == TapeBlockShape::Kind::Empty || b.kind == TapeBlockShape::Kind::Tape)
            continue;
        const int blockBefore = lastBlock;
        lastBlock = line;
        const QByteArrayView text = l.text;
        if (b.kind == TapeBlockShape::Kind::Program) {
            if (openProgram >= 0)
                out[size_t(openProgram)].endLine = blockBefore;
            openProgram = int(out.size());
            out.push_back({line, line, Kind::Program, textOf(text, 0, int(l.length))});
            continue;
        }
        const BlockWords w = wordsOf(text, tokens);
        const QString comment = w.comment >= 0 ? textOf(text, tokens[size_t(w.comment)].start,
                                                        tokens[size_t(w.comment)].length)
                                               : QString();
        auto withComment = [&comment](QString s) {
            return comment.isEmpty() ? s : s + QLatin1Char(' ') + comment;
        };
        auto codeText = [&](int token) {
            const TapeToken& t = tokens[size_t(token)];
            return help.describe(text.sliced(t.start, t.length));
        };
        if (w.tool >= 0) {
            const TapeToken& t = tokens[size_t(w.tool)];
            lastTool = textOf(text, t.start, t.length).remove(QLatin1Char(' '));
        }
        const bool change = w.toolChange || (w.tool >= 0 && !anyToolChange);
        if (change) {
            if (w.toolChange && !anyToolChange) {
                // The tape changes tools with M6: a T word alone only chooses the next tool.
                for (auto it = toolOnly.rbegin(); it != toolOnly.rend(); ++it)
                    out.erase(out.begin() + qsizetype(*it));
                toolOnly.clear();
                anyToolChange = true;
            }
            if (!w.toolChange)
                toolOnly.push_back(out.size());
            out.push_back({line, line, Kind::ToolChange,
                           withComment(lastTool.isEmpty() ? QStringLiteral("M6") : lastTool)});
            operationPending = true;
        } else if (operationPending && !comment.isEmpty()) {
            out.push_back({line, line, Kind::Operation, comment});
            operationPending = false;
        }
        if (w.stop >= 0)
            out.push_back({line, line, Kind::Stop, withComment(codeText(w.stop))});
        if (w.cycle >= 0)
            out.push_back({line, line, Kind::Cycle, codeText(w.cycle)});
        if (w.end >= 0) {
            out.push_back({line, line, Kind::End, codeText(w.end)});
            if (openProgram >= 0)
                out[size_t(openProgram)].endLine = line;
            openProgram = -1;
        }
        if (w.subprogramEnd && openProgram >= 0) {
            Entry& body = out[size_t(openProgram)];
            body.kind = Kind::Subprogram;
            body.endLine = line;
            openProgram = -1;
        }
    }
    if (openProgram >= 0)
        out[size_t(openProgram)].endLine = lastBlock;
    return out;
}
