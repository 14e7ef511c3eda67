#include "tape/MovePick.h"

#include "tape/MoveGeometry.h"

#include <cmath>
#include <vector>

namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

} // namespace

int MovePick::nearest(const MoveList& moves, PlotView view, QPointF at, double reach,
                      const std::vector<PlotLevels::Box>* chunks) {
    int best = -1;
    double bestDistance = reach;
    std::vector<MoveList::Point> points;
    QPointF from = PlotProjection::project(view, moves.start);
    for (int i = 0; i < moves.size(); ++i) {
        if (chunks && i % PlotLevels::ChunkSize == 0) {
            const PlotLevels::Box& c = (*chunks)[std::size_t(i / PlotLevels::ChunkSize)];
            if (at.x() < c.u0 - reach || at.x() > c.u1 + reach || at.y() < c.v0 - reach ||
                at.y() > c.v1 + reach) {
                i += PlotLevels::ChunkSize - 1;
                if (i + 1 < moves.size())
                    from = PlotProjection::project(view, moves.to(i));
                continue;
            }
        }
        const QPointF to = PlotProjection::project(view, moves.to(i));
        if (!moves.isArc(i)) {
            const double d = distanceToSegment(at, from, to);
            if (d < bestDistance || (best < 0 && d <= bestDistance)) {
                best = i;
                bestDistance = d;
            }
            from = to;
            continue;
        }
        // An arc is looked at closely only when the point is near its circle's disc.
        const double bound = MoveGeometry::reach(moves, i) * PlotProjection::stretch(view);
        const QPointF c = PlotProjection::project(view, moves.centre(i));
        if (std::hypot(at.x() - c.x(), at.y() - c.y()) <= bound + bestDistance) {
            points.clear();
            MoveGeometry::points(moves, i, reach / 8, points);
            QPointF a = from;
            for (const MoveList::Point& p : points) {
                const QPointF b = PlotProjection::project(view, p);
                const double d = distanceToSegment(at, a, b);
                if (d < bestDistance || (best < 0 && d <= bestDistance)) {
                    best = i;
                    bestDistance = d;
                }
                a = b;
            }
        }
        from = to;
    }
    return best;
}
