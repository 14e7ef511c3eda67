/*
 * Turns a plot view into its short caption, the isometric one also serving as the fallback.
 */
#include "tape/PlotProjection.h"

QString PlotProjection::name(PlotView view) {
    switch (view) {
    case PlotView::XY:
        return QStringLiteral("XY");
    case PlotView::XZ:
        return QStringLiteral("XZ");
    case PlotView::YZ:
        return QStringLiteral("YZ");
    case PlotView::Iso:
        break;
    }
    return QStringLiteral("Iso");
}
