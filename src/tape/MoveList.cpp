#include "tape/MoveList.h"

#include <algorithm>
#include <numeric>

namespace {

// The plane's first and second axis (0 X, 1 Y, 2 Z), as the arcs keep their centres.
constexpr int kPlaneAxes[3][2] = {{0, 1}, {2, 0}, {1, 2}};

double& axis(MoveList::Point& p, int a) {
    return a == 0 ? p.x : a == 1 ? p.y : p.z;
}

} // namespace

void MoveList::reserve(int moves) {
    m_x.reserve(size_t(moves));
    m_y.reserve(size_t(moves));
    m_z.reserve(size_t(moves));
    m_kindStep.reserve(size_t(moves));
    m_lineBase.reserve(size_t(moves / kLineBlock + 1));
}

void MoveList::clear() {
    m_x.clear();
    m_y.clear();
    m_z.clear();
    m_kindStep.clear();
    m_lineBase.clear();
    m_lineJumps.clear();
    m_lastLine = 0;
    m_feeds.clear();
    m_tools.clear();
    m_arcs.clear();
    m_byLine.clear();
    m_linesInOrder = true;
}

void MoveList::addCommon(MoveKind kind, Point to, float feed, int line, int tool) {
    const int index = size();
    m_x.push_back(float(to.x));
    m_y.push_back(float(to.y));
    m_z.push_back(float(to.z));
    int step = 0;
    if (index % kLineBlock == 0) {
        m_lineBase.push_back(line);
    } else {
        step = line - m_lastLine;
        if (step < 0)
            m_linesInOrder = false;
        if (step < 0 || step >= kJump) {
            m_lineJumps.push_back({index, line});
            step = kJump;
        }
    }
    if (index > 0 && line < m_lastLine)
        m_linesInOrder = false;
    m_lastLine = line;
    m_kindStep.push_back(std::uint8_t(step << 2 | int(kind)));
    if (kind != MoveKind::Rapid && (m_feeds.empty() || m_feeds.back().feed != feed))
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
    const int* axes = kPlaneAxes[int(plane)];
    m_arcs.push_back({index, float(axis(centre, axes[0])), float(axis(centre, axes[1])),
                      std::int16_t(std::clamp(turns, 0, 32767)), plane});
    return index;
}

int MoveList::line(int i) const {
    const int block = i / kLineBlock;
    int line = m_lineBase[size_t(block)];
    for (int j = block * kLineBlock + 1; j <= i; ++j) {
        const int step = m_kindStep[size_t(j)] >> 2;
        if (step != kJump) {
            line += step;
            continue;
        }
        const auto it =
            std::lower_bound(m_lineJumps.begin(), m_lineJumps.end(), j,
                             [](const LineJump& jump, int move) { return jump.move < move; });
        line = it->line;
    }
    return line;
}

const MoveList::Arc& MoveList::arc(int i) const {
    const auto it = std::lower_bound(m_arcs.begin(), m_arcs.end(), i,
                                     [](const Arc& a, int move) { return a.move < move; });
    return *it;
}

MoveList::Point MoveList::centre(int i) const {
    const Arc& a = arc(i);
    Point c = from(i);
    const int* axes = kPlaneAxes[int(a.plane)];
    axis(c, axes[0]) = a.ca;
    axis(c, axes[1]) = a.cb;
    return c;
}

ArcPlane MoveList::plane(int i) const {
    return arc(i).plane;
}

int MoveList::turns(int i) const {
    return arc(i).turns;
}

float MoveList::feed(int i) const {
    if (kind(i) == MoveKind::Rapid)
        return 0.0f;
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
    std::vector<int> lines(m_kindStep.size());
    for (int i = 0; i < size(); ++i)
        lines[size_t(i)] = line(i);
    m_byLine.resize(m_kindStep.size());
    std::iota(m_byLine.begin(), m_byLine.end(), 0);
    std::stable_sort(m_byLine.begin(), m_byLine.end(),
                     [&lines](int a, int b) { return lines[size_t(a)] < lines[size_t(b)]; });
    m_byLine.shrink_to_fit();
}

int MoveList::firstMoveAtOrAfterLine(int line) const {
    if (m_linesInOrder) {
        // The last block that starts before the line holds the first move at or after it,
        // unless that move is the next block's first.
        const auto it = std::lower_bound(m_lineBase.begin(), m_lineBase.end(), line);
        int i = it == m_lineBase.begin() ? 0 : int(it - m_lineBase.begin() - 1) * kLineBlock;
        const int end = std::min(size(), i + 2 * kLineBlock);
        for (; i < end; ++i)
            if (this->line(i) >= line)
                return i;
        return size();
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
    m_kindStep.shrink_to_fit();
    m_lineBase.shrink_to_fit();
    m_lineJumps.shrink_to_fit();
    m_feeds.shrink_to_fit();
    m_tools.shrink_to_fit();
    m_arcs.shrink_to_fit();
}

qint64 MoveList::bytesHeld() const {
    return qint64(m_x.capacity() + m_y.capacity() + m_z.capacity()) * qint64(sizeof(float)) +
           qint64(m_kindStep.capacity()) + qint64(m_lineBase.capacity() * sizeof(int)) +
           qint64(m_lineJumps.capacity() * sizeof(LineJump)) +
           qint64(m_feeds.capacity() * sizeof(FeedRun)) +
           qint64(m_tools.capacity() * sizeof(ToolRun)) + qint64(m_arcs.capacity() * sizeof(Arc)) +
           qint64(m_byLine.capacity() * sizeof(int));
}
