/*
 * Draws a tape's moves in one chosen view and turns clicks on them back into tape lines. Changes
 * to the plot, view, caret, zoom or position only alter state and ask for a repaint; paintEvent
 * then redraws the cached canvas through drawCanvas if that state calls for it, and lays axes,
 * highlight and scale bar on top. The canvas comes with a table of the move drawn at each pixel,
 * which moveAt reads while the picture still matches. Zooming and panning go through interact,
 * which allows coarser frames until the settle timer restores the full picture.
 */
#include "tape/ui/BackplotView.h"

#include "tape/ui/LineRaster.h"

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

// The strong colours are for moves before m_doneBefore, the faint ones for those from there on.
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
/// A frame of zooming or panning that takes longer makes the next ones coarser.
constexpr double kFrameBudgetMs = 25;
/// How long the caret rests before the moves done are drawn anew (the highlight moves at once).
constexpr int kSplitWaitMs = 120;
/// How long after the last wheel step or drag the full picture is drawn.
constexpr int kSettleMs = 150;

// A cosmetic pen keeps its width in pixels whatever the painter's transform; width 0 gives a line
// one pixel thin.
QPen pen(const QColor& colour, bool dashed, double width = 0) {
    QPen p(colour, width, dashed ? Qt::DashLine : Qt::SolidLine);
    p.setCosmetic(true);
    return p;
}

} // namespace

BackplotView::BackplotView(QWidget* parent) : QWidget(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        m_coarsen = 1;
        update();
    });
    m_splitWait.setSingleShot(true);
    m_splitWait.setInterval(kSplitWaitMs);
    // A single-shot timer is no longer active when it fires, so the repaint asked for here fails
    // the reuse test in paintEvent and redraws the done and faint parts.
    connect(&m_splitWait, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself, by
    // the white fill or by a canvas of the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setMinimumSize(120, 120);
    setFocusPolicy(Qt::ClickFocus);
}

// For another tape the places of the views are all marked unfitted, and the other views are then
// fitted when setView first shows them. The caret state is worked out again in any case, because
// its move indices belong to the plot just replaced.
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
    if (message == m_message)
        return;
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

// The highlight follows on the update at once. Only a change in the number of done moves starts
// the wait, and each further change restarts it, so running down a program does not redraw the
// canvas at each line.
void BackplotView::setCaretLine(int line) {
    if (line == m_caretLine)
        return;
    m_caretLine = line;
    const int before = m_doneBefore;
    updateCaret();
    if (m_doneBefore != before)
        m_splitWait.start();
    update();
}

// Sets the highlighted moves and the count of moves drawn as done. If the caret's line owns moves
// 4 and 5, both are highlighted and m_doneBefore is 4, so 0 to 3 are done. A line without moves
// splits at the next move after it, and a negative line counts the whole path as done. The indices
// from movesOfLine have to be in ascending order, since front and back stand for first and last.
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
    // The lower bounds keep the scale positive and finite in a tiny widget or for a path without
    // width or height.
    const double w = std::max(1.0, width() - 2 * kFitMargin);
    const double h = std::max(1.0, height() - 2 * kFitMargin);
    const double ew = std::max(extent.width(), 1e-3), eh = std::max(extent.height(), 1e-3);
    // The tighter direction decides. With 400 by 200 pixels of room and a path of 100 by 100, the
    // ratios are 4 and 2, so the scale is 2 pixels per unit and the path fits both ways.
    p.scale = std::min(w / ew, h / eh);
    p.centre = extent.center();
    update();
}

// Keeps the point under the pointer where it is: it is read before and after the change of scale,
// and the centre moves by the difference. When the clamp leaves the scale as it was, both readings
// agree and nothing moves.
void BackplotView::zoomAt(QPointF pos, double factor) {
    const QPointF before = toView(pos);
    Place& p = place();
    p.scale = std::clamp(p.scale * factor, 1e-6, 1e7);
    const QPointF after = toView(pos);
    p.centre += before - after;
    interact();
}

// The flag marks the next paint as part of a movement and is cleared by it. Restarting the timer
// at each step makes it fire only after the last one.
void BackplotView::interact() {
    m_interacting = true;
    m_settle.start();
    update();
}

// The centre moves against the drag: at scale 2, 10 pixels to the right lower its x by 5. The y
// part has the opposite sign because pixels count downwards and view coordinates upwards.
void BackplotView::panBy(QPointF pixels) {
    Place& p = place();
    p.centre -= QPointF(pixels.x() / p.scale, -pixels.y() / p.scale);
    interact();
}

