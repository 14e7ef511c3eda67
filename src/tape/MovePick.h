#pragma once

#include "tape/MoveList.h"
#include "tape/PlotProjection.h"

#include <QPointF>

/// Which drawn move lies under a point of a view.
class MovePick {
public:
    /// The move whose path passes nearest to at (view millimetres), within reach; the earliest
    /// of equally near ones; -1 when none is that near.
    static int nearest(const MoveList& moves, PlotView view, QPointF at, double reach);
};
