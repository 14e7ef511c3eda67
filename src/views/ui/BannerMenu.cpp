/*
 * Draws a menu with a gradient strip at its left edge and a word running up it. A left margin
 * keeps the entries clear of the strip, and the size hint and the painting use the same bold font.
 */
#include "views/ui/BannerMenu.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kBannerWidth = 20;
constexpr int kBannerMargin = 6;
} // namespace

BannerMenu::BannerMenu(const QString& banner, QWidget* parent) : QMenu(parent), m_banner(banner) {
    setContentsMargins(kBannerWidth, 0, 0, 0);
}

QFont BannerMenu::bannerFont() const {
    QFont f = font();
    f.setBold(true);
    return f;
}

int BannerMenu::bannerLength() const {
    return QFontMetrics(bannerFont()).horizontalAdvance(m_banner) + 2 * kBannerMargin;
}

QSize BannerMenu::sizeHint() const {
    QSize size = QMenu::sizeHint();
    size.setHeight(std::max(size.height(), bannerLength()));
    return size;
}

void BannerMenu::paintEvent(QPaintEvent* e) {
    // The strip goes on after the menu's own painting, which could otherwise cover it.
    QMenu::paintEvent(e);
    QPainter p(this);
    const QRect strip(0, 0, kBannerWidth, height());
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(70, 110, 200));
    p.fillRect(strip, g);
    p.setFont(bannerFont());
    p.setPen(Qt::white);
    // Rotated by -90 degrees, the text runs upwards and its glyphs extend left of the baseline.
    // Half the ascent therefore centres them: with an ascent of 12 the baseline is at x = 15.
    p.translate(strip.left() + kBannerWidth / 2 + p.fontMetrics().ascent() / 2 - 1,
                strip.bottom() - kBannerMargin);
    p.rotate(-90);
    p.drawText(0, 0, m_banner);
}