QPointF BackplotView::toScreen(const MoveList::Point& p) const {
    return toScreen(PlotProjection::project(m_view, p));
}

// With a width of 400, a centre x of 50 and a scale of 2, the view's x of 60 lands on pixel 220.
// toView is the exact inverse, and drawLevel and drawMoveRange write out the same formula, so a
// change here has to be made in all of them.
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
    // Gives the index of the move at the pixel, or -1 when there is none in reach or no plot.
    if (!m_plot)
        return -1;
    // What the last frame drew under the pixel and about it, nearest first, while it shows
    // the picture as it stands.
    if (m_marked == Marked{m_view, place().scale, place().centre, size(), m_plot.get()}) {
        const QPoint at = pixel.toPoint();
        const int reach = int(kPickReach);
        // Starting one above the squared reach (26 for 5 pixels) lets a mark at exactly 5 pixels
        // count, and drops the corners of the square searched. At equal distance the mark met
        // first, from the top row down, is kept.
        int best = -1, bestDistance = reach * reach + 1;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = at.x() + dx, y = at.y() + dy;
                const int d = dx * dx + dy * dy;
                if (x < 0 || y < 0 || x >= width() || y >= height() || d >= bestDistance)
                    continue;
                const int mark = m_marks[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
                if (mark >= 0) {
                    best = mark;
                    bestDistance = d;
                }
            }
        return best;
    }
    // The table does not fit the present picture, so the moves themselves are searched. The reach
    // becomes a length in the view: 5 pixels at scale 2 are 2.5 units.
    return MovePick::nearest(m_plot->run.moves, m_view, toView(pixel), kPickReach / scale(),
                             &m_plot->levelsOf(m_view).moveChunks());
}

void BackplotView::drawLevel(LineRaster& raster, const PlotLevels& levels, int levelIndex) const {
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
    // Segment ends are counted in cells. ox and oy are the screen position of the centre of cell
    // (0, 0) and step is the pixels per cell, so an end needs just one multiplication and one
    // addition.
    const double ox = width() / 2.0 + (origin.x() - p.centre.x()) * p.scale;
    const double oy = height() / 2.0 - (origin.y() - p.centre.y()) * p.scale;
    const double step = cell * p.scale;
    const auto draw = [&](const std::vector<PlotLevels::Segment>& list,
                          const std::vector<PlotLevels::CellBox>& chunks, int from, int to,
                          QRgb colour, bool dashed) {
        // Starts at the chunk holding from and clips the first and last chunk to the range. With
        // from at ChunkSize + 3, k starts at 1 and i at the fourth segment of that chunk. A chunk
        // whose box misses the visible cells is passed over whole.
        for (int k = from / PlotLevels::ChunkSize; k * PlotLevels::ChunkSize < to; ++k) {
            const PlotLevels::CellBox& c = chunks[std::size_t(k)];
            if (c.x1 < x0 || c.x0 > x1 || c.y1 < y0 || c.y0 > y1)
                continue;
            const int end = std::min(to, (k + 1) * PlotLevels::ChunkSize);
            for (int i = std::max(from, k * PlotLevels::ChunkSize); i < end; ++i) {
                const PlotLevels::Segment& g = list[std::size_t(i)];
                raster.line(ox + g.ax * step, oy - g.ay * step, ox + g.bx * step, oy - g.by * step,
                            colour, dashed, g.first);
            }
        }
    };
    // Each list is cut where the done moves end, which needs its segments in the order of the
    // moves.
    const int rapidSplit = PlotLevels::countBefore(level.rapids, m_doneBefore);
    const int feedSplit = PlotLevels::countBefore(level.feeds, m_doneBefore);
    const int rapids = int(level.rapids.size()), feeds = int(level.feeds.size());
    // Faint parts go first so that the done path lies on top where both cross the same pixels.
    draw(level.feeds, level.feedChunks, feedSplit, feeds, kFaintFeed.rgb(), false);
    draw(level.rapids, level.rapidChunks, rapidSplit, rapids, kFaintRapid.rgb(), true);
    draw(level.feeds, level.feedChunks, 0, feedSplit, kDoneFeed.rgb(), false);
    draw(level.rapids, level.rapidChunks, 0, rapidSplit, kDoneRapid.rgb(), true);
}

