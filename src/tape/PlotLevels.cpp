#include "tape/PlotLevels.h"

#include "tape/MoveGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

/// A set of segment keys, open addressing; 0 marks a free slot.
class KeySet {
public:
    explicit KeySet(std::size_t expected) {
        std::size_t capacity = 1024;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, 0);
    }
    /// True when key was not in the set yet.
    bool insert(std::uint64_t key) {
        ++key;
        if (m_count * 2 >= m_slots.size())
            grow();
        return place(key);
    }

private:
    static std::uint64_t mix(std::uint64_t k) {
        k ^= k >> 31;
        k *= 0x7fb5d329728ea185ULL;
        k ^= k >> 27;
        k *= 0x81dadef4bc2dd44dULL;
        return k ^ (k >> 33);
    }
    bool place(std::uint64_t key) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = mix(key) & mask;; i = (i + 1) & mask) {
            if (m_slots[i] == key)
                return false;
            if (m_slots[i] == 0) {
                m_slots[i] = key;
                ++m_count;
                return true;
            }
        }
    }
    void grow() {
        std::vector<std::uint64_t> old(m_slots.size() * 2, 0);
        old.swap(m_slots);
        m_count = 0;
        for (std::uint64_t k : old)
            if (k != 0)
                place(k);
    }
    std::vector<std::uint64_t> m_slots;
    std::size_t m_count = 0;
};

struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
};

std::uint64_t keyOf(Cell a, Cell b, bool rapid) {
    std::uint64_t ka = std::uint64_t(a.x) | std::uint64_t(a.y) << 16;
    std::uint64_t kb = std::uint64_t(b.x) | std::uint64_t(b.y) << 16;
    if (ka > kb)
        std::swap(ka, kb);
    return ka | kb << 32 | std::uint64_t(rapid) << 63;
}

/// Adds a segment between two cells unless its level has it already.
struct LevelWriter {
    PlotLevels::Level& level;
    KeySet rapidKeys, feedKeys;
    LevelWriter(PlotLevels::Level& l, std::size_t expected)
        : level(l), rapidKeys(expected / 4), feedKeys(expected) {}
    void add(Cell a, Cell b, bool rapid, int first) {
        if (a == b || !(rapid ? rapidKeys : feedKeys).insert(keyOf(a, b, rapid)))
            return;
        (rapid ? level.rapids : level.feeds)
            .push_back({std::uint16_t(a.x), std::uint16_t(a.y), std::uint16_t(b.x),
                        std::uint16_t(b.y), first});
    }
};

bool stopped(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

/// The bounds of the path in the view, arcs taken as their whole circle (and helix), for
/// the whole and for each chunk of moves.
QRectF looseExtent(const MoveList& moves, PlotView view, std::vector<PlotLevels::Box>& chunks) {
    const QPointF s = PlotProjection::project(view, moves.start);
    double u0 = s.x(), u1 = s.x(), v0 = s.y(), v1 = s.y();
    chunks.clear();
    chunks.reserve(std::size_t(moves.size() / PlotLevels::ChunkSize + 1));
    QPointF from = s;
    PlotLevels::Box box{};
    for (int i = 0; i < moves.size(); ++i) {
        const QPointF to = PlotProjection::project(view, moves.to(i));
        double a0 = std::min(from.x(), to.x()), a1 = std::max(from.x(), to.x());
        double b0 = std::min(from.y(), to.y()), b1 = std::max(from.y(), to.y());
        if (moves.isArc(i)) {
            const double r = MoveGeometry::reach(moves, i) * PlotProjection::stretch(view);
            const QPointF c = PlotProjection::project(view, moves.centre(i));
            a0 = std::min(a0, c.x() - r);
            a1 = std::max(a1, c.x() + r);
            b0 = std::min(b0, c.y() - r);
            b1 = std::max(b1, c.y() + r);
        }
        from = to;
        if (i % PlotLevels::ChunkSize == 0) {
            if (i > 0)
                chunks.push_back(box);
            box = {float(a0), float(b0), float(a1), float(b1)};
        } else {
            box = {std::min(box.u0, float(a0)), std::min(box.v0, float(b0)),
                   std::max(box.u1, float(a1)), std::max(box.v1, float(b1))};
        }
        u0 = std::min(u0, a0);
        u1 = std::max(u1, a1);
        v0 = std::min(v0, b0);
        v1 = std::max(v1, b1);
    }
    if (!moves.empty())
        chunks.push_back(box);
    return QRectF(QPointF(u0, v0), QPointF(u1, v1));
}

std::vector<PlotLevels::CellBox> chunksOf(const std::vector<PlotLevels::Segment>& list) {
    std::vector<PlotLevels::CellBox> out;
    out.reserve(list.size() / PlotLevels::ChunkSize + 1);
    for (std::size_t k = 0; k < list.size(); k += PlotLevels::ChunkSize) {
        PlotLevels::CellBox b{0xffff, 0xffff, 0, 0};
        const std::size_t end = std::min(list.size(), k + PlotLevels::ChunkSize);
        for (std::size_t i = k; i < end; ++i) {
            const PlotLevels::Segment& g = list[i];
            b.x0 = std::min({b.x0, g.ax, g.bx});
            b.y0 = std::min({b.y0, g.ay, g.by});
            b.x1 = std::max({b.x1, g.ax, g.bx});
            b.y1 = std::max({b.y1, g.ay, g.by});
        }
        out.push_back(b);
    }
    return out;
}

} // namespace

