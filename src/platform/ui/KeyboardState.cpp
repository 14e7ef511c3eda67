#include "platform/ui/KeyboardState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#ifdef PELMAR_HAVE_X11
namespace {
void* openDisplay(bool& own);
void closeDisplay(void* display);
unsigned readIndicators(void* display);
} // namespace
#endif

KeyboardState::KeyboardState(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
#ifdef PELMAR_HAVE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_display = openDisplay(m_ownDisplay);
#endif
}

KeyboardState::~KeyboardState() {
#ifdef PELMAR_HAVE_X11
    if (m_ownDisplay)
        closeDisplay(m_display);
#endif
}

unsigned KeyboardState::indicators() const {
#ifdef PELMAR_HAVE_X11
    if (m_display)
        return readIndicators(m_display);
#endif
    return 0;
}

bool KeyboardState::capsLock() const {
    return indicators() & 0x1u;
}

bool KeyboardState::numLock() const {
    return indicators() & 0x2u;
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches its window first and then the widgets it is passed on to; the
    // window alone counts it once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert)
        m_insert = !m_insert;
    return QObject::eventFilter(watched, event);
}

#ifdef PELMAR_HAVE_X11
// The X11 headers define names such as KeyPress and None, so they come last.
#include <X11/XKBlib.h>

namespace {

void* openDisplay(bool& own) {
    own = false;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* d = x11->display())
            return d;
    own = true;
    return XOpenDisplay(nullptr);
}

void closeDisplay(void* display) {
    if (display)
        XCloseDisplay(static_cast<Display*>(display));
}

unsigned readIndicators(void* display) {
    unsigned state = 0;
    if (XkbGetIndicatorState(static_cast<Display*>(display), XkbUseCoreKbd, &state) != Success)
        return 0;
    return state;
}

} // namespace
#endif
