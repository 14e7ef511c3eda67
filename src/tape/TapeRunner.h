#pragma once

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeBlock.h"
#include "tape/TapeLines.h"
#include "tape/TapeMachine.h"
#include "tape/TapeModalState.h"
#include "tape/TapeRun.h"

#include <QByteArrayView>
#include <QHash>

#include <atomic>
#include <unordered_set>

/// The machine's state as a tape runs through it, block by block: what TapeInterpreter
/// drives. Positions are millimetres in program coordinates, kept in double precision.
class TapeRunner {
public:
    TapeRunner(QByteArrayView text, const TapeMachine& machine, const std::atomic<bool>* stop);

    /// How the main program is read: on threads (0: as many as suit the machine) in pieces
    /// of about pieceBytes. Without a call, a large tape is read so and a small one here.
    void setReading(int threads, qsizetype pieceBytes) {
        m_readThreads = threads;
        m_pieceBytes = pieceBytes;
    }
    /// Runs the main program to its end, or, with stopBefore >= 0, until it reaches that line.
    void run(int stopBefore = -1);
    TapeRun take();
    TapeModalState state() const;

private:
    enum class Flow { Next, Return, End };
    struct Axes {
        int a, b, n; // the plane's first and second axis and its normal (0 X, 1 Y, 2 Z)
    };

    void runMain(int stopBefore);
    Flow runLines(TapeLines& walk, int depth, bool top, int stopBefore);
    Flow runLine(QByteArrayView line, int lineNo, int depth, bool top, bool bodyStart);
    Flow runBlock(const TapeBlock& b, int lineNo, int depth, bool top, bool bodyStart);
    bool readGCodes(const TapeBlock& b, int lineNo, int& motion, int& nonModal);
    void readMCodes(const TapeBlock& b, int lineNo, bool& call, bool& ret, bool& end);
    void checkRanges(const TapeBlock& b, int lineNo);
    /// The motion the block runs under: its own motion word, or the one in force.
    int motionOf(const TapeBlock& b) const;
    void move(const TapeBlock& b, int lineNo, int nonModal);
    void nonModalMove(const TapeBlock& b, int lineNo, int code);
    void arc(const TapeBlock& b, int lineNo, const MoveList::Point& target, bool clockwise);
    void cycle(const TapeBlock& b, int lineNo);
    void drillHole(int lineNo);
    void pecks(int lineNo, double r, double z);
    Flow call(const TapeBlock& b, int lineNo, int depth);
    void indexPrograms();
    void toolChange(int lineNo, int tool, QByteArrayView comment);

    // Adds a straight move to p with its time and range; cycle moves of no length are left out.
    void addLine(MoveKind kind, const MoveList::Point& p, int lineNo, bool keepEmpty = true);
    void cycleLevel(MoveKind kind, double level, int lineNo);
    void widen(int axis, double v);
    float feedNow(int lineNo);
    void diagnose(int lineNo, const QString& message);

    double length(const TapeBlock& b, char letter) const;
    MoveList::Point target(const TapeBlock& b) const;
    Axes axes() const;
    bool moveLimitReached(int lineNo);

    QByteArrayView m_text;
    int m_readThreads = 0;
    qsizetype m_pieceBytes = 0;
    TapeMachine m_machine;
    const std::atomic<bool>* m_stop;
    TapeBlockLexer m_lexer;
    std::vector<TapeToken> m_tokens;
    TapeRun m_run;

    // Modal state.
    MoveList::Point m_pos;
    MoveList::Point m_offset; // what G92 shifted: drawn = programmed + offset
    int m_motion = 0;         // 0-3, or the canned cycle in force (73, 81-89)
    int m_lastLinear = 0;     // the motion G80 leaves behind
    int m_plane = 17;
    bool m_incremental = false;
    bool m_arcAbsolute = false;
    bool m_inch = false;
    bool m_feedPerRev = false;
    bool m_returnInitial = true; // G98 (true) or G99
    int m_workOffset = 54;
    double m_feed = 0; // mm/min, or mm/rev under G95
    double m_speed = 0;
    int m_spindle = 5;
    int m_coolant = 9;
    int m_selectedTool = 0;
    int m_tool = 0;
    // Canned cycle data, absolute levels on the drilling axis.
    double m_initialLevel = 0, m_cycleR = 0, m_cycleZ = 0, m_cycleQ = 0, m_cycleDwell = 0;
    bool m_cycleRSet = false, m_cycleZSet = false;

    // The run's own bookkeeping.
    bool m_percentSeen = false;
    bool m_mainBegun = false;
    bool m_unitsDecided = false;
    bool m_feedMissingTold = false;
    bool m_moveLimitTold = false;
    bool m_stopped = false;
    int m_linesRun = 0;
    qint64 m_subprogramBlocks = 0;
    std::unordered_set<int> m_tooDeepLines;
    qint64 m_diagnosticsLeftOut = 0;
    double m_rangeMin[3] = {}, m_rangeMax[3] = {};
    bool m_rangeSet = false;
    std::unordered_set<double> m_feedsSeen, m_speedsSeen;
    double m_lastFeed = -1;
    bool m_programsIndexed = false;
    struct ProgramStart {
        qsizetype offset;
        int line;
    };
    QHash<int, ProgramStart> m_programs;
};
