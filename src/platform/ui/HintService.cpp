/*
 * Decides for the whole application what becomes of a tooltip request: Qt handles it as usual, it
 * is swallowed, or a balloon takes its place. For a balloon, the event filter stores the widget
 * and the point and starts a single-shot timer; pauseEnded() then calls showBalloon(), which reads
 * the text and places the balloon. Leaving, hiding, clicking, typing and scrolling end in
 * hideBalloon(), which clears the waiting hint and the shown one together.
 */
#include "platform/ui/HintService.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>

HintService::HintService(QObject* parent) : QObject(parent) {
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &HintService::pauseEnded);
    qApp->installEventFilter(this);
}

HintService::~HintService() {
    // The balloon is created without a parent, so it has to be deleted here; if it was never made,
    // the pointer is null and the delete does nothing.
    delete m_balloon;
}

void HintService::setHintsShown(bool on) {
    m_hintsShown = on;
    if (!on) {
        QToolTip::hideText();
        hideBalloon();
    }
}

void HintService::setBalloonActive(bool on) {
    m_balloonActive = on;
    if (on)
        QToolTip::hideText();
    else
        hideBalloon();
}

void HintService::setBalloonColor(const QColor& color) {
    m_look.color = color;
    if (m_balloon)
        m_balloon->setLook(m_look);
}

void HintService::setBalloonFont(const QFont& font) {
    m_look.font = font;
    if (m_balloon)
        m_balloon->setLook(m_look);
}

BalloonHint* HintService::balloon() {
    if (!m_balloon) {
        m_balloon = new BalloonHint;
        m_balloon->setLook(m_look);
    }
    return m_balloon;
}

// A tab's own tooltip wins; beside the tabs, or on a tab without one, the bar's tooltip is used.
QString HintService::hintAt(QWidget* widget, const QPoint& pos) {
    if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        const int tab = bar->tabAt(pos);
        if (tab >= 0 && !bar->tabToolTip(tab).isEmpty())
            return bar->tabToolTip(tab);
    }
    return widget->toolTip();
}

bool HintService::showBalloon(QWidget* widget, const QPoint& globalPos) {
    const QString text = hintAt(widget, widget->mapFromGlobal(globalPos));
    if (text.isEmpty())
        return false;
    const BalloonHint::Direction direction =
        m_direction ? m_direction() : BalloonHint::Direction::UpLeft;
    BalloonHint* b = balloon();
    b->setHint(text, direction);
    b->showAt(globalPos);
    m_shownFor = widget;
    return true;
}

void HintService::hideBalloon() {
    // A hint still waiting out its pause must be cancelled too, or it would appear after the click
    // or key that ended it.
    m_pause.stop();
    m_pending = nullptr;
    m_shownFor = nullptr;
    if (m_balloon)
        m_balloon->hide();
}

void HintService::pauseEnded() {
    QWidget* w = m_pending;
    m_pending = nullptr;
    // The widget may have been destroyed during the pause, which makes the QPointer null, or it
    // may have been hidden.
    if (w && w->isVisible() && m_hintsShown && m_balloonActive)
        showBalloon(w, m_pendingPos);
}

bool HintService::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            break;
        // Returning true eats the request so that no tooltip appears, while the breaks below pass
        // it on to Qt.
        if (!m_hintsShown)
            return true;
        if (!m_balloonActive)
            break;
        auto* help = static_cast<QHelpEvent*>(event);
        if (hintAt(w, help->pos()).isEmpty())
            break;
        // The tooltip request comes once the mouse has rested for the style's wake-up delay;
        // the balloon waits out the rest of its own pause.
        const int waited = w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w);
        m_pending = w;
        m_pendingPos = help->globalPos();
        // With a wake-up delay of 700 ms, 1100 - 700 leaves 400 ms to wait; a delay of 1100 or
        // more gives 0, never a negative interval.
        m_pause.start(std::max(0, kPause - waited));
        return true;
    }
    case QEvent::Leave:
    case QEvent::Enter:
    case QEvent::Hide:
        // The mouse leaving the widget, or the widget going, ends its hint. A balloon that
        // appears under the mouse makes the windowing system report a leave while the mouse
        // has not moved: that one does not count.
        if (m_pending || m_shownFor) {
            QWidget* owner = m_shownFor ? m_shownFor.data() : m_pending.data();
            const bool inside =
                owner->isVisible() && owner->rect().contains(owner->mapFromGlobal(QCursor::pos()));
            // The filter sees the events of other widgets too, so a Hide counts only for the owner
            // itself, while Enter and Leave are judged by where the cursor is.
            if (event->type() == QEvent::Hide ? watched == owner : !inside)
                hideBalloon();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (m_pending || m_shownFor)
            hideBalloon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
