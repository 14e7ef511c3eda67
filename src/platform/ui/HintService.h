#pragma once

#include "platform/ui/BalloonHint.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

/// The program's one hint facility. Watches the hint requests of every widget of the
/// application and shows each hint as a plain tooltip, as a balloon, or not at all:
/// with hints off nothing shows; with balloons on the hint waits for the pause, asks for
/// the direction, and shows as a balloon at the mouse.
class HintService : public QObject {
    Q_OBJECT
public:
    static constexpr int kPause = 1100;

    explicit HintService(QObject* parent = nullptr);
    ~HintService() override;

    /// Whether hints are shown at all.
    void setHintsShown(bool on);
    bool hintsShown() const { return m_hintsShown; }
    /// Whether hints are drawn as balloons instead of plain tooltips.
    void setBalloonActive(bool on);
    bool balloonActive() const { return m_balloonActive; }

    BalloonHint::Look look() const { return m_look; }
    void setBalloonColor(const QColor& color);
    void setBalloonFont(const QFont& font);
    /// Asked before each balloon shows.
    void setDirectionProvider(std::function<BalloonHint::Direction()> provider) {
        m_direction = std::move(provider);
    }

    /// The balloon widget (created on first use).
    BalloonHint* balloon();
    /// Shows the balloon for a widget's hint with its tip at a global point now, as the pause
    /// ending does; false when the widget has no hint.
    bool showBalloon(QWidget* widget, const QPoint& globalPos);
    void hideBalloon();

    /// The hint text a widget shows at a point of its own: its tooltip, or a tab's.
    static QString hintAt(QWidget* widget, const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pauseEnded();

    bool m_hintsShown = true;
    bool m_balloonActive = false;
    BalloonHint::Look m_look;
    std::function<BalloonHint::Direction()> m_direction;
    QPointer<BalloonHint> m_balloon;
    QPointer<QWidget> m_pending;
    /// The widget whose hint the balloon shows.
    QPointer<QWidget> m_shownFor;
    QPoint m_pendingPos;
    QTimer m_pause;
};
