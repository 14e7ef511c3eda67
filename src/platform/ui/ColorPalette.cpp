/*
 * Builds a popup with sixteen colour cells and a button for other colours, and reports the choice
 * by signal without storing it. Each cell carries its own colour form into colorPicked. The popup
 * places itself from the point given to popUp, moving sideways or above that point when the screen
 * has no room.
 */
#include "platform/ui/ColorPalette.h"

#include "platform/ui/ColorForm.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon swatch(qint32 form) {
    QPixmap pm(14, 14);
    pm.fill(ColorForm::toColor(form));
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    // The pen adds a pixel, so 13 by 13 frames the whole 14 by 14 pixmap.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pm);
}

} // namespace

const QList<qint32>& ColorPalette::colors() {
    // The sixteen basic colours in the 0x00BBGGRR form, dark row then light row.
    static const QList<qint32> list{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                    0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return list;
}

ColorPalette::ColorPalette(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("ColorPalette"));
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const QList<qint32>& list = colors();
    for (int i = 0; i < list.size(); ++i) {
        auto* cell = new QToolButton(this);
        cell->setAutoRaise(true);
        cell->setIcon(swatch(list[i]));
        cell->setIconSize(QSize(14, 14));
        const qint32 form = list[i];
        connect(cell, &QToolButton::clicked, this, [this, form] {
            // Hidden before the signal, so the popup is gone while the receivers run; one of them
            // may open a dialog.
            hide();
            Q_EMIT colorPicked(form);
        });
        // Eight cells to a row: index 9 lands in row 1, column 1.
        grid->addWidget(cell, i / 8, i % 8);
        m_cells << cell;
    }
    column->addLayout(grid);
    m_other = new QPushButton(QStringLiteral("&Other"), this);
    connect(m_other, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT otherClicked();
    });
    column->addWidget(m_other);
}

void ColorPalette::popUp(const QPoint& pos) {
    // The placing below needs the final width and height, also before the first show.
    adjustSize();
    QPoint at = pos;
    if (const QScreen* screen = QGuiApplication::screenAt(pos)) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one on a narrow screen,
        // which std::clamp does not allow.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        if (at.y() + height() > area.bottom())
            at.setY(std::max(area.top(), at.y() - height() - 24));
    }
    move(at);
    show();
}
