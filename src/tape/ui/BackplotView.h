#pragma once

#include "tape/PlotProjection.h"
#include "tape/TapePlot.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class LineRaster;
class PlotLevels;

/// The drawing of a tape's moves in one view: rapids dashed, feeds solid, arcs as arcs. The
/// moves of the caret's line are highlighted, those before them drawn as done and those after
/// faint. The wheel zooms about the pointer, a drag pans, a click on a move names its line.
/// Only what a pixel can show is drawn: far out, the levels of detail; close in, the moves.
class BackplotView : public QWidget {
    Q_OBJECT
public:
    explicit BackplotView(QWidget* parent = nullptr);

    /// Shows a plot; a plot of another tape is fitted, a newer one of the same tape keeps the
    /// zoom and position.
    void setPlot(std::shared_ptr<const TapePlot> plot, bool sameTape);
    const TapePlot* plot() const { return m_plot.get(); }
    /// A text shown where the drawing would be (while there is no plot).
    void setMessage(const QString& message);
    QString message() const { return m_message; }

    void setView(PlotView view);
    PlotView view() const { return m_view; }
    /// The caret's line (from 0); -1 shows every move as done, none highlighted.
    void setCaretLine(int line);
    int caretLine() const { return m_caretLine; }
    /// The moves drawn highlighted, in machine order.
    const std::vector<int>& highlighted() const { return m_highlighted; }
    /// Moves before this one are drawn as done.
    int doneBefore() const { return m_doneBefore; }

    /// Fits the whole path into the view.
    void fit();
    /// Zooms by factor keeping the point at pos (pixels) where it is.
    void zoomAt(QPointF pos, double factor);
    void panBy(QPointF pixels);
    /// Pixels per millimetre, and the point of the view at the widget's centre.
    double scale() const { return m_place[std::size_t(m_view)].scale; }
    QPointF centre() const { return m_place[std::size_t(m_view)].centre; }
    /// Where a point of the machine is drawn in the widget, and back (in the view's plane).
    QPointF toScreen(const MoveList::Point& p) const;
    QPointF toScreen(QPointF viewPoint) const;
    QPointF toView(QPointF pixel) const;
    /// The move drawn under a pixel (within a few pixels); -1 when none.
    int moveAt(QPointF pixel) const;

    /// How long the last paint took, in milliseconds, and what it drew (-1: the moves
    /// themselves; otherwise the level).
    double lastPaintMs() const { return m_lastPaintMs; }
    int lastLevel() const { return m_lastLevel; }

Q_SIGNALS:
    /// A click on a drawn move: the line (from 0) of the block that made it.
    void lineClicked(int line);
    void viewChanged(PlotView view);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    struct Place {
        double scale = 1;
        QPointF centre;
        bool fitted = false;
    };
    Place& place() { return m_place[std::size_t(m_view)]; }
    const Place& place() const { return m_place[std::size_t(m_view)]; }
    /// Draws a level's segments (faint, then done over them) into the canvas.
    void drawLevel(LineRaster& raster, const PlotLevels& levels, int levelIndex) const;
    /// Draws the moves themselves into the canvas.
    void drawMoves(LineRaster& raster) const;
    void drawMoveRange(LineRaster& raster, int first, int last, bool done) const;
    /// Draws the picture into the canvas, with cells of up to coarsen pixels.
    void drawCanvas(int coarsen);
    void addMove(int i, double tolerance, std::vector<QLineF>& out) const;
    void drawHighlight(QPainter& p) const;
    void drawAxes(QPainter& p) const;
    void drawScaleBar(QPainter& p) const;
    void updateCaret();
    /// A zoom or pan: the frames until the hand rests may be coarser.
    void interact();

    std::shared_ptr<const TapePlot> m_plot;
    QString m_message;
    PlotView m_view = PlotView::XY;
    std::array<Place, PlotProjection::ViewCount> m_place{};
    int m_caretLine = -1;
    std::vector<int> m_highlighted;
    int m_doneBefore = 0;
    QPointF m_pressAt, m_lastDrag;
    bool m_dragging = false;
    bool m_pressed = false;
    double m_lastPaintMs = 0;
    int m_lastLevel = -1;
    QImage m_canvas;
    /// For each pixel of the canvas, the move drawn there last (-1: none).
    std::vector<int> m_marks;
    /// What the marks were drawn for.
    struct Marked {
        PlotView view = PlotView::XY;
        double scale = 0;
        QPointF centre;
        QSize size;
        const TapePlot* plot = nullptr;
        bool operator==(const Marked&) const = default;
    };
    Marked m_marked;
    int m_canvasDoneBefore = -1;
    int m_canvasCoarsen = 0;
    QTimer m_splitWait;
    QTimer m_settle;
    bool m_interacting = false;
    int m_coarsen = 1; ///< cells up to this many pixels while zooming or panning
};
