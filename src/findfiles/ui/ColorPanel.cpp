/*
 * Keeps the colour in the palette's Window role, which the automatic background fill paints, so
 * there is no separate field to fall out of step.
 */
#include "findfiles/ui/ColorPanel.h"

#include <QPalette>

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setColor(palette().color(QPalette::Button));
}

QColor ColorPanel::color() const {
    return palette().color(QPalette::Window);
}

void ColorPanel::setColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}
