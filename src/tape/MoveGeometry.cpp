#include "tape/MoveGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = MoveList::Point;

/// The coordinates of a point in an arc's plane: (a, b) counter-clockwise, n the normal.
struct PlaneCoords {
    double a, b, n;
};

PlaneCoords toPlane(ArcPlane plane, const Point& p) {
    switch (plane) {
    case ArcPlane::XY:
        return {p.x, p.y, p.z};
    case ArcPlane::ZX:
        return {p.z, p.x, p.y};
    case ArcPlane::YZ:
        break;
    }
    return {p.y, p.z, p.x};
}

Point fromPlane(ArcPlane plane, const PlaneCoords& c) {
    switch (plane) {
    case ArcPlane::XY:
        return {c.a, c.b, c.n};
    case ArcPlane::ZX:
        return {c.b, c.n, c.a};
    case ArcPlane::YZ:
        break;
    }
    return {c.n, c.a, c.b};
}

constexpr double kTwoPi = 2 * std::numbers::pi;
/// Start and end closer than this (mm) in the plane make a full circle.
constexpr double kSamePoint = 1e-7;

} // namespace

double MoveGeometry::radius(const MoveList& moves, int i) {
    const ArcPlane plane = moves.plane(i);
    const PlaneCoords s = toPlane(plane, moves.from(i));
    const PlaneCoords c = toPlane(plane, moves.centre(i));
    return std::hypot(s.a - c.a, s.b - c.b);
}

double MoveGeometry::reach(const MoveList& moves, int i) {
    const ArcPlane plane = moves.plane(i);
    const PlaneCoords s = toPlane(plane, moves.from(i));
    const PlaneCoords e = toPlane(plane, moves.to(i));
    const PlaneCoords c = toPlane(plane, moves.centre(i));
    return std::max(std::hypot(s.a - c.a, s.b - c.b), std::hypot(e.a - c.a, e.b - c.b)) +
           std::abs(e.n - s.n);
}

double MoveGeometry::sweep(const MoveList& moves, int i) {
    const ArcPlane plane = moves.plane(i);
    const PlaneCoords s = toPlane(plane, moves.from(i));
    const PlaneCoords e = toPlane(plane, moves.to(i));
    const PlaneCoords c = toPlane(plane, moves.centre(i));
    const bool ccw = moves.kind(i) == MoveKind::ArcCcw;
    double delta = std::atan2(e.b - c.b, e.a - c.a) - std::atan2(s.b - c.b, s.a - c.a);
    if (std::hypot(e.a - s.a, e.b - s.b) < kSamePoint)
        delta = ccw ? kTwoPi : -kTwoPi;
    else if (ccw && delta <= 0)
        delta += kTwoPi;
    else if (!ccw && delta >= 0)
        delta -= kTwoPi;
    const double turns = std::max(0, moves.turns(i)) * kTwoPi;
    return ccw ? delta + turns : delta - turns;
}

void MoveGeometry::points(const MoveList& moves, int i, double tolerance, std::vector<Point>& out) {
    if (!moves.isArc(i)) {
        out.push_back(moves.to(i));
        return;
    }
    const ArcPlane plane = moves.plane(i);
    const PlaneCoords s = toPlane(plane, moves.from(i));
    const PlaneCoords e = toPlane(plane, moves.to(i));
    const PlaneCoords c = toPlane(plane, moves.centre(i));
    const double rs = std::hypot(s.a - c.a, s.b - c.b);
    const double re = std::hypot(e.a - c.a, e.b - c.b);
    const double sweep = MoveGeometry::sweep(moves, i);
    const double r = std::max(rs, re);
    // The chord of angle d lies r * (1 - cos(d / 2)) from the arc.
    double step = std::numbers::pi / 2;
    if (tolerance > 0 && tolerance < r)
        step = std::min(step, 2 * std::acos(1 - tolerance / r));
    const int n = int(std::clamp(std::ceil(std::abs(sweep) / step), 1.0, 4096.0));
    const double start = std::atan2(s.b - c.b, s.a - c.a);
    for (int k = 1; k < n; ++k) {
        const double t = double(k) / n;
        const double angle = start + sweep * t;
        const double rk = rs + (re - rs) * t;
        out.push_back(fromPlane(plane, {c.a + rk * std::cos(angle), c.b + rk * std::sin(angle),
                                        s.n + (e.n - s.n) * t}));
    }
    out.push_back(moves.to(i));
}