// Appends the move as screen lines: one for a straight move, a chain through the points of
// MoveGeometry for an arc. The tolerance is a length on the tape, not in pixels.
void BackplotView::addMove(int i, double tolerance, std::vector<QLineF>& out) const {
    const MoveList& moves = m_plot->run.moves;
    QPointF from = toScreen(moves.from(i));
    if (!moves.isArc(i)) {
        out.emplace_back(from, toScreen(moves.to(i)));
        return;
    }
    // The buffer is kept between calls to save allocations, so it has to be emptied before each
    // arc.
    thread_local std::vector<MoveList::Point> points;
    points.clear();
    MoveGeometry::points(moves, i, tolerance, points);
    for (const MoveList::Point& q : points) {
        const QPointF to = toScreen(q);
        out.emplace_back(from, to);
        from = to;
    }
}

void BackplotView::drawMoves(LineRaster& raster) const {
    const int n = m_plot->run.moves.size();
    drawMoveRange(raster, m_doneBefore, n, false);
    drawMoveRange(raster, 0, std::min(m_doneBefore, n), true);
}

// Draws the moves from first up to, but not including, last from their true coordinates, for a
// zoom at which no level is used.
void BackplotView::drawMoveRange(LineRaster& raster, int first, int last, bool done) const {
    const MoveList& moves = m_plot->run.moves;
    const std::vector<PlotLevels::Box>& chunks = m_plot->levelsOf(m_view).moveChunks();
    const QPointF a = toView(QPointF(0, height())), b = toView(QPointF(width(), 0));
    // Two pixels of room on each side, so that lines at the very edge are not cut off by the tests
    // below.
    const double slack = 2 / scale();
    const float u0 = float(a.x() - slack), u1 = float(b.x() + slack);
    const float v0 = float(a.y() - slack), v1 = float(b.y() + slack);
    // Arcs may stray 0.4 pixel from their true shape: at scale 4 and a stretch of 1 that is 0.1
    // units. Dividing by the stretch allows for a view that draws lengths larger.
    const double tolerance = 0.4 / scale() / PlotProjection::stretch(m_view);
    const Place& p = place();
    // The fixed part of toScreen, taken out of the loop. For a width of 400, centre x 50 and scale
    // 2, cx is 100, and the view's x of 60 again gives 220.
    const double s = p.scale, cx = width() / 2.0 - p.centre.x() * s,
                 cy = height() / 2.0 + p.centre.y() * s;
    std::vector<QLineF> arc;
    for (int k = first / PlotLevels::ChunkSize; k * PlotLevels::ChunkSize < last; ++k) {
        const PlotLevels::Box& c = chunks[std::size_t(k)];
        if (c.u1 < u0 || c.u0 > u1 || c.v1 < v0 || c.v0 > v1)
            continue;
        const int end = std::min(last, (k + 1) * PlotLevels::ChunkSize);
        int i = std::max(first, k * PlotLevels::ChunkSize);
        // Read once for each chunk; after that the end of one move serves as the start of the
        // next. This holds only while the moves join up without gaps.
        QPointF from = PlotProjection::project(m_view, moves.from(i));
        for (; i < end; ++i) {
            const QPointF to = PlotProjection::project(m_view, moves.to(i));
            const bool rapid = moves.kind(i) == MoveKind::Rapid;
            const QRgb colour = rapid ? (done ? kDoneRapid : kFaintRapid).rgb()
                                      : (done ? kDoneFeed : kFaintFeed).rgb();
            // Arcs skip the test on their end points, since an arc can bulge into the widget with
            // both ends outside it.
            if (moves.isArc(i)) {
                arc.clear();
                addMove(i, tolerance, arc);
                for (const QLineF& l : arc)
                    raster.line(l.x1(), l.y1(), l.x2(), l.y2(), colour, false, i);
            } else if (std::max(from.x(), to.x()) >= u0 && std::min(from.x(), to.x()) <= u1 &&
                       std::max(from.y(), to.y()) >= v0 && std::min(from.y(), to.y()) <= v1) {
                raster.line(cx + from.x() * s, cy - from.y() * s, cx + to.x() * s, cy - to.y() * s,
                            colour, rapid, i);
            }
            from = to;
        }
    }
}

