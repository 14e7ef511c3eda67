#pragma once

#include "tape/MoveList.h"
#include "tape/PlotLevels.h"
#include "tape/PlotProjection.h"

#include <QPointF>

/// Which drawn move lies under a point of a view.
class MovePick {
public:
    /// The move whose path passes nearest to at (view millimetres), within reach; the earliest
    /// of equally near ones; -1 when none is that near.
    /// chunks, when given, are the view's bounds of each PlotLevels::ChunkSize moves: the
    /// chunks too far from the point are skipped.
    static int nearest(const MoveList& moves, PlotView view, QPointF at, double reach,
                       const std::vector<PlotLevels::Box>* chunks = nullptr);
};
