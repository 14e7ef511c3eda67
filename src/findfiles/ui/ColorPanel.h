#pragma once

#include <QColor>
#include <QFrame>

/// A panel whose background colour is a stored property ("Color").
class ColorPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
public:
    explicit ColorPanel(QWidget* parent = nullptr);

    QColor color() const;
    void setColor(const QColor& color);
};
