#pragma once

#include <QObject>

/// The toggle states the status bar shows: Caps Lock and Num Lock as the keyboard's
/// indicators report them (X11; off where the platform cannot tell, as offscreen), and
/// Insert as the program's own toggle, flipped by every press of the Insert key that reaches
/// one of its windows.
class KeyboardState : public QObject {
    Q_OBJECT
public:
    /// Watches the whole application's key presses while it lives.
    explicit KeyboardState(QObject* parent = nullptr);
    ~KeyboardState() override;

    bool capsLock() const;
    bool numLock() const;
    bool insert() const { return m_insert; }
    void setInsert(bool on) { m_insert = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    unsigned indicators() const;

    bool m_insert = false;
    void* m_display = nullptr; ///< the X11 display, when the platform is xcb
    bool m_ownDisplay = false;
};
