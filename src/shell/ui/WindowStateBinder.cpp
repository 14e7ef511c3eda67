/*
 * Ties a window and its controls to a WindowStateStore and drives the store from the window's
 * events. Each bind function registers an entry with a getter and a setter that hold the control
 * by QPointer and reach it through alive(). eventFilter() restores on show and saves on close, a
 * dialog saves on finished(), and the destructor leaves the store a last chance to save. For the
 * placement the store calls back into the private Window functions here, and a rectangle it sets
 * goes through fittedOnScreen() first. Controls have to be bound before the show that is to
 * restore them.
 */
#include "shell/ui/WindowStateBinder.h"

#include "platform/ScreenFit.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

namespace {

/// How long after a show, and how often, the window's frame is looked for.
constexpr int kFrameWaitMs = 3000;
constexpr int kFrameCheckMs = 50;

/// The control behind a pointer that may have gone with its window.
template <typename T> T* alive(const QPointer<T>& p) {
    // A QPointer turns null when its object is destroyed, so a control that went early ends in
    // this exception and not in a read of freed memory.
    if (!p)
        throw std::runtime_error("The control of a stored setting no longer exists.");
    return p.data();
}

} // namespace

WindowStateBinder::WindowStateBinder(QWidget* window, SettingsStore& settings,
                                     const QString& section)
    : m_window(window), m_store(settings, section, this) {
    window->installEventFilter(this);
    // Accepting or rejecting a dialog hides it without a close event of its own, while finished()
    // comes either way. eventFilter() therefore leaves dialogs out of its save on close.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        connect(dialog, &QDialog::finished, this, &WindowStateBinder::save);
}

WindowStateBinder::~WindowStateBinder() {
    // As a member of the window's class the binder is destroyed before the QWidget base, so
    // m_window is still set here. If the window went first there is nothing left to read, and the
    // save is skipped.
    if (m_window)
        windowDestroying();
}

void WindowStateBinder::setErrorHandler(WindowStateStore::ErrorHandler handler) {
    m_store.setErrorHandler(std::move(handler));
}

QString WindowStateBinder::entryFor(const QObject* control, const QString& entry,
                                    const char* property) {
    // A given entry name is used as it stands. Otherwise a control named "WrapBox" bound by
    // bindChecked() gets "WrapBox.Checked". A control with neither name fails here, while binding,
    // and not later at a save.
    if (!entry.isEmpty())
        return entry;
    if (control->objectName().isEmpty())
        throw std::invalid_argument("A stored control needs an object name or an entry name.");
    return control->objectName() + QLatin1Char('.') + QLatin1String(property);
}

void WindowStateBinder::bindChecked(QAction* action, const QString& entry) {
    QPointer<QAction> p(action);
    m_store.addBool(
        entryFor(action, entry, "Checked"), [p] { return alive(p)->isChecked(); },
        [p](bool v) { alive(p)->setChecked(v); });
}

void WindowStateBinder::bindChecked(QAbstractButton* button, const QString& entry) {
    QPointer<QAbstractButton> p(button);
    m_store.addBool(
        entryFor(button, entry, "Checked"), [p] { return alive(p)->isChecked(); },
        [p](bool v) { alive(p)->setChecked(v); });
}

void WindowStateBinder::bindVisible(QWidget* widget, const QString& entry) {
    QPointer<QWidget> p(widget);
    // isVisible() would be false for every control of a window that is itself hidden, and a save
    // at that time would store them all as hidden.
    m_store.addBool(
        entryFor(widget, entry, "Visible"), [p] { return !alive(p)->isHidden(); },
        [p](bool v) { alive(p)->setVisible(v); });
}

void WindowStateBinder::bindWidth(QWidget* widget, const QString& entry) {
    QPointer<QWidget> p(widget);
    m_store.addInt(
        entryFor(widget, entry, "Width"), [p] { return alive(p)->width(); },
        [p](int v) {
            QWidget* w = alive(p);
            auto* splitter = qobject_cast<QSplitter*>(w->parentWidget());
            if (!splitter) {
                w->resize(v, w->height());
                return;
            }
            const int index = splitter->indexOf(w);
            QList<int> sizes = splitter->sizes();
            int total = 0;
            for (int s : sizes)
                total += s;
            // The panes' sizes can add up to less than the splitter's width, for instance before
            // it has been laid out, so the larger of the two is shared out.
            total = std::max(total, splitter->width());
            for (int i = 0; i < sizes.size(); ++i)
                sizes[i] = i == index ? v : 0;
            // The neighbour takes what is left: with a total of 800 and a stored width of 200,
            // pane 0 of two gives {200, 600} and pane 1 gives {600, 200}. A width above the total
            // leaves the neighbour 0, never a negative size.
            const int rest = std::max(0, total - v);
            if (sizes.size() > 1)
                sizes[index == 0 ? 1 : index - 1] = rest;
            splitter->setSizes(sizes);
        });
}

