/*
 * Draws the tool bar pictures in code, on a grid of 16 by 16 units. ToolIcons::icon looks in its
 * cache first; on a miss it paints the picture at one and two times the size through draw, which
 * picks the shapes for the icon. The pictures build on a few shared shapes such as page, disk,
 * lens and arrow. Pen and brush set by one shape stay on the painter for the next, and later
 * shapes cover earlier ones, so the order of calls decides the look.
 */
#include "views/ui/ToolIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(40, 40, 90);
const QColor kPaper(255, 255, 250);
const QColor kAccent(0, 110, 200);
const QColor kWarn(200, 40, 40);

// The outline cuts off the top right corner by 3 units, which reads as a folded sheet.
void page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.setPen(QPen(kInk, 1));
    p.drawPath(path);
}

// Lines start 4 units below the top, 2.5 apart: on kDoc, whose top is 1.5, four of them lie at
// 5.5, 8, 10.5 and 13, above its lower edge at 14.5. A fifth would fall outside at 15.5.
void lines(QPainter& p, const QRectF& r, int n) {
    p.setPen(QPen(kInk.lighter(160), 1));
    for (int i = 0; i < n; ++i) {
        const qreal y = r.top() + 4 + i * 2.5;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// The insets are fixed, so the dark label is the width less 8 units: 3 on the disk of 11, 1 on the
// disks of 9. A square of 8 or less would leave it no width.
void disk(QPainter& p, const QRectF& r, const QColor& c) {
    p.setBrush(c);
    p.setPen(QPen(kInk, 1));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + 3, r.top(), r.width() - 6, r.height() * 0.4));
    p.setBrush(kInk);
    p.drawRect(QRectF(r.left() + 4, r.bottom() - 4, r.width() - 8, 3));
}

// The handle starts at 0.7 of the radius both ways, close to the circle's edge at 45 degrees. With
// radius 4 at (6.5, 6.5) it runs from (9.3, 9.3) to (13.7, 13.7).
void lens(QPainter& p, const QPointF& c, qreal radius) {
    p.setBrush(QColor(210, 235, 255));
    p.setPen(QPen(kInk, 1.5));
    p.drawEllipse(c, radius, radius);
    p.drawLine(c + QPointF(radius * 0.7, radius * 0.7), c + QPointF(radius * 1.8, radius * 1.8));
}

void cross(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c) {
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // d is the direction with length 1; the lower bound of 1 avoids a division by zero when both
    // points are the same.
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    // n stands at a right angle to d. From (7, 8) to (15, 8) d is (1, 0) and n is (0, 1), so the
    // barbs end at (12, 10.5) and (12, 5.5).
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 3 + n * 2.5);
    p.drawLine(to, to - d * 3 - n * 2.5);
}

// Half-unit edges put a pen of width 1 on whole pixels at the normal size, so the outline stays
// sharp.
const QRectF kDoc(3.5, 1.5, 9, 13);

void folder(QPainter& p, const QRectF& r) {
    p.setBrush(QColor(240, 200, 90));
    p.setPen(QPen(kInk, 1));
    p.drawRect(r);
}

void newPage(QPainter& p) {
    page(p, kDoc);
    p.setPen(QPen(QColor(230, 170, 0), 1.5));
    p.drawLine(QPointF(11, 1), QPointF(15, 5));
    p.drawLine(QPointF(15, 1), QPointF(11, 5));
}

void writtenPage(QPainter& p) {
    page(p, kDoc);
    lines(p, kDoc, 4);
}

void modifiedPage(QPainter& p) {
    writtenPage(p);
    p.setBrush(kWarn);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(11.5, 11.5), 3.5, 3.5);
}