bool PlotLevels::build(const MoveList& moves, PlotView view, const std::atomic<bool>* stop,
                       int finestBits) {
    finestBits = std::clamp(finestBits, CoarsestBits, FinestBits);
    m_view = view;
    m_levels.clear();
    m_moveChunks.clear();
    m_extent = QRectF();
    if (moves.empty())
        return true;
    std::vector<Box> moveChunks;
    const QRectF loose = looseExtent(moves, view, moveChunks);
    const int cells = 1 << finestBits;
    const double side = std::max({loose.width(), loose.height(), 1e-6}) * (1 + 1e-9);
    m_originU = loose.left();
    m_originV = loose.top();
    std::vector<Level> levels(std::size_t(finestBits - CoarsestBits + 1));
    Level& finest = levels.back();
    finest.cell = side / cells;
    const auto cellOf = [&](const QPointF& p) {
        return Cell{std::clamp(int((p.x() - m_originU) / finest.cell), 0, cells - 1),
                    std::clamp(int((p.y() - m_originV) / finest.cell), 0, cells - 1)};
    };
    QPointF first = PlotProjection::project(view, moves.start);
    double u0 = first.x(), u1 = first.x(), v0 = first.y(), v1 = first.y();
    {
        // Distinct stretches are bounded by the moves and, on a coarse grid, by the cells: a
        // table no larger than that stays in the cache.
        LevelWriter writer(finest,
                           std::min(std::size_t(moves.size()) / 2, std::size_t(cells) * 32));
        std::vector<MoveList::Point> points;
        Cell previous = cellOf(first);
        const double tolerance = finest.cell / 2 / PlotProjection::stretch(view);
        for (int i = 0; i < moves.size(); ++i) {
            if ((i & 0xffff) == 0 && stopped(stop))
                return false;
            points.clear();
            MoveGeometry::points(moves, i, tolerance, points);
            const bool rapid = moves.kind(i) == MoveKind::Rapid;
            for (const MoveList::Point& p3 : points) {
                const QPointF p = PlotProjection::project(view, p3);
                u0 = std::min(u0, p.x());
                u1 = std::max(u1, p.x());
                v0 = std::min(v0, p.y());
                v1 = std::max(v1, p.y());
                const Cell c = cellOf(p);
                writer.add(previous, c, rapid, i);
                previous = c;
            }
        }
    }
    for (int k = int(levels.size()) - 2; k >= 0; --k) {
        if (stopped(stop))
            return false;
        const Level& finer = levels[k + 1];
        levels[k].cell = finer.cell * 2;
        LevelWriter writer(levels[k], finer.feeds.size() / 2);
        for (const auto* list : {&finer.rapids, &finer.feeds})
            for (const Segment& s : *list)
                writer.add({s.ax >> 1, s.ay >> 1}, {s.bx >> 1, s.by >> 1}, list == &finer.rapids,
                           s.first);
    }
    // A level with about as many segments as there are moves draws no faster than the moves
    // themselves: the finest levels are kept only where the path folds onto itself.
    while (levels.size() > 1 &&
           levels.back().feeds.size() + levels.back().rapids.size() > std::size_t(moves.size()) / 2)
        levels.pop_back();
    for (Level& l : levels) {
        l.rapids.shrink_to_fit();
        l.feeds.shrink_to_fit();
        l.rapidChunks = chunksOf(l.rapids);
        l.feedChunks = chunksOf(l.feeds);
    }
    m_levels = std::move(levels);
    m_moveChunks = std::move(moveChunks);
    m_extent = QRectF(QPointF(u0, v0), QPointF(u1, v1));
    return true;
}

const PlotLevels::Level* PlotLevels::levelFor(double size) const {
    for (const Level& l : m_levels)
        if (l.cell <= size)
            return &l;
    return nullptr;
}

int PlotLevels::countBefore(const std::vector<Segment>& list, int move) {
    return int(std::partition_point(list.begin(), list.end(),
                                    [move](const Segment& s) { return s.first < move; }) -
               list.begin());
}

qint64 PlotLevels::bytesHeld() const {
    qint64 bytes = 0;
    for (const Level& l : m_levels)
        bytes += qint64(l.rapids.capacity() + l.feeds.capacity()) * qint64(sizeof(Segment)) +
                 qint64(l.rapidChunks.size() + l.feedChunks.size()) * qint64(sizeof(CellBox));
    return bytes + qint64(m_moveChunks.capacity() * sizeof(Box));
}
