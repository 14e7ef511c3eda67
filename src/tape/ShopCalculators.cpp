/*
 * Works out cutting data, hole positions and right triangles from plain numbers, keeping no state
 * between calls. Where input is checked, bad values give zero, an empty list or nullopt. Holes go
 * from boltHoleCircle to holeBlocks, which writes both coordinates through formatValue.
 */
#include "tape/ShopCalculators.h"

#include <cmath>

namespace ShopCalculators {

double spindleSpeed(double vc, double d) {
    // The 1000 turns metres into millimetres: 120 m/min on 10 mm gives about 3820 rpm. A diameter
    // of zero or less gives 0 instead of a division by zero.
    return d > 0 ? 1000.0 * vc / (M_PI * d) : 0;
}

double cuttingSpeed(double s, double d) {
    return M_PI * d * s / 1000.0;
}

double feed(double fz, int teeth, double s) {
    return fz * teeth * s;
}

double feedPerTooth(double f, int teeth, double s) {
    return teeth > 0 && s > 0 ? f / (teeth * s) : 0;
}

std::vector<Point> boltHoleCircle(Point centre, double diameter, int count, double startDegrees) {
    std::vector<Point> out;
    if (count <= 0)
        return out;
    const double r = diameter / 2;
    for (int i = 0; i < count; ++i) {
        // Dividing by count keeps the last hole off the first: four holes from 0 stand at 0, 90,
        // 180 and 270 degrees.
        const double a = (startDegrees + 360.0 * i / count) * M_PI / 180.0;
        Point p{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        // A value that is zero but for rounding is written as zero.
        if (std::fabs(p.x) < 1e-9)
            p.x = 0;
        if (std::fabs(p.y) < 1e-9)
            p.y = 0;
        out.push_back(p);
    }
    return out;
}

QString formatValue(double value, int decimals) {
    QString s = QString::number(value, 'f', decimals);
    // Zeros are stripped only behind a point, or 3820 with no decimals would shrink to 382.
    if (s.contains(QLatin1Char('.')))
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
    if (!s.contains(QLatin1Char('.')))
        s += QLatin1Char('.');
    // -0.0001 at three decimals prints as -0.000 and is stripped to this.
    if (s == QLatin1String("-0."))
        s = QStringLiteral("0.");
    return s;
}

QByteArray holeBlocks(const std::vector<Point>& holes, int decimals, const QByteArray& eob) {
    QByteArray out;
    for (const Point& p : holes)
        out += "X" + formatValue(p.x, decimals).toLatin1() + " Y" +
               formatValue(p.y, decimals).toLatin1() + eob;
    return out;
}

std::optional<Triangle> solve(const Triangle& g) {
    constexpr double deg = M_PI / 180.0;
    Triangle t = g;
    const auto positive = [](const std::optional<double>& v) { return !v || *v > 0; };
    if (!positive(t.a) || !positive(t.b) || !positive(t.c))
        return std::nullopt;
    if (t.angleA && (*t.angleA <= 0 || *t.angleA >= 90))
        return std::nullopt;
    // Two sides win over a given angle, which is overwritten: legs 3 and 4 give 5 and about 36.87
    // degrees.
    if (t.a && t.b) {
        t.c = std::hypot(*t.a, *t.b);
        t.angleA = std::atan2(*t.a, *t.b) / deg;
    } else if (t.a && t.c) {
        if (*t.a >= *t.c)
            return std::nullopt;
        t.b = std::sqrt(*t.c * *t.c - *t.a * *t.a);
        t.angleA = std::asin(*t.a / *t.c) / deg;
    } else if (t.b && t.c) {
        if (*t.b >= *t.c)
            return std::nullopt;
        t.a = std::sqrt(*t.c * *t.c - *t.b * *t.b);
        t.angleA = std::acos(*t.b / *t.c) / deg;
    } else if (t.angleA && t.a) {
        t.c = *t.a / std::sin(*t.angleA * deg);
        t.b = *t.a / std::tan(*t.angleA * deg);
    } else if (t.angleA && t.b) {
        t.a = *t.b * std::tan(*t.angleA * deg);
        t.c = *t.b / std::cos(*t.angleA * deg);
    } else if (t.angleA && t.c) {
        t.a = *t.c * std::sin(*t.angleA * deg);
        t.b = *t.c * std::cos(*t.angleA * deg);
    } else {
        // A single value, even a side, is too little and ends here.
        return std::nullopt;
    }
    return t;
}

} // namespace ShopCalculators
