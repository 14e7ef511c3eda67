/*
 * Runs calculations on the document in front and puts their results into its editor. The transform
 * and the word calculation read the stored machine afresh on each call, work in byte offsets, and
 * make their changes inside one undo group. The calculators window instead stays open beside the
 * documents and sends its text through a signal. With no document open, nothing is changed.
 */
#include "shell/ui/NcMathLink.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "tape/TapeMachineStore.h"
#include "tape/WordCalculation.h"
#include "tape/ui/CalculatorsDialog.h"
#include "tape/ui/TransformDialog.h"

#include <QInputDialog>

namespace {

// Gives a default-constructed machine when the store returns none for the current one.
TapeMachine currentMachine(const SettingsStore& settings) {
    return TapeMachineStore::read(settings, TapeMachineStore::current(settings))
        .value_or(TapeMachine{});
}

/// The edits (byte offsets of the editor's text) made as one step that Undo takes back,
/// the last first so that the offsets before it stay right.
void applyEdits(ScintillaEditor* editor, const std::vector<TapeTransform::Edit>& edits) {
    editor->beginUndoGroup();
    // Relies on edits sorted by ascending start: of edits at 10 and 50, the one at 50 is made
    // first, so a longer text there cannot shift 10.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        editor->replaceByteRange(it->start, it->end, it->text);
    editor->endUndoGroup();
}

} // namespace

NcMathLink::NcMathLink(DocumentCommands& documents, SettingsStore& settings, QWidget* window)
    : QObject(window), m_documents(documents), m_settings(settings), m_window(window) {}

void NcMathLink::transform() {
    DocumentTab* tab = m_documents.active();
    if (!tab)
        return;
    ScintillaEditor* editor = tab->editor();
    int first = -1, last = -1;
    if (editor->selectionLength() > 0) {
        first = editor->lineFromPosition(editor->selectionStart());
        last = editor->lineFromPosition(editor->selectionStart() + editor->selectionLength());
        // A selection that ends at a line's start does not take that line.
        if (last > first &&
            editor->lineStart(last) == editor->selectionStart() + editor->selectionLength())
            --last;
    }
    TransformDialog dialog(editor->bytes().toByteArray(), currentMachine(m_settings), first, last,
                           m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TapeTransform::Result result = dialog.result();
    if (result.ok() && !result.edits.empty())
        applyEdits(editor, result.edits);
}

void NcMathLink::calculators() {
    // The connection is made only along with the window, so reopening it does not insert a result
    // twice.
    if (!m_calculators) {
        m_calculators = new CalculatorsDialog(m_window);
        connect(m_calculators, &CalculatorsDialog::insertRequested, this,
                [this](const QString& text) {
                    // Looked up when the result arrives, as another tab may be in front by then.
                    if (DocumentTab* tab = m_documents.active())
                        tab->editor()->replaceSelection(text);
                });
    }
    m_calculators->show();
    m_calculators->raise();
}

void NcMathLink::calculateOnWord(const QString& given) {
    DocumentTab* tab = m_documents.active();
    if (!tab)
        return;
    ScintillaEditor* editor = tab->editor();
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    const QByteArray text = editor->lineText(line).toUtf8();
    const qint64 lineStart = editor->toBytePos(editor->lineStart(line));
    const qint64 caret = editor->toBytePos(editor->selectionStart());
    const auto word =
        WordCalculation::wordAt(text, int(caret - lineStart), currentMachine(m_settings).dialect());
    if (!word)
        return;
    QString expression = given;
    if (expression.isEmpty()) {
        bool ok = false;
        expression = QInputDialog::getText(
            m_window, QStringLiteral("Calculate on Word"),
            QStringLiteral("%1%2: an operation on its value (*2, +1.5) or a new value:")
                .arg(QLatin1Char(word->letter))
                .arg(word->value),
            QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
    }
    const auto value = WordCalculation::compute(text, *word, expression, nullptr);
    if (!value)
        return;
    editor->beginUndoGroup();
    // The word's offsets count from the line's start: with the line at byte 120 and the value at 5
    // to 9, bytes 125 to 129 are replaced.
    editor->replaceByteRange(lineStart + word->valueStart, lineStart + word->valueEnd, *value);
    editor->endUndoGroup();
}
