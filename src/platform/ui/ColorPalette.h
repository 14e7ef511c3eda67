#pragma once

#include <QFrame>
#include <QList>

class QPushButton;
class QToolButton;

/// The drop-down of a colour button: a grid of colour cells and "&Other".
class ColorPalette : public QFrame {
    Q_OBJECT
public:
    explicit ColorPalette(QWidget* parent = nullptr);

    /// The colours offered, in the colour form, in cell order.
    static const QList<qint32>& colors();
    QToolButton* cell(int index) const { return m_cells.at(index); }
    QPushButton* otherButton() const { return m_other; }

    /// Drops down with its top left at pos (global), kept on the screen.
    void popUp(const QPoint& pos);

Q_SIGNALS:
    void colorPicked(qint32 color);
    void otherClicked();

private:
    QList<QToolButton*> m_cells;
    QPushButton* m_other;
};
