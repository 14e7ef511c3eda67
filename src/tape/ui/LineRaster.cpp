/*
 * Clips a line to the image, rounds the remaining ends to pixels and walks between them in
 * Bresenham's integer steps, writing the colour and the mark as it goes.
 */
#include "tape/ui/LineRaster.h"

#include <cmath>
#include <cstdlib>

LineRaster::LineRaster(QImage& image, int* marks)
    : m_bits(reinterpret_cast<QRgb*>(image.bits())), m_marks(marks),
      m_stride(int(image.bytesPerLine() / 4)), m_width(image.width()), m_height(image.height()) {}

void LineRaster::line(double x0, double y0, double x1, double y1, QRgb colour, bool dashed,
                      int mark) {
    // Liang-Barsky against the pixel centres' box.
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0, t1 = 1;
    // Narrows t0..t1 by one edge: p < 0 enters there and raises t0, p > 0 leaves and lowers t1, p
    // == 0 runs parallel and passes only when inside.
    const auto clip = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            if (r > t0)
                t0 = r;
        } else {
            if (r < t0)
                return false;
            if (r < t1)
                t1 = r;
        }
        return true;
    };
    // The writes below are not bounds-checked; these limits keep both ends on existing pixels.
    const double right = m_width - 1, bottom = m_height - 1;
    if (!clip(-dx, x0) || !clip(dx, right - x0) || !clip(-dy, y0) || !clip(dy, bottom - y0))
        return;
    int ax = int(std::lround(x0 + t0 * dx)), ay = int(std::lround(y0 + t0 * dy));
    const int bx = int(std::lround(x0 + t1 * dx)), by = int(std::lround(y0 + t1 * dy));
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
    int err = ex + ey;
    for (int step = 0;; ++step) {
        if (!dashed || step % 7 < 4)
            m_bits[ay * m_stride + ax] = colour;
        // Gaps between dashes are marked too, so a dashed line has no holes in the marks.
        if (m_marks)
            m_marks[ay * m_width + ax] = mark;
        if (ax == bx && ay == by)
            break;
        const int e2 = 2 * err;
        if (e2 >= ey) {
            err += ey;
            ax += sx;
        }
        if (e2 <= ex) {
            err += ex;
            ay += sy;
        }
    }
}
