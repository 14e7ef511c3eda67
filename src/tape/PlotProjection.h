#pragma once

#include "tape/MoveList.h"

#include <QPointF>
#include <QString>

/// The views of the backplot: three planes and an isometric one.
enum class PlotView : std::uint8_t { XY, XZ, YZ, Iso };

/// How a view maps the machine's axes onto the drawing: u to the right, v up, in millimetres.
class PlotProjection {
public:
    static constexpr int ViewCount = 4;

    static QPointF project(PlotView view, const MoveList::Point& p) {
        switch (view) {
        case PlotView::XY:
            return {p.x, p.y};
        case PlotView::XZ:
            return {p.x, p.z};
        case PlotView::YZ:
            return {p.y, p.z};
        case PlotView::Iso:
            break;
        }
        return {(p.x - p.y) * kCos30, (p.x + p.y) * 0.5 + p.z};
    }
    /// How much longer a length can be drawn than it is (the isometric view stretches).
    static double stretch(PlotView view) { return view == PlotView::Iso ? 1.23 : 1.0; }
    /// The caption of a view ("XY", "XZ", "YZ", "Iso").
    static QString name(PlotView view);

private:
    static constexpr double kCos30 = 0.86602540378443865;
};
