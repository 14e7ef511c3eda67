#pragma once

#include "tape/TapeRun.h"

#include <QByteArray>
#include <QString>

/// The forms `pelmar plot` writes a run in. Lines are counted from 1, as the editor shows
/// them; coordinates are millimetres.
namespace PlotOutput {

/// One JSON object: file, units, moves, range, tools, time_s, diagnostics.
QByteArray json(const TapeRun& run, const QString& file);
/// The range, tools, feeds, speeds, time and diagnostics as text.
QByteArray stats(const TapeRun& run, const QString& file);
/// The diagnostics, one "FILE:LINE: message" line each.
QByteArray diagnostics(const TapeRun& run, const QString& file);

} // namespace PlotOutput