// Painted over the canvas at each repaint, so a new caret line shows without the canvas being
// drawn again.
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
        // An axis pointing along the line of sight shrinks to almost nothing. It is left out,
        // which also keeps the division below away from zero.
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
    // Picks the largest 1, 2 or 5 times a power of ten that fits in 100 pixels. At scale 3, want
    // is 33.3 and unit starts at 10; 50 is too long, 20 fits, and the bar is 60 pixels long. The
    // result lies between about 40 and 100 pixels.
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
    if (!m_plot || m_plot->run.moves.empty()) {
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::darkGray);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        m_lastPaintMs = timer.nsecsElapsed() / 1e6;
        return;
    }
    // Coarser cells are for frames caused by a movement; any other repaint asks for the full
    // picture.
    const int coarsen = m_interacting ? m_coarsen : 1;
    const Marked now{m_view, place().scale, place().centre, size(), m_plot.get()};
    // The picture of the same place is drawn again only when the moves done changed and the
    // caret has rested (the highlight follows at once), or when it was drawn coarser.
    const bool reuse = now == m_marked && m_canvasCoarsen == coarsen &&
                       (m_canvasDoneBefore == m_doneBefore || m_splitWait.isActive());
    if (!reuse)
        drawCanvas(coarsen);
    p.drawImage(0, 0, m_canvas);
    drawAxes(p);
    drawHighlight(p);
    drawScaleBar(p);
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 16), PlotProjection::name(m_view));
    if (!m_message.isEmpty())
        p.drawText(QRectF(0, 4, width() - 8, 20), Qt::AlignRight, m_message);
    m_lastPaintMs = timer.nsecsElapsed() / 1e6;
    // A frame over 25 ms doubles the cell size, up to 8 pixels; one under 6.25 ms halves it again.
    // The gap between the two limits keeps the size from switching back and forth at each frame.
    if (m_interacting) {
        if (m_lastPaintMs > kFrameBudgetMs && m_coarsen < 8)
            m_coarsen *= 2;
        else if (m_lastPaintMs < kFrameBudgetMs / 4 && m_coarsen > 1)
            m_coarsen /= 2;
    }
    // Cleared after each paint, so the repaint from the settle timer counts as resting and draws
    // at full detail.
    m_interacting = false;
}

// Redraws canvas and pixel table together and notes what they show. Both have the widget's size,
// and moveAt finds a pixel at y * width + x.
void BackplotView::drawCanvas(int coarsen) {
    if (m_canvas.size() != size())
        m_canvas = QImage(size(), QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
    m_marks.assign(std::size_t(width()) * std::size_t(std::max(0, height())), -1);
    LineRaster raster(m_canvas, m_marks.data());
    const PlotLevels& levels = m_plot->levelsOf(m_view);
    // While the wheel or a drag goes on, a frame that took long is followed by coarser ones
    // (cells of two, four pixels), and the full picture comes once the hand rests.
    const PlotLevels::Level* level = levels.levelFor(coarsen / scale());
    // A first picture zoomed in is drawn at its finest level until the whole plot comes.
    if (!level && !m_plot->complete && levels.levelCount() > 0)
        level = &levels.level(levels.levelCount() - 1);
    m_lastLevel = -1;
    if (level) {
        m_lastLevel = int(level - &levels.level(0));
        drawLevel(raster, levels, m_lastLevel);
    } else {
        drawMoves(raster);
    }
    // Noted with the very state just drawn: paintEvent compares it to reuse the canvas, and moveAt
    // to trust the table.
    m_marked = {m_view, place().scale, place().centre, size(), m_plot.get()};
    m_canvasDoneBefore = m_doneBefore;
    m_canvasCoarsen = coarsen;
}

// A place already fitted keeps its scale and centre, so resizing does not undo the user's zoom.
void BackplotView::resizeEvent(QResizeEvent*) {
    if (m_plot && !place().fitted)
        fit();
}

void BackplotView::wheelEvent(QWheelEvent* e) {
    // An ordinary wheel notch is 120, so one step up multiplies the scale by 1.25 and one down by
    // 0.8. Finer wheels send fractions of a step.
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
    // Once past the slack it stays a drag, even if the pointer comes back. m_lastDrag is still the
    // press point then, so the first pan makes up for the pixels held back.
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
    // Ends the press before any early return. A pick needs the left button and no drag; the middle
    // button only pans.
    m_pressed = false;
    if (m_dragging || e->button() != Qt::LeftButton)
        return;
    const int move = moveAt(e->position());
    if (move >= 0)
        Q_EMIT lineClicked(m_plot->run.moves.line(move));
}

// Qt sends this in place of the second press, so m_pressed stays false and the release that
// follows picks nothing.
void BackplotView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton)
        fit();
}
