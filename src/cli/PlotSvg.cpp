/*
 * Draws a run's moves as an SVG picture seen along Z: rapids dashed in one colour, feeds and arcs
 * solid in another. The view box is taken from the run's X and Y ranges plus a margin, and the
 * moves then become path data, with arcs broken into short straight lines. The view box and every
 * vertex must turn the sign of y in the same way, or the drawing falls outside the picture.
 */
#include "cli/PlotSvg.h"

#include "tape/ArcGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// Rounds to three decimals. Adding 0.0 turns a negative zero into a plain one: -0.0004 rounds to
// -0 and is written as 0.
void number(QByteArray& out, double v) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::round(v * 1000) / 1000 + 0.0);
    out.append(buffer, result.ptr - buffer);
}

// Each vertex ends with a space that parts it from the next; write() removes the last one of a
// path.
void vertex(QByteArray& out, char command, double x, double y) {
    out += command;
    number(out, x);
    out += ',';
    number(out, -y); // the picture's y runs down
    out += ' ';
}

double at(const MoveList::Point& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

/// Points along an arc, every ten degrees at most, in x and y; the end point last.
void arcPoints(QByteArray& out, const MoveList& moves, int i) {
    // Rows are picked by the value of ArcPlane and must stay in the order XY, ZX, YZ. For ZX the
    // angle is measured from Z towards X, and Y is the normal.
    static const int kAxes[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}; // a, b, normal
    const int* ax = kAxes[int(moves.plane(i))];
    const MoveList::Point s = moves.from(i), e = moves.to(i), c = moves.centre(i);
    const bool cw = moves.kind(i) == MoveKind::ArcCw;
    const ArcGeometry::Point2 s2{at(s, ax[0]), at(s, ax[1])}, e2{at(e, ax[0]), at(e, ax[1])},
        c2{at(c, ax[0]), at(c, ax[1])};
    const double sweep = ArcGeometry::sweep(s2, e2, c2, cw, moves.turns(i));
    const double r = std::hypot(s2.a - c2.a, s2.b - c2.b);
    const double start = std::atan2(s2.b - c2.b, s2.a - c2.a);
    // An arc of 95 degrees gets 10 steps of 9.5 degrees. At least one step is made, so the end
    // point is always drawn; the cap of 3600 means that beyond 100 full turns the steps grow
    // longer than ten degrees.
    const int steps = std::clamp(int(std::ceil(sweep / (std::numbers::pi / 18))), 1, 3600);
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double angle = start + (cw ? -1 : 1) * sweep * t;
        double p[3];
        p[ax[0]] = c2.a + r * std::cos(angle);
        p[ax[1]] = c2.b + r * std::sin(angle);
        // The third axis moves evenly with the angle, which makes a helix of the arc. In the ZX
        // and YZ planes this axis is one of the two that are drawn.
        p[ax[2]] = at(s, ax[2]) + (at(e, ax[2]) - at(s, ax[2])) * t;
        // The last point is taken from the move itself, as the computed one uses the start's
        // radius and may miss it slightly; the next move starts from the true end.
        if (k == steps) {
            p[0] = e.x;
            p[1] = e.y;
        }
        vertex(out, 'L', p[0], p[1]);
    }
}

} // namespace

namespace PlotSvg {

QByteArray write(const TapeRun& run) {
    const MoveList& moves = run.moves;
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (run.x.set && run.y.set) {
        x0 = run.x.min;
        x1 = run.x.max;
        y0 = run.y.min;
        y1 = run.y.max;
    }
    // Five per cent of the longer side, reckoned as at least 1 mm: a range of 100 by 40 gets 5 all
    // round. The minimum keeps the view box from having no size when all moves share one point.
    const double margin = std::max({x1 - x0, y1 - y0, 1.0}) * 0.05;
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"";
    number(out, x0 - margin);
    out += ' ';
    // With y turned over, the top edge is the negated maximum: for y from 0 to 40 and a margin of
    // 5 the box starts at -45 and is 50 high.
    number(out, -(y1 + margin));
    out += ' ';
    number(out, x1 - x0 + 2 * margin);
    out += ' ';
    number(out, y1 - y0 + 2 * margin);
    out += "\">\n<g fill=\"none\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\">\n";
    // Runs of moves of one kind are one path each.
    for (int i = 0; i < moves.size();) {
        // The inner loop below starts at the move that set this value, so it takes at least one
        // move and the outer loop moves on. Feeds and arcs count as the same kind here.
        const bool rapid = moves.kind(i) == MoveKind::Rapid;
        out += rapid ? "<path stroke=\"#c03030\" stroke-dasharray=\"4 3\" "
                       "vector-effect=\"non-scaling-stroke\" d=\""
                     : "<path stroke=\"#2050c0\" vector-effect=\"non-scaling-stroke\" d=\"";
        const MoveList::Point from = moves.from(i);
        vertex(out, 'M', from.x, from.y);
        for (; i < moves.size() && (moves.kind(i) == MoveKind::Rapid) == rapid; ++i) {
            if (moves.isArc(i))
                arcPoints(out, moves, i);
            else
                vertex(out, 'L', moves.to(i).x, moves.to(i).y);
        }
        out.chop(1);
        out += "\"/>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

} // namespace PlotSvg
