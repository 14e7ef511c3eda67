#pragma once

#include <QFrame>

class QLabel;
class QTimer;

/// The status bar: seven panels (caret, selection, modified, Insert, Caps Lock, Num Lock,
/// hint), then the document's encoding and line ends, and the clock at its right end.
class StatusPanels : public QFrame {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 8;
    enum class Panel { Caret, Selection, Modified, Insert, CapsLock, NumLock, Hint, Format };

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
    /// Keeps room for the clock at the bar's right end while it is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QLabel* m_panels[kPanelCount];
    QLabel* RxClock1;
    QWidget* m_clockRoom;
    QTimer* m_timer;
};
