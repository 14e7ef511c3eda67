/*
 * Rewrites the numbers and G words of a tape for a shift, rotation, mirror, scaling or change of
 * units, as a list of byte edits over the given text. transform() turns the change into one affine
 * map, then lexes line by line while Modal follows the modes and the position in the source
 * program's coordinates. Within a block the G words come first, then refusals, the motion word,
 * axis words, arc centres and last R, Q and F, since later steps rest on the modes and start point
 * settled before. One refusal drops all edits; applied() splices the sorted edits into the text.
 */
#include "tape/TapeTransform.h"

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeLines.h"
#include "tape/TapeNumberForm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr double kInch = 25.4;

/// x' = L x + b.
struct Affine {
    // Starts as the identity, so affineOf() sets only what a kind of change alters.
    std::array<std::array<double, 3>, 3> l{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<double, 3> b{0, 0, 0};

    std::array<double, 3> point(const std::array<double, 3>& p) const {
        std::array<double, 3> out{};
        for (int r = 0; r < 3; ++r)
            out[r] = l[r][0] * p[0] + l[r][1] * p[1] + l[r][2] * p[2] + b[r];
        return out;
    }
    std::array<double, 3> vector(const std::array<double, 3>& v) const {
        std::array<double, 3> out{};
        for (int r = 0; r < 3; ++r)
            out[r] = l[r][0] * v[0] + l[r][1] * v[1] + l[r][2] * v[2];
        return out;
    }
    // True when either axis feeds the other, as X and Y do under a rotation; a block naming one of
    // them may then need words for both.
    bool mixes(int a, int c) const { return l[a][c] != 0 || l[c][a] != 0; }
    /// Whether the change turns the plane of axes a and c over (so G2 becomes G3).
    bool flips(int a, int c) const { return l[a][a] * l[c][c] - l[a][c] * l[c][a] < 0; }
};

Affine affineOf(const TapeChange& s) {
    Affine t;
    using K = TapeChange::Kind;
    switch (s.kind) {
    case K::Translate:
        t.b = {s.dx, s.dy, s.dz};
        break;
    case K::Rotate: {
        const double a = s.degrees * M_PI / 180.0;
        const double c = std::cos(a), n = std::sin(a);
        t.l[0] = {c, -n, 0};
        t.l[1] = {n, c, 0};
        // b = p - L p keeps the point (aboutX, aboutY) in place. A quarter turn about X10 Y0 gives
        // b = (10, -10), so X10 Y0 maps to (0 + 10, 10 - 10), which is itself.
        t.b = {s.aboutX - (c * s.aboutX - n * s.aboutY), s.aboutY - (n * s.aboutX + c * s.aboutY),
               0};
        break;
    }
    case K::Mirror:
        // mirrorX negates X values. With both flags set the two signs cancel in flips() for the XY
        // plane, so arcs there keep their direction.
        t.l[0][0] = s.mirrorX ? -1 : 1;
        t.l[1][1] = s.mirrorY ? -1 : 1;
        break;
    case K::Scale:
        for (int i = 0; i < 3; ++i)
            t.l[i][i] = s.factor;
        // Factor 2 about X10 gives b = -10: X10 stays and X15 becomes 20. Z is scaled from zero.
        t.b = {s.aboutX * (1 - s.factor), s.aboutY * (1 - s.factor), 0};
        break;
    case K::ToMm:
    case K::ToInch:
        for (int i = 0; i < 3; ++i)
            t.l[i][i] = s.kind == K::ToMm ? kInch : 1 / kInch;
        break;
    }
    return t;
}

int axisOf(char letter) {
    switch (letter) {
    case 'X':
        return 0;
    case 'Y':
        return 1;
    case 'Z':
        return 2;
    default:
        return -1;
    }
}

// I, J and K get the indices of X, Y and Z, so a centre goes through the same map as a point.
int centreAxisOf(char letter) {
    switch (letter) {
    case 'I':
        return 0;
    case 'J':
        return 1;
    case 'K':
        return 2;
    default:
        return -1;
    }
}

// G80 is left out: it cancels a cycle, and transform() handles it apart.
bool isCycle(int motion) {
    return motion == 73 || motion == 74 || motion == 76 || (motion >= 81 && motion <= 89);
}

/// One block's words as the transform reads them.
struct BlockWords {
    // token is the index in the line's token list, through which an edit finds its bytes. value is
    // already scaled by the least increment where that applies, and means something only when
    // numeric is set.
    struct Word {
        int token;
        char letter;
        double value = 0;
        bool numeric = false;
        bool point = false;
    };
    std::vector<Word> words;
    int firstWordToken = -1;
};

// What carries over from one block to the next. It describes the source program, apart from
// outMotion.
struct Modal {
    bool incremental = false;
    int plane = 17;
    std::optional<bool> inch; ///< unknown until the program says
    int motion = 0;
    int outMotion = 0; ///< the motion in force in the written program
    bool centreAbsolute = false;
    bool inverseTime = false;
    std::array<double, 3> position{0, 0, 0}; ///< in the program's units
};

} // namespace

