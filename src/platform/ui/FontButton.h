#pragma once

#include "settings/StoredFont.h"

#include <QPushButton>

class Prompts;

/// A push button that carries a font and draws its caption in it; the font is its value.
/// choose() opens the system font dialog on it and takes the confirmed font.
class FontButton : public QPushButton {
    Q_OBJECT
public:
    FontButton(const QString& caption, Prompts& prompts, QWidget* parent = nullptr);

    StoredFont storedFont() const { return m_font; }
    void setStoredFont(const StoredFont& font);

    /// The font dialog on the button's font; true when the user confirmed a font.
    bool choose();

private:
    Prompts& m_prompts;
    StoredFont m_font;
};
