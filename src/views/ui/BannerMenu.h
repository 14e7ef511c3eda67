#pragma once

#include <QMenu>

/// A pop-up menu with a vertical banner along its left edge carrying a word.
class BannerMenu : public QMenu {
    Q_OBJECT
public:
    explicit BannerMenu(const QString& banner, QWidget* parent = nullptr);
    QString banner() const { return m_banner; }
    /// At least as tall as the banner's word, so it is never cut.
    QSize sizeHint() const override;
    /// The height the banner's word needs, its margins included.
    int bannerLength() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont bannerFont() const;

    QString m_banner;
};
