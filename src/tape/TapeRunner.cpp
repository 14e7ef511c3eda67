/*
 * Runs a tape block by block and records the moves, tool changes, feeds, speeds, cycle time and
 * diagnostics it makes. The main program comes through runMain (blocks read on threads) or
 * runLines (read in place), and both hand each block to runBlock, which updates the modal state
 * first and then makes the move. An M98 goes back into runLines for the subprogram's body, on the
 * same modal state and position. Moves end in addLine or arc, which take m_pos as the start and
 * set it to the end last. A Flow value tells the callers whether to go on, return or end, and
 * m_stopped ends the run from any depth. Call run first, then take, which empties the result.
 */
#include "tape/TapeRunner.h"

#include "tape/ArcGeometry.h"
#include "tape/TapeBlockReader.h"

#include <algorithm>
#include <cmath>

namespace {

// The main program is depth 0, so ten subprograms can be open inside each other; the call that
// would open an eleventh is told and passed over.
constexpr int kMaxDepth = 10;
constexpr qsizetype kThreadedReadBytes = 256 * 1024;
// Also the ceiling of the constructor's reserve, which keeps that guess within int.
constexpr int kMaxMoves = 20'000'000;
// The blocks run inside subprograms, all calls together: nested calls with repeat counts grow
// as a power of their depth, so that a few lines could keep the run going for days.
constexpr qint64 kMaxSubprogramBlocks = 10'000'000;

// A word's value as a whole number within [lo, hi] (a value beyond them is at the nearer end;
// not a number is lo): a value of any size converts without overflow.
int wholeWithin(double v, int lo, int hi) {
    // Written as a negation so that a NaN, for which each comparison is false, comes out here and
    // not in the conversion below.
    if (!(v >= lo))
        return lo;
    if (v >= hi)
        return hi;
    // Strictly between the two ends here, so the cast cannot overflow; it cuts the fraction off,
    // 2.9 becoming 2.
    return int(v);
}
// Past this count diagnose only counts, and run adds one line with the number left out.
constexpr int kMaxDiagnostics = 100'000;
constexpr int kMaxPecks = 10'000;
constexpr double kMaxCoordinate = 100'000; // mm: a value beyond is a fault in the tape
// Indexed by axis, 0 to 2, in the order that at() uses; the centre letters below follow the same
// order.
constexpr char kAxisLetter[3] = {'X', 'Y', 'Z'};
constexpr char kCentreLetter[3] = {'I', 'J', 'K'};

// Lets the code loop over axes or pick them by plane. Any index other than 0 and 1 gives Z.
double& at(MoveList::Point& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}
double at(const MoveList::Point& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// G codes are held as ten times their number, so that those with a decimal stay whole: 540 gives
// "G54" and 901 gives "G90.1".
QString gName(int code) {
    return code % 10 ? QStringLiteral("G%1.%2").arg(code / 10).arg(code % 10)
                     : QStringLiteral("G%1").arg(code / 10);
}

// Pads to four digits at least: 10 gives "O0010", while 12345 stays "O12345".
QString programName(int number) {
    return QStringLiteral("O%1").arg(number, 4, 10, QChar('0'));
}

// Takes the plain G number (81), not the tenfold code (810) that a block holds; callers divide
// first.
bool isCycle(int code) {
    return code == 73 || (code >= 81 && code <= 89);
}

} // namespace

TapeRunner::TapeRunner(QByteArrayView text, const TapeMachine& machine,
                       const std::atomic<bool>* stop)
    : m_text(text), m_machine(machine), m_stop(stop), m_lexer(machine.dialect()) {
    // The first move starts at the machine's home, and so does the range of the path, which widen
    // seeds from m_pos.
    m_pos = machine.home;
    m_run.moves.start = m_pos;
    // A guess at the moves from the tape's size keeps the arrays from growing many times.
    m_run.moves.reserve(int(std::min<qsizetype>(text.size() / 22 + 16, kMaxMoves)));
    // This lexer reads the subprograms' bodies, all after the tape's start.
    m_lexer.setBeforeFirstPercent(false);
}

// Lines from stopBefore on (counted from 0) are not run; a negative value runs the whole program.
// The closing steps below are done after an early stop too, so the moves made so far are complete
// and indexed.
void TapeRunner::run(int stopBefore) {
    // Threads pay only for tapes of some size.
    if (m_pieceBytes > 0 || m_text.size() >= kThreadedReadBytes) {
        // A piece size above zero chooses this path whatever the size of the tape.
        runMain(stopBefore);
    } else {
        // Here m_lexer reads the main program as well, from the tape's very start, so the
        // constructor's setting for subprogram bodies has to be turned round first.
        m_lexer.setBeforeFirstPercent(true);
        TapeLines walk(m_text);
        runLines(walk, 0, true, stopBefore);
    }
    // Pushed directly because diagnose would refuse it: the list is full. For the same reason
    // back() has an element to take the line from.
    if (m_diagnosticsLeftOut > 0)
        m_run.diagnostics.push_back(
            {m_run.diagnostics.back().line,
             QStringLiteral("%1 further diagnostics are not listed").arg(m_diagnosticsLeftOut)});
    // Without a move the ranges keep set = false, so that 0 to 0 is not taken for a real extent.
    if (m_rangeSet) {
        TapeRun::Range* ranges[3] = {&m_run.x, &m_run.y, &m_run.z};
        for (int i = 0; i < 3; ++i)
            *ranges[i] = {m_rangeMin[i], m_rangeMax[i], true};
    }
    // Both come last, when no more moves can be added.
    m_run.moves.squeeze();
    m_run.moves.buildLineIndex();
}

// Moves the result out, so call it once and after run. The modal state lives outside m_run, and
// state() can still be read afterwards.
TapeRun TapeRunner::take() {
    return std::move(m_run);
}

// The modal state where the run ended; with run(stopBefore) that is the state just before that
// line.
TapeModalState TapeRunner::state() const {
    TapeModalState s;
    s.inch = m_inch;
    s.plane = m_plane;
    s.incremental = m_incremental;
    s.workOffset = m_workOffset;
    s.tool = m_tool;
    s.spindleSpeed = m_speed;
    s.spindle = m_spindle;
    s.coolant = m_coolant;
    s.feedPerRev = m_feedPerRev;
    s.feed = m_feed;
    s.motion = m_motion;
    s.latheDiameter = m_machine.latheDiameter;
    s.position = m_pos;
    // The highest Z on the path so far, its starting point included; with no move made, simply the
    // current Z.
    s.safeZ = m_rangeSet ? std::max(m_rangeMax[2], m_pos.z) : m_pos.z;
    return s;
}

// Ends at the first block whose flow is not Next: in the main program there is no caller to return
// to.
void TapeRunner::runMain(int stopBefore) {
    // The main program's blocks are read on a thread of their own while they run here; a
    // subprogram's body is read where it is called.
    TapeBlockReader reader(m_text, m_machine.dialect(), m_readThreads, m_pieceBytes);
    TapeBlockReader::Batch batch;
    while (reader.next(batch)) {
        for (size_t k = 0; k < size_t(batch.count); ++k) {
            const int lineNo = batch.lines[k];
            if (stopBefore >= 0 && lineNo >= stopBefore)
                return;
            // The flag is looked at once in 1024 blocks, when the low ten bits of the counter are
            // zero, which keeps the atomic read out of the usual path. Relaxed order is enough, as
            // only the flag itself is read.
            if ((++m_linesRun & 1023) == 0 && m_stop && m_stop->load(std::memory_order_relaxed))
                m_stopped = true;
            // m_stopped may also have been set inside the block before, by the move limit or by
            // the limit on subprogram blocks.
            if (m_stopped || runBlock(batch.blocks[k], lineNo, 0, true, false) != Flow::Next)
                return;
        }
        reader.recycle(std::move(batch));
    }
}

// Runs lines from where the walk stands until the program ends. At the end of the text the main
// program gives End, while a subprogram is told to lack its M99 and gives Return, so its caller
// goes on. Before next() lineNumber() is the line to come; after it, the line just read is
// lineNumber() - 1.
TapeRunner::Flow TapeRunner::runLines(TapeLines& walk, int depth, bool top, int stopBefore) {
    QByteArrayView line;
    // True for the first line of a subprogram only: that line holds the subprogram's own O number,
    // while an O number further on means that another program begins.
    bool bodyStart = !top;
    for (;;) {
        if (top && stopBefore >= 0 && walk.lineNumber() >= stopBefore)
            return Flow::End;
        if (!walk.next(line)) {
            if (!top)
                diagnose(walk.lineNumber() - 1, QStringLiteral("the subprogram ends without M99"));
            return top ? Flow::End : Flow::Return;
        }
        if ((++m_linesRun & 1023) == 0 && m_stop && m_stop->load(std::memory_order_relaxed))
            m_stopped = true;
        // One count shared by all calls and never set back, so repeats and nesting add up.
        // Reaching the limit stops the whole run, not just this subprogram.
        if (!top && ++m_subprogramBlocks > kMaxSubprogramBlocks) {
            diagnose(walk.lineNumber() - 1,
                     QStringLiteral("the subprograms run more than %1 blocks: the rest is not run")
                         .arg(kMaxSubprogramBlocks));
            m_stopped = true;
        }
        if (m_stopped)
            return Flow::End;
        const Flow flow = runLine(line, walk.lineNumber() - 1, depth, top, bodyStart);
        bodyStart = false;
        if (flow != Flow::Next)
            return flow;
    }
}

TapeRunner::Flow TapeRunner::runLine(QByteArrayView line, int lineNo, int depth, bool top,
                                     bool bodyStart) {
    m_lexer.lexLine(line, m_tokens);
    // Where ";" ends a block, one line may hold several.
    const TapeToken* begin = m_tokens.data();
    const TapeToken* const end = begin + m_tokens.size();
    // Goes one step past the last token on purpose: the end closes a block just as an EndOfBlock
    // does. "X1;Y2" runs X1 at the ";" and Y2 at the end. The test for end comes first because
    // there is no token there to read.
    for (const TapeToken* t = begin;; ++t) {
        if (t != end && t->kind != TapeTokenKind::EndOfBlock)
            continue;
        TapeBlock b;
        b.read(line, begin, t);
        const Flow flow = runBlock(b, lineNo, depth, top, bodyStart);
        // A return or an end leaves the remaining blocks of the line unrun.
        if (flow != Flow::Next || t == end)
            return flow;
        begin = t + 1;
        bodyStart = false;
    }
}

// The order of the steps matters. G codes come first, since units, plane and feed mode govern the
// words of their own block; then F, S, T and the M codes; then the move; and last the call, the
// end or the return. Next goes on with the following block, Return goes back to the calling M98,
// End finishes the run.
TapeRunner::Flow TapeRunner::runBlock(const TapeBlock& b, int lineNo, int depth, bool top,
                                      bool bodyStart) {
    // The first "%" opens the tape and the rest of its block is still run; the next one ends the
    // run, even from inside a subprogram.
    if (b.percent) {
        if (m_percentSeen) {
            if (!top)
                diagnose(lineNo, QStringLiteral("the subprogram ends without M99"));
            return Flow::End;
        }
        m_percentSeen = true;
    }
    // Stands before the problems are told, so a block that is skipped gives no diagnostics.
    if (b.blockDelete && m_machine.blockDelete)
        return Flow::Next;
    for (const QString& problem : b.problems)
        diagnose(lineNo, problem);
    // A negative number means the block has none. m_mainBegun is set by the first block that is
    // not empty and gets as far as running, so a program number ahead of it opens the main program
    // instead of ending it.
    if (b.programNumber >= 0) {
        // Every program number opens a program of its own: the one running ends before it.
        if (top && m_mainBegun)
            return Flow::End;
        if (!top && !bodyStart) {
            diagnose(lineNo, QStringLiteral("the subprogram ends without M99"));
            return Flow::Return;
        }
        if (b.programNumber < 1 || b.programNumber > 99999999)
            diagnose(lineNo, QStringLiteral("value out of range: O%1").arg(b.programNumber));
    }
    if (b.empty)
        return Flow::Next;
    m_mainBegun = true;
    checkRanges(b, lineNo);

    // -1 stands for no motion code in the block, since 0 is G0; nonModal can use 0 because its
    // codes start at 40.
    int motion = -1, nonModal = 0;
    readGCodes(b, lineNo, motion, nonModal);
    if (b.has('F')) {
        // m_feed is kept in mm, per minute or per revolution: under G20 and G94, F10 becomes 254.
        // Only the feed per revolution goes through length(), and so through the least increment.
        m_feed = m_feedPerRev ? length(b, 'F') : (m_inch ? b.value('F') * 25.4 : b.value('F'));
        // A new F lets feedNow tell of a missing feed again.
        m_feedMissingTold = false;
    }
    if (b.has('S')) {
        m_speed = b.value('S');
        if (m_speed > 0 && m_speedsSeen.insert(m_speed).second)
            m_run.speeds.push_back(m_speed);
    }
    if (b.has('T')) {
        // On a mill T only selects the tool and M6 changes to it; a lathe changes at the T itself.
        m_selectedTool = wholeWithin(b.value('T'), -99999999, 99999999);
        if (m_machine.latheDiameter)
            toolChange(lineNo, m_selectedTool, b.comment);
    }
    // These are only noted here and acted on after the move, so "X10 M98 P20" reaches X10 before
    // the subprogram starts.
    bool callSub = false, ret = false, end = false;
    readMCodes(b, lineNo, callSub, ret, end);

    // G80 goes back to the last of G0 and G1: after G1, G81 and G80, a lone X word feeds again.
    if (motion == 80) {
        m_motion = m_lastLinear;
    } else if (motion >= 0) {
        // Only on entering the cycles from another motion: the level of the drilling axis is
        // remembered for G98 and incremental R, and old R and depth values are dropped. A change
        // from G81 to G83 keeps all three.
        if (isCycle(motion) && !isCycle(m_motion)) {
            m_initialLevel = at(m_pos, axes().n);
            m_cycleRSet = m_cycleZSet = false;
        }
        m_motion = motion;
        if (motion <= 1)
            m_lastLinear = motion;
    }
    move(b, lineNo, nonModal);
    if (callSub && call(b, lineNo, depth) == Flow::End)
        return Flow::End;
    if (end)
        return Flow::End;
    // M99 in the main program has no caller to go back to and ends the run.
    if (ret)
        return top ? Flow::End : Flow::Return;
    return Flow::Next;
}

// Stores the modal settings directly but hands the motion code back, because runBlock must compare
// it with the motion still in force. Where a block has several codes of one group, the last one
// wins.
bool TapeRunner::readGCodes(const TapeBlock& b, int lineNo, int& motion, int& nonModal) {
    for (int i = 0; i < b.gCount; ++i) {
        const int g = b.gCodes[i];
        switch (g) {
        case 0:
        case 10:
        case 20:
        case 30:
            motion = g / 10;
            break;
        case 730:
        case 800:
        case 810:
        case 820:
        case 830:
        case 840:
        case 850:
        case 860:
        case 870:
        case 880:
        case 890:
            motion = g / 10;
            break;
        case 40:
        case 100:
        case 280:
        case 300:
        case 920:
            // These codes take the axis words of their block for themselves, so move() does not
            // make the modal motion with them; m_motion stays in force for the blocks after.
            nonModal = g;
            break;
        case 170:
        case 180:
        case 190:
            m_plane = g / 10;
            break;
        case 200:
        case 210:
            m_inch = g == 200;
            break;
        case 900:
        case 910:
            m_incremental = g == 910;
            break;
        case 901:
        case 911:
            // G90.1 makes I, J and K the centre's coordinates, G91.1 offsets from the arc's start;
            // separate from G90 and G91 for the end point.
            m_arcAbsolute = g == 901;
            break;
        case 940:
        case 950:
            m_feedPerRev = g == 950;
            break;
        case 980:
        case 990:
            // G98 leaves a hole at the initial level, G99 at R.
            m_returnInitial = g == 980;
            break;
        case 540:
        case 550:
        case 560:
        case 570:
        case 580:
        case 590:
            // Kept for state(); target() does not add it, so the path stays in the program's own
            // coordinates.
            m_workOffset = g / 10;
            break;
        // What changes nothing in the path drawn: exact stop, cutter compensation, length
        // offsets, contouring modes, the cancel of scaling and of rotation.
        case 90:
        case 400:
        case 410:
        case 420:
        case 430:
        case 440:
        case 490:
        case 500:
        case 610:
        case 640:
        case 690:
            break;
        default:
            diagnose(lineNo, QStringLiteral("%1 is not supported").arg(gName(g)));
            break;
        }
    }
    return true;
}

// Spindle, coolant and tool take effect at once, ahead of the block's move. Needs the block's T
// read before it, so that "M6 T5" and "T5 M6" both change to tool 5.
void TapeRunner::readMCodes(const TapeBlock& b, int lineNo, bool& callSub, bool& ret, bool& end) {
    for (int i = 0; i < b.mCount; ++i) {
        const int m = b.mCodes[i];
        switch (m) {
        case 3:
        case 4:
        case 5:
            m_spindle = m;
            break;
        case 6:
            // The change is recorded even when this is told.
            if (m_selectedTool <= 0 && !b.has('T'))
                diagnose(lineNo, QStringLiteral("M6 without a tool (T)"));
            // A lathe's turret turned to the tool by the T of this block already.
            if (!(m_machine.latheDiameter && b.has('T')))
                toolChange(lineNo, m_selectedTool, b.comment);
            break;
        case 7:
        case 8:
        case 9:
            m_coolant = m;
            break;
        case 2:
        case 30:
            end = true;
            break;
        case 98:
            callSub = true;
            break;
        case 99:
            ret = true;
            break;
        default: // stops and the machine's own functions leave the path as it is
            break;
        }
    }
}

// Only tells of bad values and changes none. The code that uses them has its own guard: target()
// leaves an axis where it is, and wholeWithin clamps counts.
void TapeRunner::checkRanges(const TapeBlock& b, int lineNo) {
    auto outOfRange = [&](char letter) {
        diagnose(
            lineNo,
            QStringLiteral("value out of range: %1%2").arg(QChar(letter)).arg(b.value(letter)));
    };
    // Small values cannot be out of range: no length reaches 100 m even in inches, no count
    // or number its limit; only F, S, T, K and L must not be negative.
    constexpr double kSafe = kMaxCoordinate / 25.4;
    constexpr std::uint32_t kNotNegative = TapeBlock::bit('F') | TapeBlock::bit('S') |
                                           TapeBlock::bit('T') | TapeBlock::bit('K') |
                                           TapeBlock::bit('L');
    if (b.largest() <= kSafe && !(b.negatives() & kNotNegative))
        return;
    if (b.has('N') && b.value('N') > 99999)
        outOfRange('N');
    for (char letter : {'F', 'S'})
        if (b.has(letter) && b.value(letter) < 0)
            outOfRange(letter);
    if (b.has('T') && (b.value('T') < 0 || b.value('T') > 99999999))
        outOfRange('T');
    // K counts the repeats of a canned cycle; elsewhere it is an arc centre's offset (on Z
    // under G18 and G19), a length like I and J.
    const bool kCounts = isCycle(motionOf(b));
    if (b.has('L') && (b.value('L') < 0 || b.value('L') > 9999))
        outOfRange('L');
    if (kCounts && b.has('K') && (b.value('K') < 0 || b.value('K') > 9999))
        outOfRange('K');
    for (char letter : {'X', 'Y', 'Z', 'I', 'J', 'K', 'R', 'Q'})
        if (b.has(letter) && !(letter == 'K' && kCounts) &&
            std::fabs(length(b, letter)) > kMaxCoordinate)
            outOfRange(letter);
}

// The motion this block will run under, found without changing any state; it must agree with what
// readGCodes and runBlock do. G80 gives the last G0 or G1. The test for whole tens keeps out codes
// with a decimal, such as 901.
int TapeRunner::motionOf(const TapeBlock& b) const {
    int motion = m_motion;
    for (int i = 0; i < b.gCount; ++i) {
        const int g = b.gCodes[i];
        if (g == 800)
            motion = m_lastLinear;
        else if (g % 10 == 0 && (g <= 30 || isCycle(g / 10)))
            motion = g / 10;
    }
    return motion;
}

// The word's value in mm. With a least increment, a value without a point counts in 0.001 mm or
// 0.0001 inch: X1500 is 1.5 mm in metric, and X10000 is 1 inch, so 25.4. A value with a point is
// taken as written.
double TapeRunner::length(const TapeBlock& b, char letter) const {
    double v = b.value(letter);
    if (m_machine.leastIncrement && !b.hasPoint(letter))
        v *= m_inch ? 0.0001 : 0.001;
    return m_inch ? v * 25.4 : v;
}

// The end point of the block in mm. Axes without a word keep their position, so one word is enough
// for a move.
MoveList::Point TapeRunner::target(const TapeBlock& b) const {
    MoveList::Point p = m_pos;
    for (int axis = 0; axis < 3; ++axis) {
        const char letter = kAxisLetter[axis];
        if (!b.has(letter))
            continue;
        double v = length(b, letter);
        // A diameter is programmed but the path is drawn by radius: X50 goes to 25, and an
        // incremental X is halved in the same way.
        if (axis == 0 && m_machine.latheDiameter && m_plane == 18)
            v /= 2;
        if (std::fabs(v) > kMaxCoordinate)
            continue; // told by checkRanges; the axis stays where it is
        // An incremental value counts from the position, which has the G92 shift in it already;
        // only absolute values need m_offset added.
        at(p, axis) = m_incremental ? at(m_pos, axis) + v : v + at(m_offset, axis);
    }
    return p;
}

// The two axes of the plane, then the one normal to it. G18 gives Z before X, and G19 Y before Z,
// so that each triple is right-handed and clockwise means the same in all three planes.
TapeRunner::Axes TapeRunner::axes() const {
    switch (m_plane) {
    case 18:
        return {2, 0, 1};
    case 19:
        return {1, 2, 0};
    default:
        return {0, 1, 2};
    }
}

void TapeRunner::move(const TapeBlock& b, int lineNo, int nonModal) {
    if (nonModal) {
        nonModalMove(b, lineNo, nonModal);
        return;
    }
    // Comes before the test for axis words, because a cycle block may bring only R, Q or P to be
    // kept for later holes.
    if (isCycle(m_motion)) {
        cycle(b, lineNo);
        return;
    }
    if (!b.hasAny(TapeBlock::bit('X') | TapeBlock::bit('Y') | TapeBlock::bit('Z')))
        return;
    const MoveList::Point to = target(b);
    switch (m_motion) {
    case 0:
        addLine(MoveKind::Rapid, to, lineNo);
        break;
    case 1:
        addLine(MoveKind::Feed, to, lineNo);
        break;
    // With cycles and G0 and G1 dealt with, what is left is G2 or G3.
    default:
        arc(b, lineNo, to, m_motion == 2);
        break;
    }
}

void TapeRunner::nonModalMove(const TapeBlock& b, int lineNo, int code) {
    switch (code) {
    case 40: { // dwell: P in milliseconds (seconds with a point), or X in seconds
        double seconds = 0;
        if (b.has('P'))
            seconds = b.hasPoint('P') ? b.value('P') : b.value('P') / 1000;
        else if (b.has('X'))
            seconds = b.hasPoint('X') ? b.value('X') : b.value('X') / 1000;
        // A negative dwell must not take time off the total.
        m_run.seconds += std::max(0.0, seconds);
        break;
    }
    // Moves nothing; it shifts what later absolute values mean. At 50, G92 X0 makes the offset 50,
    // and X10 then goes to 60.
    case 920: // the current position takes the values given
        for (int axis = 0; axis < 3; ++axis)
            if (b.has(kAxisLetter[axis]))
                at(m_offset, axis) = at(m_pos, axis) - length(b, kAxisLetter[axis]);
        break;
    case 280:
    case 300: { // through the point given to the home position, on the axes given
        if (!b.hasAny(TapeBlock::bit('X') | TapeBlock::bit('Y') | TapeBlock::bit('Z')))
            break;
        const MoveList::Point via = target(b);
        addLine(MoveKind::Rapid, via, lineNo);
        // Axes without a word stay at the point passed through. "G91 G28 Z0" passes through the
        // current position and sends Z alone home. G30 uses the same home position as G28.
        MoveList::Point home = via;
        for (int axis = 0; axis < 3; ++axis)
            if (b.has(kAxisLetter[axis]))
                at(home, axis) = at(m_machine.home, axis);
        addLine(MoveKind::Rapid, home, lineNo);
        break;
    }
    default: // G10 sets data: its words are no move
        break;
    }
}

// Finds the centre in the plane's own coordinates, from R or else from the centre words, then
// records the arc, its time and its extent. Where no centre can be worked out, a straight feed to
// the end point keeps the path joined up.
void TapeRunner::arc(const TapeBlock& b, int lineNo, const MoveList::Point& to, bool clockwise) {
    using ArcGeometry::Point2;
    const Axes ax = axes();
    const Point2 s{at(m_pos, ax.a), at(m_pos, ax.b)};
    const Point2 e{at(to, ax.a), at(to, ax.b)};
    Point2 c;
    if (b.has('R')) {
        const double r = length(b, 'R');
        // With start and end on one point, circles in every direction fit the radius, so no centre
        // can be chosen.
        if (std::hypot(e.a - s.a, e.b - s.b) < 1e-6) {
            diagnose(lineNo, QStringLiteral("an arc in R form cannot make a full circle"));
            addLine(MoveKind::Feed, to, lineNo);
            return;
        }
        if (!ArcGeometry::centreFromRadius(s, e, r, clockwise, c))
            diagnose(lineNo, QStringLiteral("the arc's radius R%1 is too small for its end point")
                                 .arg(b.value('R')));
    } else {
        // The letters follow the plane: under G18 the first axis is Z and takes K, the second is X
        // and takes I.
        const char la = kCentreLetter[ax.a], lb = kCentreLetter[ax.b];
        if (!b.has(la) && !b.has(lb)) {
            diagnose(lineNo, QStringLiteral("arc without I, J, K or R"));
            addLine(MoveKind::Feed, to, lineNo);
            return;
        }
        // One centre word may be left out and counts as 0.
        const double ia = b.has(la) ? length(b, la) : 0, ib = b.has(lb) ? length(b, lb) : 0;
        c = m_arcAbsolute ? Point2{ia + at(m_offset, ax.a), ib + at(m_offset, ax.b)}
                          : Point2{s.a + ia, s.b + ib};
        // The difference between the radius at the end and the radius at the start. A start at 10
        // mm and an end at 10.003 mm give 0.003, which is over the metric tolerance of 0.002; the
        // arc is told and still drawn.
        const double off =
            std::fabs(std::hypot(e.a - c.a, e.b - c.b) - std::hypot(s.a - c.a, s.b - c.b));
        const double tolerance = m_inch ? 0.0002 * 25.4 : 0.002;
        if (off > tolerance)
            diagnose(
                lineNo,
                QStringLiteral("the arc's end point is %1 mm off its circle").arg(off, 0, 'f', 4));
    }
    // Full turns on top of the arc itself: P1 adds none and P3 adds two. A value out of range
    // leaves it at 0.
    int turns = 0;
    if (b.has('P')) {
        if (b.value('P') < 1 || b.value('P') > 9999)
            diagnose(lineNo, QStringLiteral("value out of range: P%1").arg(b.value('P')));
        else
            turns = int(b.value('P')) - 1;
    }
    // Tested before feedNow and the time, so an arc that is not recorded adds neither.
    if (moveLimitReached(lineNo))
        return;
    const double sweep = ArcGeometry::sweep(s, e, c, clockwise, turns);
    const double r = std::hypot(s.a - c.a, s.b - c.b);
    // Copied from the position so that the centre lies at the start's level on the normal axis;
    // the other two are then set.
    MoveList::Point centre = m_pos;
    at(centre, ax.a) = c.a;
    at(centre, ax.b) = c.b;
    const float feed = feedNow(lineNo);
    const ArcPlane plane = m_plane == 18   ? ArcPlane::ZX
                           : m_plane == 19 ? ArcPlane::YZ
                                           : ArcPlane::XY;
    m_run.moves.addArc(clockwise ? MoveKind::ArcCw : MoveKind::ArcCcw, to, centre, plane, feed,
                       lineNo, m_tool, turns);
    // The length of a helix: the arc unrolled and the travel along the normal axis are the sides
    // of a right angle. Half a turn at radius 10 (31.4) with 5 of depth is about 31.8 mm.
    const double path = std::hypot(r * sweep, at(to, ax.n) - at(m_pos, ax.n));
    if (feed > 0)
        m_run.seconds += path / feed * 60;
    for (int axis = 0; axis < 3; ++axis)
        widen(axis, at(to, axis));
    // An arc can reach beyond both its ends, so the extent in the plane is found from the curve
    // and added to that of the end point.
    double minA = s.a, maxA = s.a, minB = s.b, maxB = s.b;
    ArcGeometry::widenByBulge(s, c, sweep, clockwise, minA, maxA, minB, maxB);
    widen(ax.a, minA);
    widen(ax.a, maxA);
    widen(ax.b, minB);
    widen(ax.b, maxB);
    // Last, because the length above and the first widen both need m_pos to be the arc's start.
    m_pos = to;
}

// Runs for each block while a canned cycle is modal. R, depth, Q and P are kept between blocks, so
// a later block with X alone drills the same hole at a new place.
void TapeRunner::cycle(const TapeBlock& b, int lineNo) {
    const Axes ax = axes();
    const char depthLetter = kAxisLetter[ax.n];
    if (b.has('R')) {
        const double r = length(b, 'R');
        // R is read before the depth since an incremental depth counts from R, and an incremental
        // R from the initial level. From 50, "G91 R-45 Z-15" puts R at 5 and the bottom at -10.
        m_cycleR = m_incremental ? m_initialLevel + r : r + at(m_offset, ax.n);
        m_cycleRSet = true;
    }
    if (b.has(depthLetter)) {
        const double z = length(b, depthLetter);
        m_cycleZ =
            m_incremental ? (m_cycleRSet ? m_cycleR : m_initialLevel) + z : z + at(m_offset, ax.n);
        m_cycleZSet = true;
    }
    if (b.has('Q'))
        m_cycleQ = std::fabs(length(b, 'Q'));
    if (b.has('P'))
        m_cycleDwell = b.hasPoint('P') ? b.value('P') : b.value('P') / 1000;
    const char la = kAxisLetter[ax.a], lb = kAxisLetter[ax.b];
    // A block with no position, depth or R, say a lone F, changes data but drills nothing.
    if (!b.hasAny(TapeBlock::bit(la) | TapeBlock::bit(lb) | TapeBlock::bit(depthLetter) |
                  TapeBlock::bit('R')))
        return;
    if (!m_cycleZSet) {
        diagnose(lineNo,
                 QStringLiteral("canned cycle without a depth (%1)").arg(QChar(depthLetter)));
        return;
    }
    if (!m_cycleRSet) {
        diagnose(lineNo, QStringLiteral("canned cycle without an R level"));
        m_cycleR = m_initialLevel;
        // Marked as set so that the holes after this one do not tell it again.
        m_cycleRSet = true;
    }
    // K goes before L. A count of 0 keeps the cycle's data for later blocks and drills no hole
    // here.
    const int repeats = b.has('K')   ? wholeWithin(b.value('K'), 0, 9999)
                        : b.has('L') ? wholeWithin(b.value('L'), 0, 9999)
                                     : 1;
    for (int i = 0; i < std::clamp(repeats, 0, 9999); ++i) {
        // Worked out anew from m_pos for each repeat: under G91, X10 K3 from X0 drills at 10, 20
        // and 30, while under G90 all repeats fall on one place.
        MoveList::Point hole = m_pos;
        for (int axis : {ax.a, ax.b}) {
            const char letter = kAxisLetter[axis];
            if (b.has(letter)) {
                const double v = length(b, letter);
                at(hole, axis) = m_incremental ? at(m_pos, axis) + v : v + at(m_offset, axis);
            }
        }
        addLine(MoveKind::Rapid, hole, lineNo, false);
        drillHole(lineNo);
        // The move limit can be reached inside a hole; the remaining repeats would add nothing.
        if (m_stopped)
            return;
    }
}

// One hole at the current place: rapid to R, down to the depth, any dwell, then out in the cycle's
// own way.
void TapeRunner::drillHole(int lineNo) {
    const double r = m_cycleR, z = m_cycleZ, initial = m_initialLevel;
    if (m_motion == 87) { // back boring: in below the part to R, up to Z, out at the initial level
        cycleLevel(MoveKind::Rapid, r, lineNo);
        cycleLevel(MoveKind::Feed, z, lineNo);
        cycleLevel(MoveKind::Rapid, initial, lineNo);
        return;
    }
    cycleLevel(MoveKind::Rapid, r, lineNo);
    // Without a Q above zero the pecks would never get deeper, so the hole is told and drilled in
    // one feed.
    if ((m_motion == 73 || m_motion == 83) && m_cycleQ > 0)
        pecks(lineNo, r, z);
    else {
        if (m_motion == 73 || m_motion == 83)
            diagnose(lineNo, QStringLiteral("value out of range: Q%1").arg(m_cycleQ));
        cycleLevel(MoveKind::Feed, z, lineNo);
    }
    if (m_motion == 82 || m_motion == 84 || m_motion == 88 || m_motion == 89)
        m_run.seconds += std::max(0.0, m_cycleDwell);
    // These cycles feed back to R, and go on in rapid if G98 asks for the initial level; the
    // others leave in rapid all the way.
    if (m_motion == 84 || m_motion == 85 || m_motion == 89) {
        cycleLevel(MoveKind::Feed, r, lineNo);
        if (m_returnInitial)
            cycleLevel(MoveKind::Rapid, initial, lineNo);
    } else {
        cycleLevel(MoveKind::Rapid, m_returnInitial ? initial : r, lineNo);
    }
}

void TapeRunner::pecks(int lineNo, double r, double z) {
    // Down by Q at a time; G73 backs off by the clearance between pecks, G83 goes back up to
    // R and comes down again to the clearance above the depth it reached.
    const double dir = z < r ? -1 : 1;
    const double clearance = m_machine.peckClearance;
    double depth = r;
    for (int peck = 0;; ++peck) {
        // A tiny Q could ask for endless pecks; after this many, the rest is fed in one move.
        if (peck == kMaxPecks) {
            diagnose(lineNo, QStringLiteral("more than %1 pecks: Q%2 is too small")
                                 .arg(kMaxPecks)
                                 .arg(m_cycleQ));
            cycleLevel(MoveKind::Feed, z, lineNo);
            return;
        }
        double next = depth + dir * m_cycleQ;
        // The last peck is cut to the bottom. From R 2 to -10 with Q 5 the depths are -3 and -8,
        // and then -13 becomes -10.
        if ((next - z) * dir >= 0)
            next = z;
        cycleLevel(MoveKind::Feed, next, lineNo);
        depth = next;
        // The exact comparison holds because the last peck is assigned z itself.
        if (depth == z)
            return;
        double back = depth - dir * clearance;
        // With a clearance larger than the depth reached, the tool would back out beyond R; it
        // stops at R.
        if ((back - r) * dir < 0)
            back = r;
        if (m_motion == 83)
            cycleLevel(MoveKind::Rapid, r, lineNo);
        cycleLevel(MoveKind::Rapid, back, lineNo);
    }
}

// A call that cannot be made is told and gives Next, so the program goes on after it. Modal state
// and position are not put back after the call: what the subprogram changes stays changed.
TapeRunner::Flow TapeRunner::call(const TapeBlock& b, int lineNo, int depth) {
    if (!b.has('P')) {
        diagnose(lineNo, QStringLiteral("M98 without a program number (P)"));
        return Flow::Next;
    }
    // Needed before the lookups below, which tell a program number from a number with a repeat
    // count in front.
    indexPrograms();
    if (!(b.value('P') >= 0 && b.value('P') <= 99999999)) {
        diagnose(lineNo, QStringLiteral("value out of range: P%1").arg(b.value('P')));
        return Flow::Next;
    }
    int program = int(b.value('P'));
    // L0 is accepted and calls nothing.
    int times = b.has('L') ? wholeWithin(b.value('L'), 0, 9999) : 1;
    // "P30010" without L calls O0010 three times, unless a program of that number is there.
    if (!b.has('L') && program > 9999 && !m_programs.contains(program)) {
        times = program / 10000;
        program %= 10000;
    }
    const auto found = m_programs.constFind(program);
    if (found == m_programs.cend()) {
        diagnose(
            lineNo,
            QStringLiteral("M98 calls %1, which is not in the tape").arg(programName(program)));
        return Flow::Next;
    }
    if (depth >= kMaxDepth) {
        // Told once for each call that reaches too deep: such a call is usually made again
        // and again by the repeats of the calls above it.
        if (m_tooDeepLines.insert(lineNo).second)
            diagnose(lineNo, QStringLiteral("subprograms nested deeper than %1: %2 is not called")
                                 .arg(kMaxDepth)
                                 .arg(programName(program)));
        return Flow::Next;
    }
    for (int i = 0; i < std::clamp(times, 0, 9999); ++i) {
        // Each repeat walks the body again from its O line.
        TapeLines walk(m_text);
        walk.seek(found->offset, found->line);
        // stopBefore is a line of the main program and does not hold inside a body, hence -1.
        // Return only ends this pass; End, as from M30 or a stop, is handed up through all the
        // callers.
        if (runLines(walk, depth + 1, false, -1) == Flow::End)
            return Flow::End;
    }
    return Flow::Next;
}

// Finds where each program of the tape starts, on the first M98 that has a P; tapes without calls
// are spared the scan.
void TapeRunner::indexPrograms() {
    if (m_programsIndexed)
        return;
    m_programsIndexed = true;
    TapeLines walk(m_text);
    // A lexer of its own, since this scan starts at the tape's beginning while m_lexer is in use
    // for the lines being run.
    TapeBlockLexer lexer(m_machine.dialect());
    std::vector<TapeToken> tokens;
    QByteArrayView line;
    for (;;) {
        // Taken before next() moves on, so that it points at the O line itself.
        const qsizetype offset = walk.offset();
        const int lineNo = walk.lineNumber();
        if (!walk.next(line))
            break;
        // Only a line whose first word can be a program number is read whole.
        const QByteArrayView head = line.trimmed();
        if (head.isEmpty() ||
            (head[0] != 'O' && head[0] != 'o' && head[0] != ':' && head[0] != '%'))
            continue;
        lexer.lexLine(line, tokens);
        // Only the first word that is not a blank, a "%" or leader decides. When a number occurs
        // twice, the first program keeps it.
        for (const TapeToken& t : tokens) {
            if (t.kind == TapeTokenKind::Blank || t.kind == TapeTokenKind::Percent ||
                t.kind == TapeTokenKind::Leader)
                continue;
            double v = 0;
            // A number no call can name (beyond eight digits) names no program.
            if (t.kind == TapeTokenKind::ProgramNumber && TapeBlockLexer::numberOf(line, t, v) &&
                v >= 0 && v <= 99999999 && !m_programs.contains(int(v)))
                m_programs.insert(int(v), {offset, lineNo});
            break;
        }
    }
}

// Moves made from here on carry this tool. The comment is converted to a string of its own, as the
// argument is only a view.
void TapeRunner::toolChange(int lineNo, int tool, QByteArrayView comment) {
    m_tool = tool;
    m_run.tools.push_back({tool, lineNo, QString::fromUtf8(comment)});
}

// Records one straight move with its time, feed and extent, and makes its end the new position.
// With keepEmpty false, a move that goes nowhere is dropped; the cycles use this when the tool is
// already over the hole or at the level.
void TapeRunner::addLine(MoveKind kind, const MoveList::Point& p, int lineNo, bool keepEmpty) {
    if (!keepEmpty && p.x == m_pos.x && p.y == m_pos.y && p.z == m_pos.z)
        return;
    if (moveLimitReached(lineNo))
        return;
    // The first line recorded here settles the units reported; a later G20 or G21 does not change
    // them.
    if (!m_unitsDecided) {
        m_unitsDecided = true;
        m_run.inch = m_inch;
    }
    const double dx = std::fabs(p.x - m_pos.x), dy = std::fabs(p.y - m_pos.y),
                 dz = std::fabs(p.z - m_pos.z);
    float feed = 0;
    if (kind == MoveKind::Rapid) {
        // Each axis runs at its own rate: the slowest one sets the time.
        m_run.seconds +=
            std::max({dx / m_machine.rapidX, dy / m_machine.rapidY, dz / m_machine.rapidZ}) * 60;
    } else {
        feed = feedNow(lineNo);
        // Without a feed the move is still drawn but adds no time, which also avoids dividing by
        // zero.
        if (feed > 0)
            m_run.seconds += std::sqrt(dx * dx + dy * dy + dz * dz) / feed * 60;
    }
    m_run.moves.addLine(kind, p, feed, lineNo, m_tool);
    // A move starts where the one before ended, which the range holds already.
    for (int axis = 0; axis < 3; ++axis)
        widen(axis, at(p, axis));
    m_pos = p;
}

// Moves along the drilling axis alone, which is Z, Y or X by the plane.
void TapeRunner::cycleLevel(MoveKind kind, double level, int lineNo) {
    MoveList::Point p = m_pos;
    at(p, axes().n) = level;
    addLine(kind, p, lineNo, false);
}

// The feed in mm/min: per revolution it is multiplied by the spindle speed, F0.2 at S1000 giving
// 200. Returns 0 when there is none, told once until the next F.
float TapeRunner::feedNow(int lineNo) {
    const double feed = m_feedPerRev ? m_feed * m_speed : m_feed;
    if (feed <= 0) {
        if (!m_feedMissingTold)
            diagnose(lineNo, m_feedPerRev && m_feed > 0
                                 ? QStringLiteral("feed per revolution without a spindle speed (S)")
                                 : QStringLiteral("feed move without a feed rate (F)"));
        m_feedMissingTold = true;
        return 0;
    }
    // The comparison with the last feed spares the set lookup on a run of moves at one feed; the
    // set keeps the list free of repeats.
    if (feed != m_lastFeed && m_feedsSeen.insert(feed).second)
        m_run.feeds.push_back(feed);
    m_lastFeed = feed;
    return float(feed);
}

// The first call starts all three ranges at the current position, so the path's starting point
// counts. Callers must therefore widen before they change m_pos.
void TapeRunner::widen(int axis, double v) {
    if (!m_rangeSet) {
        m_rangeSet = true;
        for (int i = 0; i < 3; ++i)
            m_rangeMin[i] = m_rangeMax[i] = at(m_pos, i);
    }
    m_rangeMin[axis] = std::min(m_rangeMin[axis], v);
    m_rangeMax[axis] = std::max(m_rangeMax[axis], v);
}

// When this gives true the caller must drop its move. Setting m_stopped makes the loops over
// blocks end the run, and the message is given once.
bool TapeRunner::moveLimitReached(int lineNo) {
    if (m_run.moves.size() < kMaxMoves)
        return false;
    if (!m_moveLimitTold)
        diagnose(lineNo, QStringLiteral("the tape makes more than %1 moves: the rest are not drawn")
                             .arg(kMaxMoves));
    m_moveLimitTold = true;
    m_stopped = true;
    return true;
}

// All messages go through here so that the cap holds; those beyond it are counted for the closing
// line that run adds.
void TapeRunner::diagnose(int lineNo, const QString& message) {
    if (int(m_run.diagnostics.size()) >= kMaxDiagnostics) {
        ++m_diagnosticsLeftOut;
        return;
    }
    m_run.diagnostics.push_back({lineNo, message});
}
