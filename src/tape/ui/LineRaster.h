#pragma once

#include <QImage>
#include <QRgb>

/// Draws one-pixel lines straight into an image, clipped to it: the many short strokes of a
/// large backplot cost a few nanoseconds each this way, where a painter's stroke costs a
/// fraction of a microsecond. Dashed lines are four pixels on, three off.
class LineRaster {
public:
    /// image must be of Format_RGB32 or Format_ARGB32_Premultiplied. marks, when given, holds
    /// a number for each pixel of the image (row by row, no gaps): each line writes its own.
    explicit LineRaster(QImage& image, int* marks = nullptr);

    /// Draws a line; its pixels are marked with mark.
    void line(double x0, double y0, double x1, double y1, QRgb colour, bool dashed, int mark = 0);

private:
    QRgb* m_bits;
    int* m_marks;
    int m_stride; ///< pixels per row
    int m_width, m_height;
};
