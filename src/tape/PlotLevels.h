#pragma once

#include "tape/MoveList.h"
#include "tape/PlotProjection.h"

#include <QRectF>

#include <atomic>
#include <cstdint>
#include <vector>

/// What a pixel can show of the moves in one view, at several scales: at each level the path
/// is snapped to a square grid, moves within one cell vanish and a stretch between two cells
/// is kept once, however often the tool passes there. Each segment remembers the first move
/// that made it, and a level keeps its segments in that order, so the moves before a given
/// one are a prefix.
class PlotLevels {
public:
    struct Segment {
        std::uint16_t ax, ay, bx, by; ///< the cells of its ends
        int first;                    ///< the first move that passes there
    };
    /// The cells a run of ChunkSize segments touches.
    struct CellBox {
        std::uint16_t x0, y0, x1, y1;
    };
    /// The bounds (view millimetres) of the path of a run of ChunkSize moves.
    struct Box {
        float u0, v0, u1, v1;
    };
    static constexpr int ChunkSize = 32;
    struct Level {
        double cell = 0; ///< the cells' width in millimetres of the view
        std::vector<Segment> rapids, feeds;
        /// For each ChunkSize segments of rapids and of feeds, the cells they touch, so that a
        /// drawing of part of the picture skips the rest a chunk at a time.
        std::vector<CellBox> rapidChunks, feedChunks;
    };
    /// The finest grid has 2^FinestBits cells across the path's extent, the coarsest
    /// 2^CoarsestBits; the finest levels are dropped where they hold more than half as many
    /// segments as there are moves.
    static constexpr int FinestBits = 14;
    static constexpr int CoarsestBits = 7;

    /// Builds the levels of the moves seen in view, the finest of 2^finestBits cells across;
    /// false, with nothing kept, when stop was set meanwhile.
    bool build(const MoveList& moves, PlotView view, const std::atomic<bool>* stop = nullptr,
               int finestBits = FinestBits);

    PlotView view() const { return m_view; }
    /// The bounds of the drawn path in the view (an arc's bulge counts); empty when no moves.
    QRectF extent() const { return m_extent; }
    /// The coarsest level whose cells are no wider than size; nullptr when even the finest
    /// cells are wider (then the moves themselves are drawn).
    const Level* levelFor(double size) const;
    int levelCount() const { return int(m_levels.size()); }
    const Level& level(int i) const { return m_levels[i]; }
    /// The centre of a cell of a level, in the view's millimetres.
    QPointF cellCentre(const Level& level, int x, int y) const {
        return {m_originU + (x + 0.5) * level.cell, m_originV + (y + 0.5) * level.cell};
    }
    /// For each ChunkSize moves, the bounds of their path (an arc's whole circle counts).
    const std::vector<Box>& moveChunks() const { return m_moveChunks; }
    /// How many segments of a list were made by moves before move.
    static int countBefore(const std::vector<Segment>& list, int move);
    qint64 bytesHeld() const;

private:
    PlotView m_view = PlotView::XY;
    QRectF m_extent;
    double m_originU = 0, m_originV = 0;
    std::vector<Level> m_levels; ///< coarsest first
    std::vector<Box> m_moveChunks;
};
