#include "tape/TapePlot.h"

#include <thread>
#include <vector>

std::shared_ptr<TapePlot> TapePlot::build(TapeRun run, const std::atomic<bool>* stop) {
    auto plot = std::make_shared<TapePlot>();
    plot->run = std::move(run);
    plot->run.moves.buildLineIndex();
    const MoveList& moves = plot->run.moves;
    std::array<bool, PlotProjection::ViewCount> done{};
    std::vector<std::thread> threads;
    for (int v = 1; v < PlotProjection::ViewCount; ++v)
        threads.emplace_back([&, v] {
            done[std::size_t(v)] = plot->levels[std::size_t(v)].build(moves, PlotView(v), stop);
        });
    done[0] = plot->levels[0].build(moves, PlotView::XY, stop);
    for (std::thread& t : threads)
        t.join();
    for (bool d : done)
        if (!d)
            return nullptr;
    return plot;
}