void openFolder(QPainter& p) {
    folder(p, QRectF(1.5, 4.5, 12, 9));
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF(
        {QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

void closePage(QPainter& p, bool all) {
    // The rear sheet is drawn first so that the front one covers it; their left edges are at 1.5
    // and 4.5.
    if (all)
        page(p, kDoc.translated(-2, 0));
    page(p, kDoc.translated(all ? 1 : 0, 0));
    cross(p, QRectF(7, 6, 6, 6), kWarn);
}

void saveAs(QPainter& p) {
    disk(p, QRectF(1.5, 1.5, 10, 10), kAccent);
    p.setPen(QPen(kWarn, 1.5));
    p.drawLine(QPointF(9, 15), QPointF(15, 9));
}

void saveAll(QPainter& p) {
    disk(p, QRectF(1.5, 1.5, 9, 9), kAccent.lighter(130));
    disk(p, QRectF(5.5, 5.5, 9, 9), kAccent);
}

void printer(QPainter& p, bool setup) {
    page(p, QRectF(4.5, 1.5, 7, 6));
    p.setBrush(QColor(170, 170, 180));
    p.setPen(QPen(kInk, 1));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    // Drawn after the body, so this sheet seems to come out of it, while the upper one disappears
    // behind it.
    page(p, QRectF(4.5, 10.5, 7, 4));
    if (setup) {
        p.setBrush(QColor(230, 170, 0));
        p.drawEllipse(QPointF(12.5, 12.5), 2.5, 2.5);
    }
}

void exitDoor(QPainter& p) {
    p.setBrush(QColor(150, 100, 60));
    p.setPen(QPen(kInk, 1));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    arrow(p, QPointF(7, 8), QPointF(15, 8), kWarn);
}

void scissors(QPainter& p) {
    p.setPen(QPen(kInk, 1.3));
    p.drawLine(QPointF(5, 1), QPointF(10, 10));
    p.drawLine(QPointF(11, 1), QPointF(6, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kWarn, 1.3));
    p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
}

void clipboard(QPainter& p) {
    p.setBrush(QColor(190, 140, 80));
    p.setPen(QPen(kInk, 1));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    page(p, QRectF(6.5, 5.5, 8, 9));
}

void undoArc(QPainter& p) {
    p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, and a negative span runs clockwise: from the top by
    // 200 degrees, past the bottom. The arrow starts at that same top point, (8, 4).
    p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -200 * 16);
    arrow(p, QPointF(8, 4), QPointF(3.5, 4), kAccent);
}

void selectedPage(QPainter& p) {
    page(p, kDoc);
    p.setBrush(QColor(80, 140, 230, 160));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5, 4, 6, 9));
}

void linkedPages(QPainter& p) {
    page(p, QRectF(1.5, 1.5, 7, 9));
    page(p, QRectF(7.5, 5.5, 7, 9));
    p.setPen(QPen(kAccent, 1.5));
    p.drawLine(QPointF(5, 10), QPointF(8, 12));
}

void statusWindow(QPainter& p) {
    p.setBrush(kPaper);
    p.setPen(QPen(kInk, 1));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(kAccent);
    p.drawRect(QRectF(1.5, 10.5, 13, 3));
}

void stackedTabs(QPainter& p) {
    p.setBrush(QColor(200, 215, 240));
    p.setPen(QPen(kInk, 1));
    p.drawRect(QRectF(1.5, 2.5, 6, 4));
    p.drawRect(QRectF(8.5, 2.5, 6, 4));
    p.drawRect(QRectF(1.5, 7.5, 6, 4));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 11.5, 13, 3));
}

void wheel(QPainter& p) {
    p.setBrush(QColor(170, 170, 180));
    p.setPen(QPen(kInk, 1));
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 2, 2);
}

// No default: the compiler names an icon that has no picture.
void renumber(QPainter& p) {
    page(p, kDoc);
    p.setPen(QPen(kAccent, 1.2));
    for (int i = 0; i < 3; ++i) {
        // The rows start at 4.5, 8 and 11.5; three strokes make an N in each, and the loop below
        // puts a line at its middle height, 1 unit lower.
        const qreal y = 4.5 + i * 3.5;
        p.drawLine(QPointF(5, y + 2), QPointF(5, y));
        p.drawLine(QPointF(5, y), QPointF(7, y + 2));
        p.drawLine(QPointF(7, y + 2), QPointF(7, y));
    }
    p.setPen(QPen(kInk.lighter(160), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(8.5, 5.5 + i * 3.5), QPointF(11, 5.5 + i * 3.5));
}

void blockDelete(QPainter& p) {
    page(p, kDoc);
    p.setPen(QPen(kWarn, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 4));
}

void commentOut(QPainter& p) {
    page(p, kDoc);
    p.setPen(QPen(kAccent, 1.4));
    // Two arcs of 160 degrees form a pair of brackets: the first from 100 to 260 on the left side,
    // the second from -80 to 80 on the right.
    p.drawArc(QRectF(4.5, 4, 4, 8), 100 * 16, 160 * 16);
    p.drawArc(QRectF(7.5, 4, 4, 8), -80 * 16, 160 * 16);
}

void outline(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3.5 + i * 4.5;
        p.drawLine(QPointF(3.5, y), QPointF(6, y));
        p.setBrush(i == 0 ? kAccent : kPaper);
        p.drawRect(QRectF(6.5, y - 1.5, 7, 3));
    }
}

