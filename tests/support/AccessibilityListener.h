#pragma once

// Stands in for an assistive technology: makes accessibility active as the platform does when
// a screen reader connects, and records what the widgets announce. A test including this
// header declares the need "gui_private" in tests/CMakeLists.txt.
#ifndef PELMAR_TEST_GUI_PRIVATE
#error                                                                                             \
    "This test uses Qt's private Gui interface: declare its need \"gui_private\" in tests/CMakeLists.txt"
#endif

#include <QAccessible>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

/// One announcement: the kind of event, the character offset and the inserted or removed text.
struct Announcement {
    QAccessible::Event type;
    int offset;
    QString text;
    bool operator==(const Announcement&) const = default;
};

/// Listens for the lifetime of the object; announcements() holds what was announced.
class AccessibilityListener {
public:
    AccessibilityListener() {
        announced().clear();
        QAccessible::installUpdateHandler(record);
        setActive(true);
    }
    ~AccessibilityListener() {
        setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    AccessibilityListener(const AccessibilityListener&) = delete;
    AccessibilityListener& operator=(const AccessibilityListener&) = delete;

    QList<Announcement>& announcements() { return announced(); }

private:
    static void setActive(bool active) {
        if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
            if (QPlatformAccessibility* accessibility = platform->accessibility())
                accessibility->setActive(active);
    }
    static QList<Announcement>& announced() {
        static QList<Announcement> list;
        return list;
    }
    static void record(QAccessibleEvent* event) {
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            announced().append({e->type(), e->changePosition(), e->textInserted()});
            break;
        }
        case QAccessible::TextRemoved: {
            auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            announced().append({e->type(), e->changePosition(), e->textRemoved()});
            break;
        }
        case QAccessible::TextCaretMoved: {
            auto* e = static_cast<QAccessibleTextCursorEvent*>(event);
            announced().append({e->type(), e->cursorPosition(), QString()});
            break;
        }
        default:
            break;
        }
    }
};
