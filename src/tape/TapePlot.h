#pragma once

#include "tape/PlotLevels.h"
#include "tape/TapeRun.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>

/// A tape made ready for the backplot: what the interpreter made of it and the levels of
/// detail of every view. Not changed once built, so that threads may share it.
class TapePlot {
public:
    TapeRun run;
    std::array<PlotLevels, PlotProjection::ViewCount> levels;
    /// The tape file drawn when it is not the document's own text; empty otherwise.
    QString tapePath;

    const PlotLevels& levelsOf(PlotView view) const { return levels[std::size_t(view)]; }

    /// Builds the levels of every view, each on a thread of its own; nullptr when stop was set
    /// meanwhile. The run's line index is built too.
    static std::shared_ptr<TapePlot> build(TapeRun run, const std::atomic<bool>* stop = nullptr);
};
