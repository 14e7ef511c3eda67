#pragma once

#include <QFrame>

class QLabel;
class QTimer;

/// The status bar: seven panels (caret, selection, modified, Insert, Caps Lock, Num Lock,
/// hint) and the clock at its right end.
class StatusPanels : public QFrame {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 7;
    enum class Panel { Caret, Selection, Modified, Insert, CapsLock, NumLock, Hint };

    explicit StatusPanels(QWidget* parent = nullptr);

    QString text(Panel panel) const;
    void setText(Panel panel, const QString& text);
    int panelWidth(Panel panel) const;

    QLabel* clock() const { return RxClock1; }
    /// Places the clock so that it ends 15 pixels before the bar's right end.
    void placeClock();
    static QString clockText(const QTime& time);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void tick();

    QLabel* m_panels[kPanelCount];
    QLabel* RxClock1;
    QTimer* m_timer;
};
