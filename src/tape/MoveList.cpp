#include "tape/MoveList.h"

#include <algorithm>
#include <numeric>

void MoveList::reserve(int moves) {
    m_x.reserve(size_t(moves));
    m_y.reserve(size_t(moves));
    m_z.reserve(size_t(moves));
    m_lineKind.reserve(size_t(moves));
}

void MoveList::clear() {
    m_x.clear();
    m_y.clear();
    m_z.clear();
    m_lineKind.clear();
    m_feeds.clear();
    m_tools.clear();
    m_arcs.clear();
    m_byLine.clear();
    m_linesInOrder = true;
}

void MoveList::addCommon(MoveKind kind, Point to, float feed, int line, int tool) {
    const int index = size();
    if (!m_lineKind.empty() && line < this->line(index - 1))
        m_linesInOrder = false;
    m_x.push_back(float(to.x));
    m_y.push_back(float(to.y));
    m_z.push_back(float(to.z));
    m_lineKind.push_back(std::uint32_t(line) << 2 | std::uint32_t(kind));
    if (m_feeds.empty() || m_feeds.back().feed != feed)
        m_feeds.push_back({index, feed});
    if (m_tools.empty() || m_tools.back().tool != tool)
        m_tools.push_back({index, tool});
}

int MoveList::addLine(MoveKind kind, Point to, float feed, int line, int tool) {
    addCommon(kind, to, feed, line, tool);
    return size() - 1;
}

int MoveList::addArc(MoveKind kind, Point to, Point centre, ArcPlane plane, float feed, int line,
                     int tool, int turns) {
    addCommon(kind, to, feed, line, tool);
    const int index = size() - 1;
    m_arcs.push_back({index, float(centre.x), float(centre.y), float(centre.z),
                      std::int16_t(std::clamp(turns, 0, 32767)), plane});
    return index;
}

const MoveList::Arc& MoveList::arc(int i) const {
    const auto it = std::lower_bound(m_arcs.begin(), m_arcs.end(), i,
                                     [](const Arc& a, int move) { return a.move < move; });
    return *it;
}

MoveList::Point MoveList::centre(int i) const {
    const Arc& a = arc(i);
    return {a.cx, a.cy, a.cz};
}

ArcPlane MoveList::plane(int i) const {
    return arc(i).plane;
}

int MoveList::turns(int i) const {
    return arc(i).turns;
}

float MoveList::feed(int i) const {
    const auto it = std::upper_bound(m_feeds.begin(), m_feeds.end(), i,
                                     [](int move, const FeedRun& r) { return move < r.first; });
    return it == m_feeds.begin() ? 0.0f : std::prev(it)->feed;
}

int MoveList::tool(int i) const {
    const auto it = std::upper_bound(m_tools.begin(), m_tools.end(), i,
                                     [](int move, const ToolRun& r) { return move < r.first; });
    return it == m_tools.begin() ? 0 : std::prev(it)->tool;
}

void MoveList::buildLineIndex() {
    m_byLine.clear();
    if (m_linesInOrder)
        return;
    m_byLine.resize(m_lineKind.size());
    std::iota(m_byLine.begin(), m_byLine.end(), 0);
    std::stable_sort(m_byLine.begin(), m_byLine.end(),
                     [this](int a, int b) { return line(a) < line(b); });
}

int MoveList::firstMoveAtOrAfterLine(int line) const {
    if (m_linesInOrder) {
        const auto it =
            std::lower_bound(m_lineKind.begin(), m_lineKind.end(), line,
                             [](std::uint32_t lk, int wanted) { return int(lk >> 2) < wanted; });
        return int(it - m_lineKind.begin());
    }
    const auto it =
        std::lower_bound(m_byLine.begin(), m_byLine.end(), line,
                         [this](int move, int wanted) { return this->line(move) < wanted; });
    return it == m_byLine.end() ? size() : *it;
}

std::vector<int> MoveList::movesOfLine(int line) const {
    std::vector<int> moves;
    if (m_linesInOrder) {
        for (int i = firstMoveAtOrAfterLine(line); i < size() && this->line(i) == line; ++i)
            moves.push_back(i);
        return moves;
    }
    auto it = std::lower_bound(m_byLine.begin(), m_byLine.end(), line,
                               [this](int move, int wanted) { return this->line(move) < wanted; });
    for (; it != m_byLine.end() && this->line(*it) == line; ++it)
        moves.push_back(*it);
    return moves;
}

void MoveList::squeeze() {
    m_x.shrink_to_fit();
    m_y.shrink_to_fit();
    m_z.shrink_to_fit();
    m_lineKind.shrink_to_fit();
    m_feeds.shrink_to_fit();
    m_tools.shrink_to_fit();
    m_arcs.shrink_to_fit();
}

qint64 MoveList::bytesHeld() const {
    return qint64(m_x.capacity() + m_y.capacity() + m_z.capacity()) * qint64(sizeof(float)) +
           qint64(m_lineKind.capacity() * sizeof(std::uint32_t)) +
           qint64(m_feeds.capacity() * sizeof(FeedRun)) +
           qint64(m_tools.capacity() * sizeof(ToolRun)) + qint64(m_arcs.capacity() * sizeof(Arc)) +
           qint64(m_byLine.capacity() * sizeof(int));
}
