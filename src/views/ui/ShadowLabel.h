#pragma once

#include <QLabel>

/// A label that draws its text with a shadow towards the lower right, and tells when the mouse
/// enters, leaves or clicks it.
class ShadowLabel : public QLabel {
    Q_OBJECT
public:
    explicit ShadowLabel(const QString& text, QWidget* parent = nullptr);

    int shadowSize() const { return m_shadow; }
    void setShadowSize(int pixels);

Q_SIGNALS:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int m_shadow = 4;
};
