#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

class QWidget;

/// The platform colour form of stored colours: a plain colour is 0x00BBGGRR, a system
/// colour 0x80000000 plus the system colour's index (negative as a signed number). System
/// colours stand for roles of the application palette.
class ColorForm {
public:
    static constexpr quint32 SystemFlag = 0x80000000u;
    static constexpr int ButtonFace = 15;
    static constexpr int WindowColor = 5;
    static constexpr int WindowText = 8;
    static constexpr int Menu = 4;
    static constexpr int Highlight = 13;

    static bool isSystem(qint32 form) { return quint32(form) & SystemFlag; }
    static qint32 system(int index) { return qint32(SystemFlag | quint32(index)); }

    /// The colour a form stands for; system colours come from palette.
    static QColor toColor(qint32 form, const QPalette& palette);
    static QColor toColor(qint32 form);
    /// The plain form of a colour (alpha dropped).
    static qint32 fromColor(const QColor& color);

    /// The palette role behind a system colour index, nullopt for an index without one.
    static std::optional<QPalette::ColorRole> roleOf(int index);
    /// The system colour index that stands for a palette role.
    static std::optional<int> indexOf(QPalette::ColorRole role);

    /// A widget's background ("Color" of a control) in the colour form. A colour set through
    /// setBackground keeps its form; an untouched widget reports the system colour of its
    /// background role.
    static qint32 background(const QWidget* widget);
    static void setBackground(QWidget* widget, qint32 form);
    /// A widget's text colour (the colour of its font) in the colour form.
    static qint32 foreground(const QWidget* widget);
    static void setForeground(QWidget* widget, qint32 form);

    /// The role a control paints its background with: Base for lists, trees and edits,
    /// Button for combo boxes and buttons, else the widget's background role.
    static QPalette::ColorRole backgroundRoleOf(const QWidget* widget);
    static QPalette::ColorRole foregroundRoleOf(const QWidget* widget);
};
