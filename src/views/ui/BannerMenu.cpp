#include "views/ui/BannerMenu.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int kBannerWidth = 20;
} // namespace

BannerMenu::BannerMenu(const QString& banner, QWidget* parent) : QMenu(parent), m_banner(banner) {
    setContentsMargins(kBannerWidth, 0, 0, 0);
}

void BannerMenu::paintEvent(QPaintEvent* e) {
    QMenu::paintEvent(e);
    QPainter p(this);
    const QRect strip(0, 0, kBannerWidth, height());
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(70, 110, 200));
    p.fillRect(strip, g);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.translate(strip.left() + kBannerWidth / 2 + p.fontMetrics().ascent() / 2 - 1,
                strip.bottom() - 6);
    p.rotate(-90);
    p.drawText(0, 0, m_banner);
}
