#pragma once

#include "tape/TapeRun.h"

#include <QByteArray>

/// The picture `pelmar plot --svg` writes: the path seen from above (XY), rapids dashed,
/// feeds and arcs solid, arcs of every plane followed along their curve.
namespace PlotSvg {

QByteArray write(const TapeRun& run);

} // namespace PlotSvg