// Uses the map of transform(), but without its rounding to written places.
void TapeTransform::mapPoint(const TapeChange& change, double& x, double& y, double& z) {
    const auto p = affineOf(change).point({x, y, z});
    x = p[0];
    y = p[1];
    z = p[2];
}

QByteArray TapeTransform::Result::applied(QByteArrayView text) const {
    // Copies the gap before each edit, then the edit's text. The edits must be in order of start
    // and must not overlap, or the length e.start - at would turn negative. An insertion has start
    // equal to end.
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype at = 0;
    for (const Edit& e : edits) {
        out.append(text.data() + at, e.start - at);
        out += e.text;
        at = e.end;
    }
    out.append(text.data() + at, text.size() - at);
    return out;
}

TapeTransform::Result TapeTransform::transform(QByteArrayView text, const TapeChange& change,
                                               const TapeMachine& machine, int firstLine,
                                               int lastLine) {
    using K = TapeChange::Kind;
    Result result;
    const Affine geometric = affineOf(change);
    const bool units = change.kind == K::ToMm || change.kind == K::ToInch;
    // A turn by 0, 360 or -360 degrees leaves arcs in their plane, so it must not lead to the
    // refusal of G18 and G19 arcs.
    const bool rotation = change.kind == K::Rotate && std::fmod(change.degrees, 360.0) != 0;
    // True for a shift in Z, a scaling and a change of units; it decides whether a cycle's Z and R
    // are rewritten.
    const bool touchesZ = geometric.l[2][2] != 1 || geometric.b[2] != 0;
    // The area factor of the XY part; its root is the factor for lengths. Scaling by 2 gives area
    // 4 and length 2, a mirror gives 1.
    const double scaleOfLengths =
        std::fabs(geometric.l[0][0] * geometric.l[1][1] - geometric.l[0][1] * geometric.l[1][0]);
    const double lengthFactor = std::sqrt(scaleOfLengths);
    bool unitWordSeen = false;
    {
        // A program that never names its units is taken to be in the units converted from.
        TapeBlockLexer probe(machine.dialect());
        std::vector<TapeToken> tokens;
        TapeLines lines(text);
        QByteArrayView line;
        // Looks through the whole text, not just the chosen lines, and stops at the first G20 or
        // G21.
        while (!unitWordSeen && lines.next(line)) {
            probe.lexLine(line, tokens);
            for (const TapeToken& t : tokens) {
                double g = 0;
                if (t.kind == TapeTokenKind::Word && t.letter == 'G' &&
                    TapeBlockLexer::numberOf(line, t, g) && (g == 20 || g == 21))
                    unitWordSeen = true;
            }
        }
    }

    TapeBlockLexer lexer(machine.dialect());
    std::vector<TapeToken> tokens;
    TapeLines lines(text);
    QByteArrayView line;
    Modal m;
    // Otherwise the units stay unknown until the first G20 or G21, and the numbers before it are
    // not converted.
    if (!unitWordSeen && units)
        m.inch = change.kind == K::ToMm;
    bool unitWordInserted = unitWordSeen;
    while (true) {
        // Number and offset belong to the line that next() is about to give, so they are read
        // before the call.
        const int number = lines.lineNumber();
        const qsizetype lineStart = lines.offset();
        if (!lines.next(line))
            break;
        // Lines outside the range are still lexed and followed, so that modes and position are
        // right where the range begins. The range only gates what goes into the result.
        const bool inRange = number >= firstLine && number <= lastLine;
        lexer.lexLine(line, tokens);
        BlockWords block;
        for (int i = 0; i < int(tokens.size()); ++i) {
            const TapeToken& t = tokens[i];
            if (t.kind == TapeTokenKind::EndOfBlock)
                break;
            // Skipped tokens still count in i, because Word::token indexes the full list.
            if (t.kind != TapeTokenKind::Word)
                continue;
            BlockWords::Word w{i, t.letter};
            w.numeric = TapeBlockLexer::numberOf(line, t, w.value, &w.point);
            // With a least increment, a number without a point counts steps: X1000 is 1 mm, or 0.1
            // inch. The letters listed here hold codes, numbers or counts and keep their value.
            if (w.numeric && machine.leastIncrement && !w.point && t.letter != 'G' &&
                t.letter != 'M' && t.letter != 'N' && t.letter != 'T' && t.letter != 'S' &&
                t.letter != 'P' && t.letter != 'L' && t.letter != 'H' && t.letter != 'D')
                w.value *= m.inch.value_or(false) ? 0.0001 : 0.001;
            if (block.firstWordToken < 0)
                block.firstWordToken = i;
            block.words.push_back(w);
        }
        // A line without words changes no mode and needs no edit.
        if (block.words.empty())
            continue;

        // The G words first: they set what the block's other words mean.
        bool nonMotion = false, setsCoordinates = false, machineCoordinates = false, dwell = false;
        int motionWord = -1; // index in block.words of the block's motion G word
        // A pass of its own, so that a mode holds for the whole block wherever its word stands: in
        // "X1 G91" the X is incremental.
        for (int k = 0; k < int(block.words.size()); ++k) {
            const auto& w = block.words[k];
            if (w.letter != 'G' || !w.numeric)
                continue;
            const double g = w.value;
            if (g == 90)
                m.incremental = false;
            else if (g == 91)
                m.incremental = true;
            else if (g == 17 || g == 18 || g == 19)
                m.plane = int(g);
            else if (g == 20 || g == 21) {
                m.inch = g == 20;
            } else if (g == 90.1 || g == 91.1)
                m.centreAbsolute = g == 90.1;
            else if (g == 93 || g == 94 || g == 95)
                m.inverseTime = g == 93;
            else if (g == 0 || g == 1 || g == 2 || g == 3 || g == 80 || isCycle(int(g))) {
                // After G80 the motion is -1, which is neither arc nor cycle, so later words are
                // not read as belonging to either.
                m.motion = g == 80 ? -1 : int(g);
                motionWord = k;
            } else if (g == 4)
                dwell = true;
            else if (g == 10 || g == 52 || g == 92)
                setsCoordinates = true;
            else if (g == 53)
                machineCoordinates = true;
            else if (g == 28 || g == 30)
                nonMotion = true;
        }
        // What this block's lengths are changed by.
        bool convert = !units || (m.inch.has_value() && *m.inch == (change.kind == K::ToMm));
        // The unit of the numbers being written, which sets the step for those without a point.
        const bool outInch = units ? change.kind == K::ToInch : m.inch.value_or(false);
        // Four places in either unit: a tenth of a micrometre, a ten-thousandth of an inch.
        const int unitDecimals = 4;
        const Affine& t = geometric;

        auto refuse = [&](const QString& why) {
            if (inRange)
                result.refusals.push_back({number, why});
        };
        // Replaces the value only; the word's letter stays.
        auto replace = [&](int tokenIndex, const QByteArray& value) {
            const TapeToken& tok = tokens[tokenIndex];
            if (inRange)
                result.edits.push_back({lineStart + tok.valueStart,
                                        lineStart + tok.valueStart + tok.valueLength, value});
        };
        // A word put in keeps the block's spacing: a blank beside it where its words have one.
        const bool spaced = std::any_of(tokens.begin(), tokens.end(), [](const TapeToken& tok) {
            return tok.kind == TapeTokenKind::Blank;
        });
        auto insertAfter = [&](int tokenIndex, const QByteArray& word) {
            const TapeToken& tok = tokens[tokenIndex];
            const qsizetype at = lineStart + tok.start + tok.length;
            if (inRange)
                result.edits.push_back({at, at, spaced ? ' ' + word : word});
        };
        auto insertBefore = [&](int tokenIndex, const QByteArray& word) {
            const qsizetype at = lineStart + tokens[tokenIndex].start;
            if (inRange)
                result.edits.push_back({at, at, spaced ? word + ' ' : word});
        };
        auto valueText = [&](const BlockWords::Word& w) {
            const TapeToken& tok = tokens[w.token];
            return line.sliced(tok.valueStart, tok.valueLength);
        };
        auto write = [&](const BlockWords::Word& w, double value) {
            TapeNumberForm form = TapeNumberForm::of(valueText(w));
            // A number without a point is written back as a count of steps in the output unit.
            // Under a least increment, X10000 in inches is 1 inch, so 25.4 mm, and becomes X25400.
            if (machine.leastIncrement && !form.point) {
                const double step = outInch ? 0.0001 : 0.001;
                replace(w.token, QByteArray::number(qint64(std::llround(value / step))));
                return;
            }
            replace(w.token, form.write(value, unitDecimals));
        };
        // Gives the text for a new word in the number form of an existing one, by the same rules
        // as write().
        auto formatLike = [&](const BlockWords::Word& w, double value) {
            const TapeNumberForm form = TapeNumberForm::of(valueText(w));
            if (machine.leastIncrement && !form.point)
                return QByteArray::number(qint64(std::llround(value / (outInch ? 0.0001 : 0.001))));
            return form.write(value, unitDecimals);
        };

        // Words that are not plain numbers cannot be moved safely.
        bool hasGeometry = false;
        for (const auto& w : block.words) {
            // F matters only to a change of units; the geometric changes leave the feed as it is.
            const bool length = axisOf(w.letter) >= 0 || centreAxisOf(w.letter) >= 0 ||
                                w.letter == 'R' || w.letter == 'Q' || (units && w.letter == 'F');
            if (length && !w.numeric) {
                refuse(QStringLiteral("%1%2 is an expression or a variable, not a number")
                           .arg(QLatin1Char(w.letter))
                           .arg(QString::fromLatin1(valueText(w))));
            }
            if (axisOf(w.letter) >= 0)
                hasGeometry = true;
        }
        // Under a change of units these blocks go on to the axis step, so G92 X1 in inches becomes
        // X25.4.
        if (setsCoordinates && hasGeometry && !units) {
            refuse(QStringLiteral("G92, G52 and G10 set coordinates: move them by hand"));
            continue;
        }
        if (units && convert && !unitWordInserted && hasGeometry) {
            // The program names no units: it says what it is in now, before its first move.
            insertBefore(block.firstWordToken, change.kind == K::ToMm ? "G21" : "G20");
            unitWordInserted = true;
        }
        // The units word itself.
        if (units && convert) {
            // Only a word naming the source units is changed. The last digit is the sole
            // difference between 20 and 21, and m.inch goes on describing the source.
            for (const auto& w : block.words)
                if (w.letter == 'G' && w.numeric && (w.value == 20 || w.value == 21) &&
                    (w.value == 20) == (change.kind == K::ToMm)) {
                    QByteArray v = valueText(w).toByteArray();
                    v.back() = change.kind == K::ToMm ? '1' : '0';
                    replace(w.token, v);
                }
        }
        if (units && !convert) {
            // A block already in the units converted to: only the state is followed.
            convert = false;
        }

        // A dwell or a return by G28 or G30 does not run under the modal motion, though that
        // motion stays in force for later blocks.
        const bool arc = (m.motion == 2 || m.motion == 3) && !nonMotion && !dwell;
        const bool cycle = isCycle(m.motion) && !nonMotion && !dwell;
        // Axis indices of the arc's plane: XY for G17, ZX for G18, YZ for G19.
        const int planeA = m.plane == 17 ? 0 : m.plane == 18 ? 2 : 1;
        const int planeB = m.plane == 17 ? 1 : m.plane == 18 ? 0 : 2;
        if (arc && hasGeometry && rotation && m.plane != 17) {
            refuse(QStringLiteral("the arc is in the %1 plane, out of the plane of the rotation")
                       .arg(m.plane == 18 ? QStringLiteral("ZX") : QStringLiteral("YZ")));
            continue;
        }

        // The motion the written program needs: a mirror that turns the arc's plane over
        // swaps G2 and G3.
        int wanted = m.motion;
        // A mirror in X turns the XY and ZX planes over but not YZ, so the same G2 becomes G3
        // under G17 and stays G2 under G19.
        if (arc && convert && !units && t.flips(planeA, planeB))
            wanted = m.motion == 2 ? 3 : 2;
        if (motionWord >= 0) {
            const auto& w = block.words[motionWord];
            // Only arc words are rewritten. For G80 the wanted motion is -1 and differs from 80,
            // yet the word must stay. Changing the last digit keeps the spelling: G02 becomes G03.
            if (wanted != int(w.value) && (wanted == 2 || wanted == 3)) {
                QByteArray v = valueText(w).toByteArray();
                v.back() = char('0' + wanted);
                replace(w.token, v);
            }
            m.outMotion = wanted;
        } else if (arc && hasGeometry && wanted != m.outMotion) {
            // The block relies on the modal arc, but the written one runs the other way. This
            // happens when the plane changes between arcs: with X mirrored, a G2 under G17 was
            // written as G3, and a following G19 arc without a motion word needs its G2 back.
            insertBefore(block.firstWordToken, wanted == 2 ? "G2" : "G3");
            m.outMotion = wanted;
        }

        if (!convert || machineCoordinates) {
            // Positions still followed for later incremental moves of other blocks.
            continue;
        }
        // These point into block.words, which must not grow from here on.
        std::array<const BlockWords::Word*, 3> axis{nullptr, nullptr, nullptr};
        std::array<const BlockWords::Word*, 3> centre{nullptr, nullptr, nullptr};
        for (const auto& w : block.words) {
            if (!w.numeric)
                continue;
            // In a G4 block X is a time, not a position.
            if (axisOf(w.letter) >= 0 && !(dwell && w.letter == 'X'))
                axis[axisOf(w.letter)] = &w;
            else if (centreAxisOf(w.letter) >= 0 && arc)
                centre[centreAxisOf(w.letter)] = &w;
        }
        const bool anyAxis = axis[0] || axis[1] || axis[2];
        // Kept from before the axis step moves m.position, because arc centres are measured from
        // the start of the move.
        const std::array<double, 3> startPos = m.position;
        const auto rounded = [&](double v) {
            const double scale = std::pow(10.0, unitDecimals);
            return std::round(v * scale) / scale;
        };
        if (anyAxis) {
            std::array<double, 3> given{};
            // An axis without a word does not move: increment 0, or its present position in
            // absolute mode.
            for (int a = 0; a < 3; ++a)
                given[a] = axis[a] ? axis[a]->value : (m.incremental ? 0 : m.position[a]);
            std::array<double, 3> out{};
            std::array<bool, 3> writeAxis{};
            if (m.incremental) {
                // The increment between the rounded moved positions, so that rounding does not
                // add up along a run of incremental moves.
                std::array<double, 3> end{};
                for (int a = 0; a < 3; ++a)
                    end[a] = startPos[a] + given[a];
                // Millimetres to inches, three times G91 X1: the moved ends round to 0.0394,
                // 0.0787 and 0.1181, so the increments are 0.0394, 0.0393 and 0.0394. Rounding
                // each by itself would give 0.1182 in all.
                const auto from = t.point(startPos), to = t.point(end);
                for (int a = 0; a < 3; ++a) {
                    out[a] = rounded(to[a]) - rounded(from[a]);
                    // Half of the fourth place: anything smaller is arithmetic noise and needs no
                    // new word.
                    writeAxis[a] = axis[a] || std::fabs(out[a]) >= 0.5e-4;
                }
            } else {
                out = t.point(given);
                for (int a = 0; a < 3; ++a) {
                    // An axis the block does not name still needs a word when a named one feeds
                    // it. Turned by 90 degrees about the origin, X10 at Y0 becomes X0 Y10.
                    writeAxis[a] = axis[a] != nullptr;
                    for (int c = 0; c < 3; ++c)
                        if (c != a && axis[c] && t.mixes(a, c))
                            writeAxis[a] = true;
                }
            }
            // A cycle's Z is the hole's bottom: it moves only with a change that touches Z.
            if (cycle && !touchesZ)
                writeAxis[2] = false;
            for (int a = 0; a < 3; ++a) {
                if (!writeAxis[a])
                    continue;
                if (axis[a]) {
                    write(*axis[a], out[a]);
                    continue;
                }
                // A new word in the form of the block's other axis words, in X, Y, Z order.
                const BlockWords::Word* like = axis[0] ? axis[0] : axis[1] ? axis[1] : axis[2];
                const QByteArray word = QByteArray(1, "XYZ"[a]) + formatLike(*like, out[a]);
                const BlockWords::Word* next = nullptr;
                // The new word goes before the nearest later axis word, or else after the last
                // earlier one. writeAxis is set only in a block with an axis word, so one of the
                // two exists.
                for (int c = a + 1; c < 3 && !next; ++c)
                    next = axis[c];
                if (next) {
                    insertBefore(next->token, word);
                } else {
                    const BlockWords::Word* before = nullptr;
                    for (int c = 0; c < a; ++c)
                        before = axis[c] ? axis[c] : before;
                    insertAfter(before->token, word);
                }
            }
            // The position stays in source coordinates and unrounded; the map is applied afresh
            // for each block.
            for (int a = 0; a < 3; ++a)
                m.position[a] = m.incremental ? m.position[a] + given[a] : given[a];
        }
        if (arc && (centre[0] || centre[1] || centre[2])) {
            std::array<double, 3> v{};
            for (int a = 0; a < 3; ++a)
                v[a] = centre[a] ? centre[a]->value : 0;
            std::array<double, 3> out{};
            // An absolute centre is a point and maps as one. An offset has to be taken from the
            // arc's start.
            if (m.centreAbsolute) {
                out = t.point(v);
            } else {
                // The centre as the written start plus the written offset lands on the moved
                // centre, rounded once.
                std::array<double, 3> c{};
                // Turned by 90 degrees about the origin, an arc from X10 Y0 with I-10 has its
                // centre at 0, 0. The start moves to 0, 10 and the centre stays, so the offset
                // becomes I0 J-10, and J is a new word. A plain shift moves both ends alike and
                // leaves the offset as it was.
                for (int a = 0; a < 3; ++a)
                    c[a] = startPos[a] + v[a];
                const auto from = t.point(startPos), to = t.point(c);
                for (int a = 0; a < 3; ++a)
                    out[a] = rounded(to[a]) - rounded(from[a]);
            }
            // Only the two centre words of the arc's plane are written.
            for (int a : {planeA, planeB}) {
                if (centre[a]) {
                    write(*centre[a], out[a]);
                } else if (std::fabs(out[a]) >= 0.5e-4) {
                    // The plane's other centre word is there: the new one goes beside it, in
                    // I, J, K order.
                    const BlockWords::Word* other = centre[a == planeA ? planeB : planeA];
                    // Empty when the block's only centre word lies off the plane, such as K under
                    // G17.
                    if (!other)
                        continue;
                    const QByteArray word = QByteArray(1, "IJK"[a]) + formatLike(*other, out[a]);
                    if (centreAxisOf(other->letter) > a)
                        insertBefore(other->token, word);
                    else
                        insertAfter(other->token, word);
                }
            }
        }
        for (const auto& w : block.words) {
            if (!w.numeric)
                continue;
            // An arc's radius takes the length factor, which is positive, so a negative R keeps
            // its sign.
            if (w.letter == 'R' && arc && lengthFactor != 1)
                write(w, w.value * lengthFactor);
            else if (w.letter == 'R' && cycle && touchesZ)
                write(w, m.incremental ? t.l[2][2] * w.value : t.l[2][2] * w.value + t.b[2]);
            else if (w.letter == 'Q' && cycle && lengthFactor != 1)
                write(w, w.value * std::fabs(t.l[2][2]));
            else if (w.letter == 'F' && units && !m.inverseTime)
                write(w, w.value * t.l[0][0]);
        }
    }
    // All or nothing: a tape changed in some blocks and not in others would no longer fit
    // together. The refusals name the lines that stood in the way.
    if (!result.refusals.empty())
        result.edits.clear();
    std::stable_sort(result.edits.begin(), result.edits.end(),
                     [](const Edit& a, const Edit& b) { return a.start < b.start; });
    return result;
}
