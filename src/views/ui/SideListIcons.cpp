/*
 * Paints the side-list pictures from plain shapes. icon() calls pixmap() once per size; pixmap()
 * scales the painter so that draw() can work in fixed 16-unit coordinates whatever the pixel size,
 * and draw() picks the shapes by slot, laying marks such as a tick or a cross over a page.
 * hasSlot() guards both public entry points, so its list and the cases in draw() must be kept in
 * step: a slot known only to hasSlot() would come out as an empty transparent picture. Nothing is
 * cached, so a repeated call paints again.
 */
#include "views/ui/SideListIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(40, 40, 48);
const QColor kPaper(255, 255, 255);
const QColor kFolder(240, 200, 80);

// All pictures are drawn on a 16 x 16 grid and scaled.
void page(QPainter& p, QRectF r, bool solid) {
    // The folded corner takes 35% of the width, so it shrinks with the page: 3.5 units on a page
    // 10 wide, 2.45 on one 7 wide.
    const qreal fold = r.width() * 0.35;
    QPainterPath outline;
    outline.moveTo(r.topLeft());
    outline.lineTo(r.right() - fold, r.top());
    outline.lineTo(r.right(), r.top() + fold);
    outline.lineTo(r.bottomRight());
    outline.lineTo(r.bottomLeft());
    outline.closeSubpath();
    QPen pen(solid ? kInk : QColor(120, 120, 120), 1.0);
    // Dash lengths count in pen widths, here 1.5 units on and 1.5 off. The fold below is drawn
    // with the same pen, so it is dashed too.
    if (!solid)
        pen.setDashPattern({1.5, 1.5});
    p.setPen(pen);
    p.setBrush(solid ? QBrush(kPaper) : Qt::NoBrush);
    p.drawPath(outline);
    p.drawPolyline(QPolygonF{QPointF(r.right() - fold, r.top()),
                             QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)});
    if (solid) {
        p.setPen(QPen(QColor(150, 150, 160), 0.8));
        // Text lines start 2 units under the fold and stop short of the last unit. On the 10 x 13
        // page at (2.5, 1.5) y runs 7, 9, 11, 13; the next, 15, is past the limit of 13.5.
        for (qreal y = r.top() + fold + 2; y < r.bottom() - 1; y += 2)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void folder(QPainter& p, bool filled) {
    QPainterPath shape;
    shape.moveTo(1.5, 3.5);
    shape.lineTo(6, 3.5);
    shape.lineTo(7.5, 5);
    shape.lineTo(14.5, 5);
    shape.lineTo(14.5, 13.5);
    shape.lineTo(1.5, 13.5);
    shape.closeSubpath();
    p.setPen(QPen(filled ? QColor(140, 100, 20) : QColor(130, 130, 130), 1.0));
    p.setBrush(filled ? QBrush(kFolder) : QBrush(QColor(235, 235, 235)));
    p.drawPath(shape);
    if (filled)
        p.drawLine(QPointF(1.5, 7), QPointF(14.5, 7));
}

void check(QPainter& p) {
    p.setPen(QPen(QColor(0, 130, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(5.5, 10.5), QPointF(8, 13.5), QPointF(14, 6)});
}

void cross(QPainter& p) {
    p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7.5), QPointF(13.5, 14));
    p.drawLine(QPointF(13.5, 7.5), QPointF(7, 14));
}

void dollar(QPainter& p) {
    QFont font;
    font.setBold(true);
    // A pixel size is scaled with the painter like any other length, so the sign keeps its
    // proportion: 11 pixels in a 16-pixel picture, 22 in a 32-pixel one.
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(170, 90, 0));
    p.drawText(QRectF(4, 3, 12, 13), Qt::AlignCenter, QStringLiteral("$"));
}

void linkedPages(QPainter& p) {
    page(p, QRectF(1.5, 1.5, 7, 9), true);
    page(p, QRectF(7.5, 5.5, 7, 9), true);
    p.setPen(QPen(QColor(30, 80, 180), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 12.5), QPointF(7, 12.5));
    p.drawLine(QPointF(4, 10.5), QPointF(4, 12.5));
}

void refreshLoop(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 140, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
    // Qt takes angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // starts at the top and runs 270 degrees round to the right, leaving the upper right quarter
    // open for the arrowhead.
    p.drawArc(QRectF(8.5, 0.5, 7, 7), 90 * 16, 270 * 16);
    p.setBrush(QColor(0, 140, 0));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{QPointF(10.5, 0), QPointF(13.5, 1), QPointF(11, 3.2)});
}

void draw(QPainter& p, int slot) {
    switch (slot) {
    case SideListIcons::Initial:
        folder(p, false);
        break;
    case SideListIcons::Group:
        folder(p, true);
        break;
    case SideListIcons::Present:
        page(p, QRectF(2.5, 1.5, 10, 13), true);
        check(p);
        break;
    case SideListIcons::Missing:
        page(p, QRectF(2.5, 1.5, 10, 13), false);
        cross(p);
        break;
    case SideListIcons::Marked:
        page(p, QRectF(2.5, 1.5, 10, 13), false);
        dollar(p);
        break;
    case SideListIcons::NotAvailable:
        p.setPen(QPen(QColor(150, 40, 40), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        break;
    case SideListIcons::Root:
        // The rear page goes first, so that the filled front page hides the part where they
        // overlap.
        page(p, QRectF(5.5, 0.5, 9, 11), true);
        page(p, QRectF(1.5, 4.5, 9, 11), true);
        break;
    case SideListIcons::Summary:
        p.setPen(QPen(QColor(30, 80, 180), 2.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(2, 4), QPointF(14, 4));
        p.drawLine(QPointF(2, 8), QPointF(11, 8));
        p.drawLine(QPointF(2, 12), QPointF(8, 12));
        break;
    case SideListIcons::AssociatedTab:
        linkedPages(p);
        break;
    case SideListIcons::AssociatedTabAuto:
        linkedPages(p);
        refreshLoop(p);
        break;
    default:
        break;
    }
}

} // namespace

bool SideListIcons::hasSlot(int slot) {
    switch (slot) {
    case Initial:
    case Group:
    case Present:
    case Missing:
    case Marked:
    case NotAvailable:
    case Root:
    case Summary:
    case AssociatedTab:
    case AssociatedTabAuto:
        return true;
    default:
        return false;
    }
}

QPixmap SideListIcons::pixmap(int slot, int size) {
    if (!hasSlot(slot) || size <= 0)
        return {};
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p, slot);
    return pm;
}

QIcon SideListIcons::icon(int slot) {
    if (!hasSlot(slot))
        return {};
    QIcon icon;
    // Three real sizes are painted rather than one stretched, so lines are drawn for the size at
    // which they appear.
    for (int size : {16, 24, 32}) {
        const QPixmap pm = pixmap(slot, size);
        icon.addPixmap(pm, QIcon::Normal);
        // A selected entry keeps its picture; the style would otherwise tint it.
        icon.addPixmap(pm, QIcon::Selected);
    }
    return icon;
}
