#include "tape/ArcGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ArcGeometry {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// Points closer than this (mm) are the same point: an arc between them is a full circle.
constexpr double kSamePoint = 1e-6;
} // namespace

bool centreFromRadius(Point2 s, Point2 e, double r, bool clockwise, Point2& centre) {
    const double da = e.a - s.a, db = e.b - s.b;
    const double chord = std::hypot(da, db);
    const Point2 mid{(s.a + e.a) / 2, (s.b + e.b) / 2};
    const double half = chord / 2;
    const double radius = std::fabs(r);
    if (chord == 0 || half > radius) {
        centre = mid;
        return chord > 0 && half - radius < 1e-9;
    }
    const double h = std::sqrt(radius * radius - half * half);
    // The centre of a counter-clockwise arc of up to half a turn lies left of the chord from s
    // to e; a clockwise one, or one of more than half a turn, puts it on the right.
    const bool left = clockwise == (r < 0);
    const double sign = left ? 1.0 : -1.0;
    centre = {mid.a - sign * h * db / chord, mid.b + sign * h * da / chord};
    return true;
}

double sweep(Point2 s, Point2 e, Point2 c, bool clockwise, int turns) {
    const double start = std::atan2(s.b - c.b, s.a - c.a);
    const double end = std::atan2(e.b - c.b, e.a - c.a);
    double angle = clockwise ? start - end : end - start;
    if (std::hypot(e.a - s.a, e.b - s.b) < kSamePoint) {
        angle = kTwoPi;
    } else {
        angle = std::fmod(angle, kTwoPi);
        if (angle <= 0)
            angle += kTwoPi;
    }
    return angle + kTwoPi * std::max(turns, 0);
}

void widenByBulge(Point2 s, Point2 c, double angle, bool clockwise, double& minA, double& maxA,
                  double& minB, double& maxB) {
    const double r = std::hypot(s.a - c.a, s.b - c.b);
    const double start = std::atan2(s.b - c.b, s.a - c.a);
    for (int k = 0; k < 4; ++k) {
        const double at = k * std::numbers::pi / 2;
        double delta = std::fmod(clockwise ? start - at : at - start, kTwoPi);
        if (delta < 0)
            delta += kTwoPi;
        if (delta > angle)
            continue;
        const double a = c.a + r * std::cos(at), b = c.b + r * std::sin(at);
        minA = std::min(minA, a);
        maxA = std::max(maxA, a);
        minB = std::min(minB, b);
        maxB = std::max(maxB, b);
    }
}

} // namespace ArcGeometry
