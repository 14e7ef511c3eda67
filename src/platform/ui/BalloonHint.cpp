/*
 * Lays out, masks and paints a balloon whose tip can be put on a given screen point. setHint
 * measures the wrapped text and stores the body height; body, tip and outline are then computed
 * from that height, the direction and the look whenever they are asked for. The mask and the
 * painting use the same outline, so they agree. setHint or setLook has to run before showAt,
 * because the constructor sets neither size nor mask.
 */
#include "platform/ui/BalloonHint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 8;
constexpr int kTailBase = 18;
/// The tip's distance from the balloon's near side.
constexpr int kTipInset = 10;

// Down means the body hangs below its tip, so the tail is on the top side.
bool down(BalloonHint::Direction d) {
    return d == BalloonHint::Direction::DownLeft || d == BalloonHint::Direction::DownRight;
}
bool right(BalloonHint::Direction d) {
    return d == BalloonHint::Direction::DownRight || d == BalloonHint::Direction::UpRight;
}

} // namespace

QFont BalloonHint::defaultFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setItalic(true);
    return font;
}

BalloonHint::BalloonHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("BalloonHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BalloonHint::setLook(const Look& look) {
    m_look = look;
    // Font and width decide the wrapping, so the current text is measured again.
    setHint(m_text, m_direction);
}

void BalloonHint::setHint(const QString& text, Direction direction) {
    m_text = text;
    m_direction = direction;
    const QFontMetrics fm(m_look.font);
    const int textWidth = m_look.width - 2 * kPadX;
    const QRect needed =
        fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap | Qt::AlignLeft, text);
    // Empty text still gets the height of one line.
    m_bodyHeight = std::max(needed.height() + 2 * kPadY, 2 * kPadY + fm.height());
    setFixedSize(m_look.width + kShadow, m_bodyHeight + kTail + kShadow);
    // The window takes the balloon's shape also where no compositor draws transparency.
    const QPainterPath shape = outline();
    QRegion region(shape.toFillPolygon().toPolygon());
    region += QRegion(shape.translated(kShadow, kShadow).toFillPolygon().toPolygon());
    // The copies shifted by one pixel widen the mask to the right and below, where the outline pen
    // would otherwise be cut off.
    setMask(region.united(region.translated(1, 0)).united(region.translated(0, 1)));
    update();
}

int BalloonHint::effectiveRadius() const {
    // A low body cannot hold the full radius: at a height of 30, a radius of 36 becomes 15.
    return std::min({m_look.radius, m_bodyHeight / 2, m_look.width / 2});
}

QRect BalloonHint::bodyRect() const {
    return QRect(0, down(m_direction) ? kTail : 0, m_look.width, m_bodyHeight);
}

QRect BalloonHint::textRect() const {
    return bodyRect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
}

QPoint BalloonHint::tipOffset() const {
    // At width 180 the tip is at x 10 for the right directions and at x 169 for the left ones.
    const int x = right(m_direction) ? kTipInset : m_look.width - 1 - kTipInset;
    const int y = down(m_direction) ? 0 : m_bodyHeight + kTail - 1;
    return {x, y};
}

QPainterPath BalloonHint::outline() const {
    QPainterPath body;
    const int r = effectiveRadius();
    body.addRoundedRect(QRectF(bodyRect()), r, r);
    // The tail runs from the tip into the body, past its curved corner, so the two join.
    const QRect b = bodyRect();
    const QPoint tip = tipOffset();
    // At this height the body's sides are straight, so the tail's base lies inside the body. With
    // the tip at x 10 the base runs from 12 to 30.
    const int edge = down(m_direction) ? b.top() + r : b.bottom() - r;
    const int near = right(m_direction) ? tip.x() + 2 : tip.x() - 2;
    const int far = right(m_direction) ? near + kTailBase : near - kTailBase;
    QPainterPath tail;
    tail.moveTo(near, edge);
    tail.lineTo(tip);
    tail.lineTo(far, edge);
    tail.closeSubpath();
    // Uniting the paths removes the edges inside, so the pen draws no line between body and tail.
    return body.united(tail);
}

void BalloonHint::showAt(const QPoint& tip) {
    move(tip - tipOffset());
    show();
    raise();
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    p.setPen(Qt::NoPen);
    // The shadow goes first so that the body covers all but its offset rim.
    p.setBrush(m_look.shadow);
    p.drawPath(path.translated(kShadow, kShadow));
    p.setBrush(m_look.color);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(path);
    p.setFont(m_look.font);
    p.setPen(m_look.textColor);
    p.drawText(textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
