/*
 * Lists the font families and reports the user's choice through activated, which selectFamily does
 * not trigger.
 */
#include "platform/ui/FontBox.h"

#include <QFontDatabase>

FontBox::FontBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(16);
    addItems(QFontDatabase::families());
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT fontChosen(value()); });
}

QFont FontBox::value() const {
    QFont font(currentText());
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void FontBox::selectFamily(const QString& family) {
    // An unknown family gives index -1, which clears the selection.
    setCurrentIndex(findText(family, Qt::MatchExactly));
}
