#pragma once

#include <QLayout>
#include <QList>

/// Lays the bands of the tool bar area out left to right, starting a new row when the next
/// band would not fit, so every button stays reachable in a narrow window.
class BandLayout : public QLayout {
public:
    explicit BandLayout(QWidget* parent = nullptr);
    ~BandLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> m_items;
};
