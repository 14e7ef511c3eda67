#include "tape/TapePlot.h"

#include <thread>
#include <vector>

std::shared_ptr<TapePlot>
TapePlot::build(TapeRun run, const std::atomic<bool>* stop,
                const std::function<void(std::shared_ptr<TapePlot>)>& first) {
    run.moves.buildLineIndex();
    const auto shared = std::make_shared<const TapeRun>(std::move(run));
    if (first && shared->moves.size() >= FirstPictureMoves) {
        // A whole picture needs cells no finer than a pixel of the window: those levels come
        // first, at a fraction of the cost of the finest ones.
        auto coarse = std::make_shared<TapePlot>(shared);
        coarse->complete = false;
        if (!coarse->buildLevels(stop, FirstPictureBits))
            return nullptr;
        first(std::move(coarse));
    }
    auto plot = std::make_shared<TapePlot>(shared);
    if (!plot->buildLevels(stop, PlotLevels::FinestBits))
        return nullptr;
    return plot;
}

bool TapePlot::buildLevels(const std::atomic<bool>* stop, int finestBits) {
    const MoveList& moves = run.moves;
    std::array<bool, PlotProjection::ViewCount> done{};
    std::vector<std::thread> threads;
    for (int v = 1; v < PlotProjection::ViewCount; ++v)
        threads.emplace_back([&, v] {
            done[std::size_t(v)] =
                levels[std::size_t(v)].build(moves, PlotView(v), stop, finestBits);
        });
    done[0] = levels[0].build(moves, PlotView::XY, stop, finestBits);
    for (std::thread& t : threads)
        t.join();
    for (bool d : done)
        if (!d)
            return false;
    return true;
}
