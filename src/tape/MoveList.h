#pragma once

#include <QString>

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

    int size() const { return int(m_kind.size()); }
    bool empty() const { return m_kind.empty(); }
    void reserve(int moves);
    void clear();

    /// Adds a straight move; returns its index.
    int addLine(MoveKind kind, Point to, float feed, int line, int tool);
    /// Adds an arc; turns counts the extra full turns of a helix (0 for a plain arc).
    int addArc(MoveKind kind, Point to, Point centre, ArcPlane plane, float feed, int line,
               int tool, int turns = 0);

    MoveKind kind(int i) const { return MoveKind(m_kind[i]); }
    bool isArc(int i) const { return m_arc[i] >= 0; }
    Point to(int i) const { return {m_x[i], m_y[i], m_z[i]}; }
    Point from(int i) const { return i == 0 ? start : to(i - 1); }
    /// The arc's centre, plane and extra turns; only for isArc(i).
    Point centre(int i) const;
    ArcPlane plane(int i) const;
    int turns(int i) const;
    float feed(int i) const { return m_feed[i]; }
    /// The source line, counted from 0, of the block that made the move.
    int line(int i) const { return m_line[i]; }
    int tool(int i) const { return m_tool[i]; }

    /// The index of the first move made by a line at or after the given one, or size() when
    /// none: moves are in machine order, and a subprogram's moves carry the body's lines, so
    /// this is a search over a line index built once (see buildLineIndex()).
    int firstMoveAtOrAfterLine(int line) const;
    /// The moves whose line is the given one (in machine order); empty when none.
    std::vector<int> movesOfLine(int line) const;
    void buildLineIndex();

    /// Bytes held, for the memory figures.
    qint64 bytesHeld() const;

private:
    std::vector<double> m_x, m_y, m_z;
    std::vector<float> m_feed;
    std::vector<int> m_line;
    std::vector<std::int16_t> m_tool;
    std::vector<std::uint8_t> m_kind;
    std::vector<int> m_arc; // -1 for a straight move
    struct Arc {
        double cx, cy, cz;
        ArcPlane plane;
        int turns;
    };
    std::vector<Arc> m_arcs;
    // Moves sorted by (line, index) for the caret's look-ups.
    std::vector<int> m_byLine;
};
