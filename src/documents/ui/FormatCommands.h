#pragma once

#include "documents/FormatChoice.h"

class DocumentCommands;
class Prompts;

/// The File menu's encodings and line ends, for the document in front: the encoding is what
/// the next save writes (the text stays as it is, and the document counts as modified); the
/// line ends are changed in the text as one step that Undo takes back, and typed from then
/// on. Rich text and a read-only document are left alone.
class FormatCommands {
public:
    FormatCommands(DocumentCommands& documents, Prompts& prompts);

    /// False when nothing changed: no document, already so, or Windows-1252 for a text with
    /// characters it has no byte for (told in a notice).
    bool setEncoding(FormatChoice::Encoding encoding);
    bool setLineEnd(TextFormat::LineEnd lineEnd);

private:
    DocumentCommands& m_documents;
    Prompts& m_prompts;
};
