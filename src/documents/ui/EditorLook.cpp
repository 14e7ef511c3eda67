/*
 * Reads the look of the editor in front, and writes a chosen look to the open editors and to the
 * defaults for later ones. apply leaves the default background as it is; setLaterBackground sets
 * it.
 */
#include "documents/ui/EditorLook.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"

std::optional<EditorLook::Front> EditorLook::front() const {
    const DocumentTab* tab = m_documents.active();
    if (!tab)
        return std::nullopt;
    const ScintillaEditor::Appearance& look = tab->editor()->appearance();
    // A QFont has no colour, so the text colour is passed along in kept.
    StoredFont kept;
    kept.color = ColorForm::fromColor(look.textColor);
    return Front{FontForm::fromQFont(look.font, kept), look.background};
}

void EditorLook::apply(const QFont& font, const QColor& text, const QColor& background) {
    m_documents.editorDefaults.font = font;
    m_documents.editorDefaults.textColor = text;
    for (int i = 0; i < m_documents.count(); ++i) {
        ScintillaEditor* editor = m_documents.tab(i)->editor();
        // Starting from the editor's present look keeps its other settings.
        ScintillaEditor::Appearance look = editor->appearance();
        look.background = background;
        look.font = font;
        look.textColor = text;
        editor->applyAppearance(look);
    }
}

void EditorLook::setLaterBackground(const QColor& background) {
    m_documents.editorDefaults.background = background;
}
