/*
 * Changes the encoding or the line ends of the document in front. Both commands get their tab from
 * changeable, build the new format with FormatChoice and store it in the tab for the next save.
 * setEncoding marks the editor modified itself, while setLineEnd does so only when the conversion
 * left the text as it was.
 */
#include "documents/ui/FormatCommands.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "files/DocumentFile.h"
#include "platform/Prompts.h"

namespace {

ScintillaEditor::LineEnd editorLineEnd(TextFormat::LineEnd lineEnd) {
    return lineEnd == TextFormat::LineEnd::Lf   ? ScintillaEditor::LineEnd::Lf
           : lineEnd == TextFormat::LineEnd::Cr ? ScintillaEditor::LineEnd::Cr
                                                : ScintillaEditor::LineEnd::CrLf;
}

/// A document whose format the commands may change.
DocumentTab* changeable(DocumentCommands& documents) {
    DocumentTab* t = documents.active();
    if (!t || t->format().rtf || t->editor()->isReadOnly())
        return nullptr;
    return t;
}

} // namespace

FormatCommands::FormatCommands(DocumentCommands& documents, Prompts& prompts)
    : m_documents(documents), m_prompts(prompts) {}

bool FormatCommands::setEncoding(FormatChoice::Encoding encoding) {
    DocumentTab* t = changeable(m_documents);
    if (!t)
        return false;
    const TextFormat chosen = FormatChoice::withEncoding(t->format(), encoding);
    if (chosen == t->format())
        return false;
    ScintillaEditor* e = t->editor();
    // The check comes before anything is stored, so a refusal leaves the format and the modified
    // mark as they were.
    if (!DocumentFile::canHold(e->bytes(), chosen)) {
        m_prompts.notice(t->caption() +
                         QStringLiteral(" holds characters that Windows-1252 cannot hold: it "
                                        "stays as it is."));
        return false;
    }
    t->setFormat(chosen);
    e->setModified(true);
    return true;
}

bool FormatCommands::setLineEnd(TextFormat::LineEnd lineEnd) {
    DocumentTab* t = changeable(m_documents);
    if (!t)
        return false;
    ScintillaEditor* e = t->editor();
    // The text is converted before the formats are compared, because it may hold mixed line ends:
    // with Lf already recorded, choosing Lf still changes a text that has some CRLF in it.
    const bool textChanges = e->convertLineEnds(editorLineEnd(lineEnd));
    const TextFormat chosen = FormatChoice::withLineEnd(t->format(), lineEnd);
    if (!textChanges && chosen == t->format())
        return false;
    t->setFormat(chosen);
    // Without a line end in the text nothing changed in it, yet the file is to be saved so.
    if (!textChanges)
        e->setModified(true);
    return true;
}
