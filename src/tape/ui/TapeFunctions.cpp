/*
 * Applies the tape functions to an editor's text. Most public functions hand run() a function that
 * turns the bytes, the selected lines and the machine's dialect into edits, which the editor then
 * applies. Renumbering and removing numbers go through renumberWith() instead, since they need
 * stored options and can report errors or warnings. Both paths first ask editable(), and both read
 * the dialect afresh, so a change of machine counts from the next call.
 */
#include "tape/ui/TapeFunctions.h"

#include "documents/ByteEdits.h"
#include "documents/ui/ScintillaEditor.h"
#include "platform/Prompts.h"
#include "tape/TapeBlockDelete.h"
#include "tape/TapeComments.h"
#include "tape/TapeMachineStore.h"
#include "tape/TapeNcSettings.h"
#include "tape/TapeRenumber.h"
#include "tape/TapeSpacing.h"
#include "tape/TapeTidy.h"

TapeFunctions::TapeFunctions(Prompts& prompts, SettingsStore& settings, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_settings(settings) {}

TapeDialect TapeFunctions::machineDialect(const SettingsStore& settings) {
    const auto machine = TapeMachineStore::read(settings, TapeMachineStore::current(settings));
    // With no stored machine to read, the dialect of a default TapeMachine is used.
    return machine ? machine->dialect() : TapeMachine().dialect();
}

TapeLines::Range TapeFunctions::selectedLines(const ScintillaEditor* e) {
    const long from = e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long to = e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    // A bare caret gives the default Range, which stands for the whole document, not for the
    // caret's line.
    if (from == to)
        return {};
    const int first = int(e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, from));
    int last = int(e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, to));
    if (last > first && e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, last) == to)
        --last;
    return {first, last};
}

bool TapeFunctions::editable(ScintillaEditor* editor) {
    // No editor is passed over in silence, while a read-only one beeps to tell the user why
    // nothing happens.
    if (!editor)
        return false;
    if (editor->isReadOnly()) {
        m_prompts.beep();
        return false;
    }
    return true;
}

void TapeFunctions::run(ScintillaEditor* editor, const Function& function) {
    if (!editable(editor))
        return;
    editor->applyEdits(
        function(editor->bytes(), selectedLines(editor), machineDialect(m_settings)));
}

// Removing skips the prompt and leaves the stored choice alone. Cancelling the prompt ends the
// call before the settings or the text are touched.
void TapeFunctions::renumberWith(ScintillaEditor* editor, bool remove) {
    if (!editable(editor))
        return;
    TapeNcSettings stored = TapeNcSettings::read(m_settings);
    TapeRenumber::Options o;
    if (!remove) {
        const auto choice = m_prompts.renumber(stored.renumber);
        if (!choice)
            return;
        stored.renumber = *choice;
        // Written before the run, so the choice is remembered even if the renumbering then ends in
        // an error.
        stored.write(m_settings);
        o = stored.renumberOptions();
    }
    // Set after renumberOptions(), which replaces the whole of o. When removing, o holds defaults
    // apart from the four values set from here on.
    o.remove = remove;
    o.wrap = stored.wrapNumbers;
    const TapeLines::Range range = selectedLines(editor);
    o.firstLine = range.first;
    o.lastLine = range.last;
    const TapeRenumber::Result r =
        TapeRenumber::run(editor->bytes(), o, machineDialect(m_settings));
    // An error returns before applyEdits(), so the text stays as it was; warnings are told only
    // after the edits are in.
    if (!r.error.isEmpty()) {
        m_prompts.error(QStringLiteral("The blocks were not renumbered: %1.").arg(r.error));
        return;
    }
    editor->applyEdits(r.edits);
    if (!r.warnings.isEmpty())
        m_prompts.notice(
            QStringLiteral("Renumbered, but %1.").arg(r.warnings.join(QStringLiteral("; "))));
}

void TapeFunctions::renumber(ScintillaEditor* editor) {
    renumberWith(editor, false);
}

void TapeFunctions::removeNumbers(ScintillaEditor* editor) {
    renumberWith(editor, true);
}

void TapeFunctions::insertBlanks(ScintillaEditor* editor) {
    run(editor, &TapeSpacing::insertBlanks);
}

void TapeFunctions::removeBlanks(ScintillaEditor* editor) {
    run(editor, &TapeSpacing::removeBlanks);
}

void TapeFunctions::addBlockDelete(ScintillaEditor* editor) {
    // The lambda fixes the kind of change, because run() passes just the bytes, range and dialect.
    run(editor, [](QByteArrayView b, TapeLines::Range r, TapeDialect d) {
        return TapeBlockDelete::apply(b, TapeBlockDelete::Change::Add, r, d);
    });
}

void TapeFunctions::removeBlockDelete(ScintillaEditor* editor) {
    run(editor, [](QByteArrayView b, TapeLines::Range r, TapeDialect d) {
        return TapeBlockDelete::apply(b, TapeBlockDelete::Change::Remove, r, d);
    });
}

void TapeFunctions::toggleBlockDelete(ScintillaEditor* editor) {
    run(editor, [](QByteArrayView b, TapeLines::Range r, TapeDialect d) {
        return TapeBlockDelete::apply(b, TapeBlockDelete::Change::Toggle, r, d);
    });
}

void TapeFunctions::commentOut(ScintillaEditor* editor) {
    run(editor, &TapeComments::commentOut);
}

void TapeFunctions::commentIn(ScintillaEditor* editor) {
    run(editor, &TapeComments::commentIn);
}

void TapeFunctions::removeEmptyLines(ScintillaEditor* editor) {
    run(editor, &TapeTidy::removeEmptyLines);
}

void TapeFunctions::upperCase(ScintillaEditor* editor) {
    run(editor, &TapeTidy::upperCase);
}
