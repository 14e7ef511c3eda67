/*
 * Keeps a colour form as the button's value and paints it as a swatch beside a drop-down arrow. A
 * click opens the palette, whose signals lead either straight to pick or through the colour dialog
 * to pick. Only pick emits colorChanged; setColorForm just stores and repaints, so code can load a
 * value without setting off its listeners.
 */
#include "platform/ui/ColorButton.h"

#include "platform/Prompts.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/ColorPalette.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int kSwatchWidth = 28;
constexpr int kArrowWidth = 12;

} // namespace

ColorButton::ColorButton(Prompts& prompts, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), m_prompts(prompts), m_palette(new ColorPalette(this)) {
    connect(this, &QPushButton::clicked, this, &ColorButton::dropDown);
    connect(m_palette, &ColorPalette::colorPicked, this, &ColorButton::pick);
    connect(m_palette, &ColorPalette::otherClicked, this, &ColorButton::chooseOther);
}

void ColorButton::setColorForm(qint32 color) {
    m_color = color;
    update();
}

void ColorButton::pick(qint32 color) {
    setColorForm(color);
    Q_EMIT colorChanged(color);
}

void ColorButton::chooseOther() {
    // A dialog that returns no colour leaves the value alone and emits nothing.
    if (const std::optional<qint32> chosen = m_prompts.chooseColor(m_color))
        pick(*chosen);
}

void ColorButton::dropDown() {
    m_palette->popUp(mapToGlobal(QPoint(0, height())));
}

QSize ColorButton::sizeHint() const {
    QSize s = QPushButton::sizeHint();
    const int extra = kSwatchWidth + kArrowWidth + (text().isEmpty() ? 0 : 6);
    // A caption adds 28 + 12 + 6 = 46 to the normal width; without one the width is 16 + 40 = 56.
    s.setWidth((text().isEmpty() ? 16 : s.width()) + extra);
    return s;
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    const QRect inner = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // With inner.right() at 99 the swatch covers x 60 to 87 and the arrow's rectangle starts at
    // 89.
    QRect swatch(inner.right() - kArrowWidth - kSwatchWidth + 1, inner.top() + 3, kSwatchWidth,
                 inner.height() - 6);
    if (!text().isEmpty()) {
        const QRect label(inner.left() + 2, inner.top(), swatch.left() - inner.left() - 4,
                          inner.height());
        style()->drawItemText(&p, label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                              palette(), isEnabled(), text(), QPalette::ButtonText);
    } else {
        // Only the left edge moves, so the swatch stretches over the space a caption would take.
        swatch.setLeft(inner.left() + 3);
    }
    p.fillRect(swatch, isEnabled() ? ColorForm::toColor(m_color, palette()) : palette().window());
    p.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws past the rectangle's width and height, hence the -1.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    // The copy hands the button's state and palette on to the arrow.
    QStyleOption arrow = option;
    arrow.rect =
        QRect(inner.right() - kArrowWidth + 2, inner.top(), kArrowWidth - 2, inner.height());
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}
