#pragma once

#include "settings/StoredFont.h"

#include <QFont>

class QWidget;

/// A stored font (its seven values) to and from a QFont and a widget's font and text colour.
/// Sizes in points and heights in pixels are related at the platform's 96 pixels per inch.
/// A family the system lacks keeps its name; Qt draws with the nearest font it has.
class FontForm {
public:
    /// Size wins over height, as it is restored after it.
    static QFont toQFont(const StoredFont& font);
    /// Charset, pitch and colour have no place in a QFont: they come from kept.
    static StoredFont fromQFont(const QFont& font, const StoredFont& kept = {});

    static void setStyles(QFont& font, FontStyles styles);
    static FontStyles styles(const QFont& font);

    /// The widget's font and text colour as one stored font.
    static StoredFont of(const QWidget* widget);
    /// Sets the widget's font and its text colour.
    static void apply(QWidget* widget, const StoredFont& font);
};
