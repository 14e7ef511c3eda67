/*
 * Draws a small looping picture by advancing a step counter on a timer and repainting from it. One
 * turn takes 12 steps of 90 ms, about 1.1 seconds, and stopping keeps the step, so the next start
 * goes on from there.
 */
#include "findfiles/ui/BusyAnimation.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int kSteps = 12;
}

BusyAnimation::BusyAnimation(QWidget* parent) : QWidget(parent) {
    m_timer.setInterval(90);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSteps;
        update();
    });
}

void BusyAnimation::start() {
    m_timer.start();
}

void BusyAnimation::stop() {
    m_timer.stop();
}

void BusyAnimation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    // A sheet of paper, and the glass circling over it.
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(area.adjusted(area.width() * 0.2, 0, -area.width() * 0.2, 0));
    // Each step moves the glass on by 30 degrees. At the 40 by 32 size hint the area is 32 by 24,
    // which gives a circling radius of 4.32 and a lens radius of 6.
    const double angle = 2 * M_PI * m_step / kSteps;
    const double r = qMin(area.width(), area.height()) * 0.18;
    const QPointF centre = area.center() + QPointF(std::cos(angle) * r, std::sin(angle) * r);
    const double lens = qMin(area.width(), area.height()) * 0.25;
    p.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, lens, lens);
    p.drawLine(centre + QPointF(lens * 0.7, lens * 0.7), centre + QPointF(lens * 1.6, lens * 1.6));
}
