#include "tape/ui/BackplotView.h"

#include "tape/MoveGeometry.h"
#include "tape/MovePick.h"
#include "tape/PlotLevels.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDoneFeed(20, 60, 190);
const QColor kDoneRapid(215, 90, 0);
const QColor kFaintFeed(175, 190, 225);
const QColor kFaintRapid(240, 205, 175);
const QColor kHighlight(230, 0, 150);
const QColor kAxis(120, 120, 120);
/// How near (pixels) a click must come to a move to pick it.
constexpr double kPickReach = 5;
/// A drag shorter than this (pixels) is a click.
constexpr double kClickSlack = 4;
/// The room left around a fitted path (pixels).
constexpr double kFitMargin = 16;

QPen pen(const QColor& colour, bool dashed, double width = 0) {
    QPen p(colour, width, dashed ? Qt::DashLine : Qt::SolidLine);
    p.setCosmetic(true);
    return p;
}

} // namespace

void BackplotView::Batches::clear() {
    doneRapid.clear();
    doneFeed.clear();
    faintRapid.clear();
    faintFeed.clear();
}

BackplotView::BackplotView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setMinimumSize(120, 120);
    setFocusPolicy(Qt::ClickFocus);
}

void BackplotView::setPlot(std::shared_ptr<const TapePlot> plot, bool sameTape) {
    m_plot = std::move(plot);
    if (!sameTape)
        for (Place& p : m_place)
            p.fitted = false;
    if (!place().fitted)
        fit();
    updateCaret();
    update();
}

void BackplotView::setMessage(const QString& message) {
    m_message = message;
    update();
}

void BackplotView::setView(PlotView view) {
    if (view == m_view)
        return;
    m_view = view;
    if (!place().fitted)
        fit();
    update();
    Q_EMIT viewChanged(view);
}

void BackplotView::setCaretLine(int line) {
    if (line == m_caretLine)
        return;
    m_caretLine = line;
    updateCaret();
    update();
}

void BackplotView::updateCaret() {
    m_highlighted.clear();
    if (!m_plot) {
        m_doneBefore = 0;
        return;
    }
    const MoveList& moves = m_plot->run.moves;
    if (m_caretLine < 0) {
        m_doneBefore = moves.size();
        return;
    }
    m_highlighted = moves.movesOfLine(m_caretLine);
    m_doneBefore =
        m_highlighted.empty() ? moves.firstMoveAtOrAfterLine(m_caretLine) : m_highlighted.front();
}

void BackplotView::fit() {
    Place& p = place();
    p.fitted = true;
    if (!m_plot)
        return;
    const QRectF extent = m_plot->levelsOf(m_view).extent();
    const double w = std::max(1.0, width() - 2 * kFitMargin);
    const double h = std::max(1.0, height() - 2 * kFitMargin);
    const double ew = std::max(extent.width(), 1e-3), eh = std::max(extent.height(), 1e-3);
    p.scale = std::min(w / ew, h / eh);
    p.centre = extent.center();
    update();
}

void BackplotView::zoomAt(QPointF pos, double factor) {
    const QPointF before = toView(pos);
    Place& p = place();
    p.scale = std::clamp(p.scale * factor, 1e-6, 1e7);
    const QPointF after = toView(pos);
    p.centre += before - after;
    update();
}

void BackplotView::panBy(QPointF pixels) {
    Place& p = place();
    p.centre -= QPointF(pixels.x() / p.scale, -pixels.y() / p.scale);
    update();
}

QPointF BackplotView::toScreen(const MoveList::Point& p) const {
    return toScreen(PlotProjection::project(m_view, p));
}

QPointF BackplotView::toScreen(QPointF v) const {
    const Place& p = place();
    return {width() / 2.0 + (v.x() - p.centre.x()) * p.scale,
            height() / 2.0 - (v.y() - p.centre.y()) * p.scale};
}

QPointF BackplotView::toView(QPointF pixel) const {
    const Place& p = place();
    return {p.centre.x() + (pixel.x() - width() / 2.0) / p.scale,
            p.centre.y() - (pixel.y() - height() / 2.0) / p.scale};
}

int BackplotView::moveAt(QPointF pixel) const {
    if (!m_plot)
        return -1;
    return MovePick::nearest(m_plot->run.moves, m_view, toView(pixel), kPickReach / scale());
}

