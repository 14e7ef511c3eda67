#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

/// The calculations a shop makes at the bench, in millimetres and metres a minute.
namespace ShopCalculators {

/// Spindle speed in rpm for a cutting speed (m/min) on a diameter (mm).
double spindleSpeed(double cuttingSpeed, double diameter);
/// Cutting speed in m/min of a spindle speed (rpm) on a diameter (mm).
double cuttingSpeed(double spindleSpeed, double diameter);
/// Feed in mm/min for a feed per tooth (mm), a number of teeth and a spindle speed (rpm).
double feed(double feedPerTooth, int teeth, double spindleSpeed);
/// Feed per tooth (mm) of a feed (mm/min).
double feedPerTooth(double feed, int teeth, double spindleSpeed);

struct Point {
    double x = 0, y = 0;
};
/// The holes of a bolt-hole circle: count holes on a circle of that diameter about the
/// centre, the first at startDegrees (counter-clockwise from +X).
std::vector<Point> boltHoleCircle(Point centre, double diameter, int count, double startDegrees);
/// The holes as blocks, one "X.. Y.." a line, ended by endOfBlock, with the given decimals.
QByteArray holeBlocks(const std::vector<Point>& holes, int decimals, const QByteArray& endOfBlock);

/// A right triangle: the legs a and b, the hypotenuse c, the angle A opposite a (degrees).
struct Triangle {
    std::optional<double> a, b, c, angleA;
};
/// Fills in every side and angle from any two values given (at least one a length); none
/// when the values make no triangle (a leg as long as the hypotenuse, an angle of 90 or more).
std::optional<Triangle> solve(const Triangle& given);

/// Writes a number as a tape word wants it: up to decimals places, trailing zeros dropped,
/// a decimal point always ("3820.", "12.7").
QString formatValue(double value, int decimals);

} // namespace ShopCalculators
