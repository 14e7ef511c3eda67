#include "platform/ui/ColorForm.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <utility>

namespace {

const char* const kBackgroundForm = "pelmarBackgroundForm";
const char* const kForegroundForm = "pelmarForegroundForm";

using Role = QPalette::ColorRole;

// System colour indexes 0..30 and the palette role each stands for.
constexpr std::array<Role, 31> kRoles{
    Role::Button,          // 0 scroll bar
    Role::Window,          // 1 desktop
    Role::Highlight,       // 2 active caption
    Role::Mid,             // 3 inactive caption
    Role::Window,          // 4 menu
    Role::Base,            // 5 window
    Role::Shadow,          // 6 window frame
    Role::WindowText,      // 7 menu text
    Role::Text,            // 8 window text
    Role::HighlightedText, // 9 caption text
    Role::Button,          // 10 active border
    Role::Button,          // 11 inactive border
    Role::Dark,            // 12 application workspace
    Role::Highlight,       // 13 highlight
    Role::HighlightedText, // 14 highlight text
    Role::Button,          // 15 button face
    Role::Dark,            // 16 button shadow
    Role::PlaceholderText, // 17 grey text
    Role::ButtonText,      // 18 button text
    Role::WindowText,      // 19 inactive caption text
    Role::Light,           // 20 button highlight
    Role::Shadow,          // 21 3-D dark shadow
    Role::Midlight,        // 22 3-D light
    Role::ToolTipText,     // 23 info text
    Role::ToolTipBase,     // 24 info background
    Role::Window,          // 25 (unused)
    Role::Link,            // 26 hot light
    Role::Highlight,       // 27 gradient active caption
    Role::Mid,             // 28 gradient inactive caption
    Role::Highlight,       // 29 menu highlight
    Role::Window,          // 30 menu bar
};

// Where several indexes share a role, the one a control of that role reports.
constexpr std::array<std::pair<Role, int>, 15> kIndexes{{
    {Role::Window, 15},
    {Role::Button, 15},
    {Role::Base, 5},
    {Role::AlternateBase, 5},
    {Role::Text, 8},
    {Role::WindowText, 8},
    {Role::ButtonText, 18},
    {Role::Highlight, 13},
    {Role::HighlightedText, 14},
    {Role::Light, 20},
    {Role::Midlight, 22},
    {Role::Dark, 16},
    {Role::Shadow, 21},
    {Role::ToolTipBase, 24},
    {Role::ToolTipText, 23},
}};

qint32 formOfRole(const QWidget* w, Role role, const char* property) {
    // The colour a control was given is its enabled look, whether or not it is enabled now.
    const QColor now = w->palette().color(QPalette::Active, role);
    const QVariant kept = w->property(property);
    if (kept.isValid() && ColorForm::toColor(kept.toInt()) == now)
        return kept.toInt();
    if (const auto index = ColorForm::indexOf(role))
        if (QApplication::palette(w).color(QPalette::Active, role) == now)
            return ColorForm::system(*index);
    return ColorForm::fromColor(now);
}

} // namespace

QColor ColorForm::toColor(qint32 form, const QPalette& palette) {
    const quint32 v = quint32(form);
    if (v & SystemFlag) {
        const int index = int(v & 0xFFu);
        return palette.color(roleOf(index).value_or(Role::Window));
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor ColorForm::toColor(qint32 form) {
    return toColor(form, QApplication::palette());
}

qint32 ColorForm::fromColor(const QColor& color) {
    const QColor c = color.toRgb();
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

std::optional<QPalette::ColorRole> ColorForm::roleOf(int index) {
    if (index < 0 || index >= int(kRoles.size()))
        return std::nullopt;
    return kRoles[index];
}

std::optional<int> ColorForm::indexOf(QPalette::ColorRole role) {
    for (const auto& [r, index] : kIndexes)
        if (r == role)
            return index;
    return std::nullopt;
}

QPalette::ColorRole ColorForm::backgroundRoleOf(const QWidget* w) {
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w))
        return Role::Base;
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w))
        return Role::Button;
    return w->backgroundRole();
}

QPalette::ColorRole ColorForm::foregroundRoleOf(const QWidget* w) {
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w))
        return Role::Text;
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w))
        return Role::ButtonText;
    return w->foregroundRole();
}

qint32 ColorForm::background(const QWidget* w) {
    return formOfRole(w, backgroundRoleOf(w), kBackgroundForm);
}

void ColorForm::setBackground(QWidget* w, qint32 form) {
    const Role role = backgroundRoleOf(w);
    QPalette p = w->palette();
    p.setColor(role, toColor(form));
    if (role == Role::Button && qobject_cast<QComboBox*>(w))
        p.setColor(Role::Base, toColor(form)); // an editable combo paints its field in Base
    w->setPalette(p);
    if (role == w->backgroundRole())
        w->setAutoFillBackground(true);
    w->setProperty(kBackgroundForm, form);
}

qint32 ColorForm::foreground(const QWidget* w) {
    return formOfRole(w, foregroundRoleOf(w), kForegroundForm);
}

void ColorForm::setForeground(QWidget* w, qint32 form) {
    QPalette p = w->palette();
    const QColor c = toColor(form);
    for (Role role : {Role::WindowText, Role::Text, Role::ButtonText})
        p.setColor(role, c);
    w->setPalette(p);
    w->setProperty(kForegroundForm, form);
}