void WindowStateBinder::bindColor(QWidget* widget, const QString& entry) {
    QPointer<QWidget> p(widget);
    m_store.addColor(
        entryFor(widget, entry, "Color"), [p] { return ColorForm::background(alive(p)); },
        [p](qint32 v) { ColorForm::setBackground(alive(p), v); });
}

void WindowStateBinder::bindFont(QWidget* widget, const QString& entry) {
    QPointer<QWidget> p(widget);
    m_store.addFont(
        entryFor(widget, entry, "Font"), [p] { return FontForm::of(alive(p)); },
        [p](const StoredFont& f) { FontForm::apply(alive(p), f); });
}

void WindowStateBinder::bindItems(QComboBox* combo, const QString& entry) {
    QPointer<QComboBox> p(combo);
    m_store.addStrings(
        entryFor(combo, entry, "Items"),
        [p] {
            QComboBox* c = alive(p);
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            return items;
        },
        [p](const QStringList& items) {
            QComboBox* c = alive(p);
            // clear() also empties the edit field, so the text typed there is kept aside and put
            // back after the refill.
            const QString text = c->currentText();
            c->clear();
            c->addItems(items);
            if (c->isEditable())
                c->setEditText(text);
        });
}

void WindowStateBinder::bindText(QComboBox* combo, const QString& entry) {
    QPointer<QComboBox> p(combo);
    m_store.addText(
        entryFor(combo, entry, "Text"), [p] { return alive(p)->currentText(); },
        [p](const QString& v) {
            QComboBox* c = alive(p);
            // In a list that is not editable, setCurrentText() selects the matching item and
            // changes nothing when no item matches.
            if (c->isEditable())
                c->setEditText(v);
            else
                c->setCurrentText(v);
        });
}

void WindowStateBinder::bindText(QLineEdit* edit, const QString& entry) {
    QPointer<QLineEdit> p(edit);
    m_store.addText(
        entryFor(edit, entry, "Text"), [p] { return alive(p)->text(); },
        [p](const QString& v) { alive(p)->setText(v); });
}

void WindowStateBinder::bindCurrentPage(QTabWidget* tabs, const QStringList& pageNames,
                                        const QString& entry) {
    QPointer<QTabWidget> p(tabs);
    QStringList names = pageNames;
    // With one name given and three tabs, tabs 1 and 2 go by their pages' object names. The names
    // are fixed at this moment; a page added later has none.
    for (int i = int(names.size()); i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    addPageEntry(
        entryFor(tabs, entry, "ActivePage"), names, [p] { return alive(p)->currentIndex(); },
        [p] { return alive(p)->count(); }, [p](int i) { alive(p)->setCurrentIndex(i); });
}

void WindowStateBinder::bindCurrentPage(QStackedWidget* stack, const QStringList& pageNames,
                                        const QString& entry) {
    QPointer<QStackedWidget> p(stack);
    QStringList names = pageNames;
    for (int i = int(names.size()); i < stack->count(); ++i)
        names << stack->widget(i)->objectName();
    addPageEntry(
        entryFor(stack, entry, "ActivePage"), names, [p] { return alive(p)->currentIndex(); },
        [p] { return alive(p)->count(); }, [p](int i) { alive(p)->setCurrentIndex(i); });
}

void WindowStateBinder::addPageEntry(const QString& entry, const QStringList& names,
                                     std::function<int()> current, std::function<int()> count,
                                     std::function<void(int)> setCurrent) {
    // value() gives an empty name for an index outside the list, such as the -1 of a widget
    // without pages.
    m_store.addReference(
        entry, [names, current] { return names.value(current()); },
        [names, count, setCurrent](const QString& name) {
            // The count is asked anew because pages may have been removed since binding. Case is
            // ignored, and of two equal names the first wins.
            for (int i = 0; i < names.size() && i < count(); ++i) {
                if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
                    setCurrent(i);
                    return;
                }
            }
            // Thrown before anything was changed, so the page in front stays.
            throw std::invalid_argument("No such page.");
        });
}

void WindowStateBinder::restore() {
    m_store.restore();
}

void WindowStateBinder::save() {
    m_store.save();
}

void WindowStateBinder::windowDestroying() {
    m_store.saveDestroying();
}