void BackplotView::collectLevel(const PlotLevels& levels, int levelIndex, Batches& out) const {
    const PlotLevels::Level& level = levels.level(levelIndex);
    // The cells the widget shows, a cell more on each side.
    const QPointF a = toView(QPointF(0, height())), b = toView(QPointF(width(), 0));
    const QPointF origin = levels.cellCentre(level, 0, 0);
    const double cell = level.cell;
    const double x0 = std::floor((a.x() - origin.x()) / cell) - 1;
    const double x1 = std::ceil((b.x() - origin.x()) / cell) + 1;
    const double y0 = std::floor((a.y() - origin.y()) / cell) - 1;
    const double y1 = std::ceil((b.y() - origin.y()) / cell) + 1;
    const Place& p = place();
    const double s = p.scale;
    const double ox = width() / 2.0 + (origin.x() - p.centre.x()) * s;
    const double oy = height() / 2.0 - (origin.y() - p.centre.y()) * s;
    const double step = cell * s;
    const auto add = [&](const std::vector<PlotLevels::Segment>& list, std::vector<QLineF>& done,
                         std::vector<QLineF>& faint) {
        const int split = PlotLevels::countBefore(list, m_doneBefore);
        for (int i = 0; i < int(list.size()); ++i) {
            const PlotLevels::Segment& g = list[std::size_t(i)];
            if (std::max(g.ax, g.bx) < x0 || std::min(g.ax, g.bx) > x1 ||
                std::max(g.ay, g.by) < y0 || std::min(g.ay, g.by) > y1)
                continue;
            (i < split ? done : faint)
                .emplace_back(ox + g.ax * step, oy - g.ay * step, ox + g.bx * step,
                              oy - g.by * step);
        }
    };
    add(level.rapids, out.doneRapid, out.faintRapid);
    add(level.feeds, out.doneFeed, out.faintFeed);
}

void BackplotView::addMove(int i, double tolerance, std::vector<QLineF>& out) const {
    const MoveList& moves = m_plot->run.moves;
    QPointF from = toScreen(moves.from(i));
    if (!moves.isArc(i)) {
        out.emplace_back(from, toScreen(moves.to(i)));
        return;
    }
    thread_local std::vector<MoveList::Point> points;
    points.clear();
    MoveGeometry::points(moves, i, tolerance, points);
    for (const MoveList::Point& q : points) {
        const QPointF to = toScreen(q);
        out.emplace_back(from, to);
        from = to;
    }
}

void BackplotView::collectMoves(Batches& out) const {
    const MoveList& moves = m_plot->run.moves;
    const QPointF a = toView(QPointF(0, height())), b = toView(QPointF(width(), 0));
    const double slack = 2 / scale();
    const QRectF shown(QPointF(a.x() - slack, a.y() - slack),
                       QPointF(b.x() + slack, b.y() + slack));
    const double tolerance = 0.4 / scale() / PlotProjection::stretch(m_view);
    QPointF from = PlotProjection::project(m_view, moves.start);
    for (int i = 0; i < moves.size(); ++i) {
        const QPointF to = PlotProjection::project(m_view, moves.to(i));
        double u0 = std::min(from.x(), to.x()), u1 = std::max(from.x(), to.x());
        double v0 = std::min(from.y(), to.y()), v1 = std::max(from.y(), to.y());
        if (moves.isArc(i)) {
            const QPointF c = PlotProjection::project(m_view, moves.centre(i));
            const MoveList::Point f = moves.from(i), t = moves.to(i);
            const double r = (MoveGeometry::radius(moves, i) + std::abs(t.x - f.x) +
                              std::abs(t.y - f.y) + std::abs(t.z - f.z)) *
                             PlotProjection::stretch(m_view);
            u0 = std::min(u0, c.x() - r);
            u1 = std::max(u1, c.x() + r);
            v0 = std::min(v0, c.y() - r);
            v1 = std::max(v1, c.y() + r);
        }
        from = to;
        if (u1 < shown.left() || u0 > shown.right() || v1 < shown.top() || v0 > shown.bottom())
            continue;
        const bool done = i < m_doneBefore;
        const bool rapid = moves.kind(i) == MoveKind::Rapid;
        addMove(i, tolerance,
                rapid ? (done ? out.doneRapid : out.faintRapid)
                      : (done ? out.doneFeed : out.faintFeed));
    }
}

void BackplotView::drawBatches(QPainter& p, const Batches& b) const {
    const auto draw = [&p](const std::vector<QLineF>& lines, const QPen& with) {
        if (lines.empty())
            return;
        p.setPen(with);
        p.drawLines(lines.data(), int(lines.size()));
    };
    draw(b.faintFeed, pen(kFaintFeed, false));
    draw(b.faintRapid, pen(kFaintRapid, true));
    draw(b.doneFeed, pen(kDoneFeed, false));
    draw(b.doneRapid, pen(kDoneRapid, true));
}

