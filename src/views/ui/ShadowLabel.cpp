/*
 * Paints a QLabel's text itself, once in a shadow colour and once on top, and turns mouse events
 * into signals before handing them to QLabel.
 */
#include "views/ui/ShadowLabel.h"

#include <QMouseEvent>
#include <QPainter>

ShadowLabel::ShadowLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ShadowLabel::setShadowSize(int pixels) {
    m_shadow = pixels;
    update();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    // The text area gives up the shadow's width on both sides it falls to: 100 by 20 pixels with a
    // shadow of 4 leave 96 by 16, and the shadow, moved by 4, ends exactly at the edge.
    const QRect area = contentsRect().adjusted(0, 0, -m_shadow, -m_shadow);
    if (m_shadow > 0) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawText(area.translated(m_shadow, m_shadow), alignment(), text());
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(area, alignment(), text());
}

void ShadowLabel::mouseReleaseEvent(QMouseEvent* e) {
    // A press dragged off the label and released outside is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(e);
}

void ShadowLabel::enterEvent(QEnterEvent* e) {
    Q_EMIT mouseEntered();
    QLabel::enterEvent(e);
}

void ShadowLabel::leaveEvent(QEvent* e) {
    Q_EMIT mouseLeft();
    QLabel::leaveEvent(e);
}
