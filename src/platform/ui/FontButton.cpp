/*
 * Keeps the stored font and the button's look in step by passing each change through
 * setStoredFont; choose reports a change only by its result.
 */
#include "platform/ui/FontButton.h"

#include "platform/Prompts.h"
#include "platform/ui/FontForm.h"

FontButton::FontButton(const QString& caption, Prompts& prompts, QWidget* parent)
    : QPushButton(caption, parent), m_prompts(prompts) {
    setStoredFont(StoredFont{});
}

void FontButton::setStoredFont(const StoredFont& font) {
    m_font = font;
    FontForm::apply(this, font);
}

bool FontButton::choose() {
    const std::optional<StoredFont> chosen = m_prompts.chooseFont(m_font);
    if (!chosen)
        return false;
    setStoredFont(*chosen);
    return true;
}