void BackplotView::drawHighlight(QPainter& p) const {
    if (m_highlighted.empty())
        return;
    const MoveList& moves = m_plot->run.moves;
    std::vector<QLineF> rapids, feeds;
    const double tolerance = 0.4 / scale() / PlotProjection::stretch(m_view);
    for (int i : m_highlighted)
        addMove(i, tolerance, moves.kind(i) == MoveKind::Rapid ? rapids : feeds);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen(kHighlight, false, 3));
    if (!feeds.empty())
        p.drawLines(feeds.data(), int(feeds.size()));
    p.setPen(pen(kHighlight, true, 3));
    if (!rapids.empty())
        p.drawLines(rapids.data(), int(rapids.size()));
    // The end of the last highlighted move: where the tool stands after the line.
    p.setPen(pen(kHighlight, false, 1.5));
    p.drawEllipse(toScreen(moves.to(m_highlighted.back())), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void BackplotView::drawAxes(QPainter& p) const {
    // The program's zero, with its axes, where it is shown.
    const QPointF zero = toScreen(MoveList::Point{});
    const struct {
        MoveList::Point unit;
        const char* name;
    } axes[] = {{{1, 0, 0}, "X"}, {{0, 1, 0}, "Y"}, {{0, 0, 1}, "Z"}};
    p.setPen(pen(kAxis, false));
    for (const auto& axis : axes) {
        const QPointF d = PlotProjection::project(m_view, axis.unit);
        const double len = std::hypot(d.x(), d.y());
        if (len < 0.1)
            continue;
        const QPointF dir(d.x() / len, -d.y() / len);
        p.drawLine(zero, zero + dir * 40);
        p.drawText(zero + dir * 48 - QPointF(4, -4), QString::fromLatin1(axis.name));
        // The same direction in the corner, wherever the zero is.
        const QPointF corner(width() - 44, height() - 44);
        p.drawLine(corner, corner + dir * 24);
        p.drawText(corner + dir * 32 - QPointF(4, -4), QString::fromLatin1(axis.name));
    }
}

void BackplotView::drawScaleBar(QPainter& p) const {
    const double want = 100 / scale(); // millimetres on 100 pixels
    double unit = std::pow(10.0, std::floor(std::log10(want)));
    for (double m : {5.0, 2.0, 1.0})
        if (unit * m <= want) {
            unit *= m;
            break;
        }
    const double px = unit * scale();
    const QPointF left(12, height() - 14);
    p.setPen(pen(Qt::black, false, 1));
    p.drawLine(left, left + QPointF(px, 0));
    p.drawLine(left + QPointF(0, -4), left + QPointF(0, 4));
    p.drawLine(left + QPointF(px, -4), left + QPointF(px, 4));
    const QString label = unit >= 1 ? QStringLiteral("%1 mm").arg(unit)
                                    : QStringLiteral("%1 mm").arg(unit, 0, 'g', 3);
    p.drawText(left + QPointF(0, -6), label);
}

void BackplotView::paintEvent(QPaintEvent*) {
    QElapsedTimer timer;
    timer.start();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_plot || m_plot->run.moves.empty()) {
        p.setPen(Qt::darkGray);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        m_lastPaintMs = timer.nsecsElapsed() / 1e6;
        return;
    }
    m_batches.clear();
    const PlotLevels& levels = m_plot->levelsOf(m_view);
    const PlotLevels::Level* level = levels.levelFor(1 / scale());
    m_lastLevel = -1;
    if (level) {
        m_lastLevel = int(level - &levels.level(0));
        collectLevel(levels, m_lastLevel, m_batches);
    } else {
        collectMoves(m_batches);
    }
    drawAxes(p);
    drawBatches(p, m_batches);
    drawHighlight(p);
    drawScaleBar(p);
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 16), PlotProjection::name(m_view));
    if (!m_message.isEmpty())
        p.drawText(QRectF(0, 4, width() - 8, 20), Qt::AlignRight, m_message);
    m_lastPaintMs = timer.nsecsElapsed() / 1e6;
}

void BackplotView::resizeEvent(QResizeEvent*) {
    if (m_plot && !place().fitted)
        fit();
}

void BackplotView::wheelEvent(QWheelEvent* e) {
    const double steps = e->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAt(e->position(), std::pow(1.25, steps));
    e->accept();
}

void BackplotView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::MiddleButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressAt = m_lastDrag = e->position();
}

void BackplotView::mouseMoveEvent(QMouseEvent* e) {
    if (!m_pressed)
        return;
    if (!m_dragging && (e->position() - m_pressAt).manhattanLength() > kClickSlack)
        m_dragging = true;
    if (m_dragging) {
        panBy(e->position() - m_lastDrag);
        m_lastDrag = e->position();
    }
}

void BackplotView::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging || e->button() != Qt::LeftButton)
        return;
    const int move = moveAt(e->position());
    if (move >= 0)
        Q_EMIT lineClicked(m_plot->run.moves.line(move));
}

void BackplotView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton)
        fit();
}