bool WindowStateBinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        // A spontaneous show comes from the window system, for example when a minimised window
        // returns. Restoring then would undo what the user has moved or switched since the window
        // was opened.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            restore();
            keepOnScreen();
            // 3000 / 50 gives 60 tries after the first check, so the looking ends after about
            // three seconds.
            waitForTheFrame(kFrameWaitMs / kFrameCheckMs);
            Q_EMIT restored();
        } else if (event->type() == QEvent::Close && !qobject_cast<QDialog*>(m_window)) {
            save();
        }
    }
    // The event is passed on, so the window's own show or close handler still runs after the work
    // above.
    return QObject::eventFilter(watched, event);
}

WindowStateStore::Rect WindowStateBinder::normalRect() const {
    QRect r = m_window->geometry();
    // A maximised or full-screen window reports the area it fills now; the placement to store is
    // the one it goes back to.
    if (m_window->isMaximized() || m_window->isFullScreen()) {
        const QRect normal = m_window->normalGeometry();
        if (normal.isValid())
            r = normal;
    }
    // Right and bottom lie one past the last pixel: x 100 and width 800 give 900, where
    // QRect::right() would give 899. setNormalRect() gets the width back as the plain difference.
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

WindowStateStore::ShowState WindowStateBinder::showState() const {
    // A window can be minimised and maximised at once, and it then counts as minimised. Full
    // screen has no state of its own here and counts as normal.
    if (m_window->isMinimized())
        return WindowStateStore::ShowState::Minimised;
    if (m_window->isMaximized())
        return WindowStateStore::ShowState::Maximised;
    return WindowStateStore::ShowState::Normal;
}

bool WindowStateBinder::resizable() const {
    if (m_resizable)
        return *m_resizable;
    return m_window->minimumSize() != m_window->maximumSize();
}

QSize WindowStateBinder::screenSize() const {
    const QScreen* screen = m_window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

void WindowStateBinder::setNormalRect(const WindowStateStore::Rect& r) {
    m_window->setGeometry(fittedOnScreen(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)));
}

QMargins WindowStateBinder::frameMargins() const {
    // There is no native window before the widget is first created as one, and the margins are
    // then all zero.
    const QWindow* handle = m_window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void WindowStateBinder::waitForTheFrame(int triesLeft) {
    // Only a top-level window is given a frame; a widget inside another has nothing to wait for.
    if (!m_window->isWindow())
        return;
    // Until the window system has framed the window its frame takes no room; once it has,
    // the window is brought inside again with the frame it really has.
    QTimer::singleShot(kFrameCheckMs, this, [this, triesLeft] {
        // The timer ends with the binder, its context object, but the window may go sooner, so it
        // is looked up afresh. A window hidden in the meantime ends the wait, and its next show
        // starts a new one.
        const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
        if (!handle || !m_window->isVisible())
            return;
        // A window whose margins stay zero, such as one without a frame, uses up its tries and
        // keeps the first fit.
        if (handle->isExposed() && !handle->frameMargins().isNull())
            keepOnScreen();
        else if (triesLeft > 0)
            waitForTheFrame(triesLeft - 1);
    });
}

QRect WindowStateBinder::fittedOnScreen(const QRect& client) const {
    // The geometry of an embedded widget is relative to its parent and cannot be compared with a
    // screen.
    if (!m_window->isWindow())
        return client;
    // The screen is chosen by the middle of the wanted rectangle, not by where the window is now.
    // A middle on no screen, as after a monitor was unplugged, falls back to the window's own
    // screen and then to the primary one.
    const QScreen* screen = QGuiApplication::screenAt(client.center());
    if (!screen)
        screen = m_window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return client;
    return ScreenFit::fit(client, frameMargins(), screen->availableGeometry(), resizable());
}

void WindowStateBinder::keepOnScreen() {
    // In these states the window system decides the geometry, and setting one here would work
    // against it.
    if (!m_window->isWindow() || m_window->isMaximized() || m_window->isFullScreen() ||
        m_window->isMinimized())
        return;
    const QRect now = m_window->geometry();
    const QRect fitted = fittedOnScreen(now);
    if (fitted != now)
        m_window->setGeometry(fitted);
}

void WindowStateBinder::setShowState(WindowStateStore::ShowState state) {
    // Only the three size states are cleared, so that other flags, such as the active one,
    // survive. Normal adds nothing back, which also takes a window out of full screen.
    Qt::WindowStates s = m_window->windowState() &
                         ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == WindowStateStore::ShowState::Minimised)
        s |= Qt::WindowMinimized;
    else if (state == WindowStateStore::ShowState::Maximised)
        s |= Qt::WindowMaximized;
    m_window->setWindowState(s);
}
