#pragma once

#include "tape/PlotLevels.h"
#include "tape/TapeRun.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

/// A tape made ready for the backplot: what the interpreter made of it and the levels of
/// detail of every view. Not changed once handed out, so that threads may share it.
class TapePlot {
public:
    explicit TapePlot(std::shared_ptr<const TapeRun> run) : m_run(std::move(run)), run(*m_run) {}
    TapePlot(const TapePlot&) = delete;
    TapePlot& operator=(const TapePlot&) = delete;

private:
    std::shared_ptr<const TapeRun> m_run; // shared by the first picture and the whole plot

public:
    const TapeRun& run;
    std::array<PlotLevels, PlotProjection::ViewCount> levels;
    /// The tape file drawn when it is not the document's own text; empty otherwise.
    QString tapePath;
    /// False for the first picture of a large tape: its levels reach only as fine as a
    /// whole picture needs (FirstPictureBits), and the whole plot follows.
    bool complete = true;

    /// Moves from which a tape gets a first picture before its whole plot.
    static constexpr int FirstPictureMoves = 200'000;
    static constexpr int FirstPictureBits = 10;

    const PlotLevels& levelsOf(PlotView view) const { return levels[std::size_t(view)]; }

    /// Builds the levels of every view, each on a thread of its own; nullptr when stop was set
    /// meanwhile. The run's line index is built too. When first is given and the tape makes
    /// FirstPictureMoves moves or more, a first picture of coarse levels is built and handed
    /// to it (on the calling thread) before the whole plot is built.
    static std::shared_ptr<TapePlot>
    build(TapeRun run, const std::atomic<bool>* stop = nullptr,
          const std::function<void(std::shared_ptr<TapePlot>)>& first = {});

private:
    bool buildLevels(const std::atomic<bool>* stop, int finestBits);
};
