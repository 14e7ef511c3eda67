#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QPainterPath;

/// One balloon hint: a body with curved corners and a tail whose tip points at the spot the
/// hint belongs to, with a shadow, drawn over the other windows without taking the focus.
class BalloonHint : public QWidget {
    Q_OBJECT
public:
    /// Where the balloon stands as seen from its tip.
    enum class Direction { DownLeft, DownRight, UpLeft, UpRight };

    struct Look {
        QColor color = QColor(255, 255, 0);
        QColor shadow = QColor(128, 0, 128);
        QFont font = defaultFont();
        QColor textColor = Qt::black;
        int radius = 36;
        int width = 180;
    };
    static QFont defaultFont();

    static constexpr int kTail = 16;
    static constexpr int kShadow = 4;

    explicit BalloonHint(QWidget* parent = nullptr);

    void setLook(const Look& look);
    /// Lays the balloon out for text and direction; the tip is at tipOffset() inside it.
    void setHint(const QString& text, Direction direction);
    /// Shows it with its tip at global point tip.
    void showAt(const QPoint& tip);

    QString text() const { return m_text; }
    Direction direction() const { return m_direction; }
    QPoint tipOffset() const;
    /// The body's rectangle (without tail and shadow).
    QRect bodyRect() const;
    /// The outline of body and tail.
    QPainterPath outline() const;
    int effectiveRadius() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect textRect() const;

    Look m_look;
    QString m_text;
    Direction m_direction = Direction::UpLeft;
    int m_bodyHeight = 40;
};
