#pragma once

/// The geometry of a circular arc in its plane, in the plane's own coordinates (a, b): the
/// first and second axis of G17 (X, Y), G18 (Z, X) or G19 (Y, Z), so that counter-clockwise
/// (G3) is the positive turn in every plane.
namespace ArcGeometry {

struct Point2 {
    double a = 0, b = 0;
};

/// The centre of an arc of radius r from s to e: r > 0 for an arc of up to 180 degrees, r < 0
/// for more. False when the chord is longer than the diameter (the centre is then put at the
/// chord's middle).
bool centreFromRadius(Point2 s, Point2 e, double r, bool clockwise, Point2& centre);

/// The angle swept from s to e about c in the arc's direction, in (0, 2 pi]; a full turn when
/// s and e coincide. turns adds whole turns.
double sweep(Point2 s, Point2 e, Point2 c, bool clockwise, int turns);

/// Widens [minA, maxA] x [minB, maxB] by the points of the arc that stand furthest out on
/// each axis (its end points are the caller's).
void widenByBulge(Point2 s, Point2 c, double sweep, bool clockwise, double& minA, double& maxA,
                  double& minB, double& maxB);

} // namespace ArcGeometry
