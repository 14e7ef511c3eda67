#pragma once

#include <QMenu>

/// A pop-up menu with a vertical banner along its left edge carrying a word.
class BannerMenu : public QMenu {
    Q_OBJECT
public:
    explicit BannerMenu(const QString& banner, QWidget* parent = nullptr);
    QString banner() const { return m_banner; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_banner;
};