// A value without a case would draw nothing and leave the pixmap transparent.
void draw(QPainter& p, ToolIcon which) {
    switch (which) {
    case ToolIcon::New:
        return newPage(p);
    case ToolIcon::Unmodified:
        return writtenPage(p);
    case ToolIcon::Modified:
        return modifiedPage(p);
    case ToolIcon::Open:
        return openFolder(p);
    case ToolIcon::Close:
        return closePage(p, false);
    case ToolIcon::CloseAll:
        return closePage(p, true);
    case ToolIcon::Save:
        return disk(p, QRectF(2.5, 2.5, 11, 11), kAccent);
    case ToolIcon::SaveAs:
        return saveAs(p);
    case ToolIcon::SaveAll:
        return saveAll(p);
    case ToolIcon::Print:
        return printer(p, false);
    case ToolIcon::PrintSetup:
        return printer(p, true);
    case ToolIcon::Exit:
        return exitDoor(p);
    case ToolIcon::Cut:
        return scissors(p);
    case ToolIcon::Copy:
        page(p, QRectF(1.5, 1.5, 8, 10));
        return page(p, QRectF(6.5, 4.5, 8, 10));
    case ToolIcon::Paste:
        return clipboard(p);
    case ToolIcon::Undo:
        return undoArc(p);
    case ToolIcon::SelectAll:
        return selectedPage(p);
    case ToolIcon::Find:
        return lens(p, QPointF(6.5, 6.5), 4);
    case ToolIcon::FindAgain:
        lens(p, QPointF(6.5, 6.5), 4);
        return arrow(p, QPointF(9, 14), QPointF(15, 14), kAccent);
    case ToolIcon::Replace:
        lens(p, QPointF(5.5, 5.5), 3.5);
        return arrow(p, QPointF(9, 12), QPointF(15, 12), kWarn);
    case ToolIcon::Explorer:
        folder(p, QRectF(1.5, 3.5, 8, 6));
        return folder(p, QRectF(6.5, 8.5, 8, 6));
    case ToolIcon::SearchList:
        writtenPage(p);
        return lens(p, QPointF(11, 10), 2.5);
    case ToolIcon::FindFiles:
        folder(p, QRectF(1.5, 3.5, 12, 9));
        return lens(p, QPointF(8, 8), 3);
    case ToolIcon::Associated:
        return linkedPages(p);
    case ToolIcon::StatusBar:
        return statusWindow(p);
    case ToolIcon::StackTabs:
        return stackedTabs(p);
    case ToolIcon::Options:
        return wheel(p);
    case ToolIcon::SendTape:
        page(p, QRectF(1.5, 1.5, 8, 11));
        lines(p, QRectF(1.5, 1.5, 8, 11), 3);
        return arrow(p, QPointF(7, 12), QPointF(15, 12), kAccent);
    case ToolIcon::ReceiveTape:
        page(p, QRectF(6.5, 1.5, 8, 11));
        lines(p, QRectF(6.5, 1.5, 8, 11), 3);
        return arrow(p, QPointF(1, 12), QPointF(9, 12), kAccent);
    case ToolIcon::StopTransfer:
        p.setBrush(kWarn);
        p.setPen(QPen(kInk, 1));
        return p.drawRect(QRectF(3.5, 3.5, 9, 9));
    case ToolIcon::Renumber:
        return renumber(p);
    case ToolIcon::BlockDelete:
        return blockDelete(p);
    case ToolIcon::CommentOut:
        return commentOut(p);
    case ToolIcon::Outline:
        return outline(p);
    }
}

} // namespace

// The cache has no lock, so calls belong on the GUI thread, where QPixmap must be used in any
// case.
QIcon ToolIcons::icon(ToolIcon which) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(int(which));
    if (it != cache.end())
        return *it;
    QIcon result;
    for (int scale : {1, 2}) {
        // At scale 2 the pixmap has 32 pixels a side, and the ratio set below makes the painter
        // still see 16 units, so draw needs no scaling. The ratio must be set before the painter
        // starts.
        QPixmap pm(16 * scale, 16 * scale);
        pm.setDevicePixelRatio(scale);
        // A new pixmap holds undefined pixels until it is filled.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, which);
        p.end();
        result.addPixmap(pm);
    }
    cache.insert(int(which), result);
    return result;
}
