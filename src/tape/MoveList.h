#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

/// What kind of path a move makes.
enum class MoveKind : std::uint8_t { Rapid, Feed, ArcCw, ArcCcw };

/// The plane an arc lies in (G17, G18, G19).
enum class ArcPlane : std::uint8_t { XY, ZX, YZ };

/// The moves of a tape in the order the machine makes them, kept as a struct of arrays so
/// that millions of moves cost a few tens of bytes each. Coordinates are millimetres, in
/// program coordinates. A move starts where the one before it ends; the first one starts at
/// start[]. Arcs keep their centre and plane in side arrays, indexed through arcIndex.
class MoveList {
public:
    struct Point {
        double x = 0, y = 0, z = 0;
    };

    /// Where the tool stands before the first move.
    Point start;

    int size() const { return int(m_kindStep.size()); }
    bool empty() const { return m_kindStep.empty(); }
    void reserve(int moves);
    void clear();

    /// Adds a straight move; returns its index.
    int addLine(MoveKind kind, Point to, float feed, int line, int tool);
    /// Adds an arc; turns counts the extra full turns of a helix (0 for a plain arc).
    int addArc(MoveKind kind, Point to, Point centre, ArcPlane plane, float feed, int line,
               int tool, int turns = 0);

    MoveKind kind(int i) const { return MoveKind(m_kindStep[i] & 3); }
    bool isArc(int i) const { return (m_kindStep[i] & 2) != 0; }
    Point to(int i) const { return {m_x[i], m_y[i], m_z[i]}; }
    Point from(int i) const { return i == 0 ? start : to(i - 1); }
    /// The arc's centre, plane and extra turns; only for isArc(i).
    Point centre(int i) const;
    ArcPlane plane(int i) const;
    int turns(int i) const;
    float feed(int i) const;
    /// The source line, counted from 0, of the block that made the move.
    int line(int i) const;
    int tool(int i) const;

    /// The index of the first move made by a line at or after the given one, or size() when
    /// none: moves are in machine order, and a subprogram's moves carry the body's lines, so
    /// this is a search over a line index built once (see buildLineIndex()).
    int firstMoveAtOrAfterLine(int line) const;
    /// The moves whose line is the given one (in machine order); empty when none.
    std::vector<int> movesOfLine(int line) const;
    void buildLineIndex();

    /// Gives back the room the arrays took ahead while they grew (call once they are whole).
    void squeeze();

    /// Bytes held, for the memory figures.
    qint64 bytesHeld() const;

private:
    // Coordinates in single precision: 0.06 um at a metre, far below what a control resolves,
    // and half the memory. The interpreter keeps its own position in double, so nothing drifts.
    std::vector<float> m_x, m_y, m_z;
    // One byte a move: the kind in the low two bits, above them the step of the line from the
    // move before (0-62; 63: the line is kept in m_lineJumps). The line of every 64th move is
    // kept whole in m_lineBase, so a line is found by adding at most 63 steps.
    static constexpr int kLineBlock = 64;
    static constexpr int kJump = 63;
    std::vector<std::uint8_t> m_kindStep;
    std::vector<int> m_lineBase;
    struct LineJump {
        int move;
        int line;
    };
    std::vector<LineJump> m_lineJumps;
    int m_lastLine = 0;
    // Feeds of the feed moves and arcs (rapids have none) and the tools change seldom: each is
    // kept as runs, (first move, value), searched.
    struct FeedRun {
        int first;
        float feed;
    };
    struct ToolRun {
        int first;
        int tool;
    };
    std::vector<FeedRun> m_feeds;
    std::vector<ToolRun> m_tools;
    // The centre in the arc's plane; its third coordinate is the start point's.
    struct Arc {
        int move;
        float ca, cb;
        std::int16_t turns;
        ArcPlane plane;
    };
    std::vector<Arc> m_arcs; // in move order
    const Arc& arc(int i) const;
    void addCommon(MoveKind kind, Point to, float feed, int line, int tool);
    int blockWithLineAtOrAfter(int line) const;
    // Moves sorted by (line, index) for the caret's look-ups; empty while the moves' lines
    // never go down (a tape without subprograms), when the lines themselves are searched.
    std::vector<int> m_byLine;
    bool m_linesInOrder = true;
};
