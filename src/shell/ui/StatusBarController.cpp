/*
 * Turns the state of the editor, the text format and the keyboard into the texts of the status
 * panels. The document panels change when a caller reports something, and clearDocument() empties
 * them together. The key panels are polled instead: when keysDue() is true the caller runs
 * showKeys() and then keysShown(). That last call is needed because showKeys() touches neither the
 * clock nor the input flag, so without it keysDue() stays true.
 */
#include "shell/ui/StatusBarController.h"

#include "documents/FormatChoice.h"
#include "documents/StatusTexts.h"
#include "documents/ui/ScintillaEditor.h"
#include "documents/ui/StatusPanels.h"
#include "platform/HintText.h"
#include "platform/ui/KeyboardState.h"

namespace {
/// How long the key panels may go without being asked while no input comes.
constexpr qint64 kKeysMaxAgeMs = 250;
} // namespace

using Panel = StatusPanels::Panel;

StatusBarController::StatusBarController(StatusPanels* panels, KeyboardState* keys)
    : m_panels(panels), m_keys(keys) {}

void StatusBarController::showCaret(const ScintillaEditor& e) {
    // A selection is placed by its start: a start at 120 in a line that begins at 100 passes 20 as
    // the column offset.
    const qint64 start = e.selectionStart();
    const int line = e.lineFromPosition(start);
    m_panels->setText(Panel::Caret, StatusTexts::caret(line, start - e.lineStart(line)));
    m_panels->setText(Panel::Selection, StatusTexts::selection(e.selectionLength()));
}

void StatusBarController::showModified() {
    m_panels->setText(Panel::Modified, StatusTexts::modified());
}

void StatusBarController::clearModified() {
    m_panels->setText(Panel::Modified, QString());
}

void StatusBarController::showFormat(const TextFormat& format) {
    m_panels->setText(Panel::Format, FormatChoice::describe(format));
}

void StatusBarController::clearDocument() {
    for (Panel panel : {Panel::Caret, Panel::Selection, Panel::Modified, Panel::Format})
        m_panels->setText(panel, QString());
}

void StatusBarController::showKeys() {
    m_panels->setText(Panel::Insert, StatusTexts::insertKey(m_keys->insert()));
    m_panels->setText(Panel::CapsLock, StatusTexts::capsKey(m_keys->capsLock()));
    m_panels->setText(Panel::NumLock, StatusTexts::numKey(m_keys->numLock()));
}

void StatusBarController::showHint(const QString& hint) {
    m_panels->setText(Panel::Hint, HintText::longPart(hint));
}

// Shares the hint panel with showHint(), so the later of the two stands, and puts the text in
// whole.
void StatusBarController::showMessage(const QString& text) {
    m_panels->setText(Panel::Hint, text);
}

bool StatusBarController::keysDue() const {
    // The timer is invalid until the first keysShown(). Without input, 200 ms after it gives false
    // and 300 ms gives true.
    return m_inputSinceKeys || !m_keysAsked.isValid() || m_keysAsked.hasExpired(kKeysMaxAgeMs);
}

void StatusBarController::keysShown() {
    m_inputSinceKeys = false;
    m_keysAsked.start();
}
