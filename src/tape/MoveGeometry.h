#pragma once

#include "tape/MoveList.h"

#include <vector>

/// The path of one move as points: a straight move is its end point, an arc (a helix too) is
/// cut into chords no farther from the true path than a tolerance.
class MoveGeometry {
public:
    /// Appends the points after the move's start, its end last.
    static void points(const MoveList& moves, int i, double tolerance,
                       std::vector<MoveList::Point>& out);

    /// The signed angle an arc sweeps in its plane (counter-clockwise positive, seen from the
    /// plane's positive normal), its extra turns included; a start equal to the end is a full
    /// circle.
    static double sweep(const MoveList& moves, int i);
    /// The arc's radius at its start.
    static double radius(const MoveList& moves, int i);
    /// How far from its centre an arc (a helix too) reaches at most: the larger of its radii
    /// and the rise along the plane's normal.
    static double reach(const MoveList& moves, int i);
};
