#pragma once

#include "settings/StoredFont.h"

#include <QColor>
#include <QFont>

#include <optional>

class DocumentCommands;

/// What the options dialog sets on the documents: the editors' font, its colour and their
/// background, for the open documents and for those opened later.
class EditorLook {
public:
    struct Front {
        StoredFont font; ///< with the text colour
        QColor background;
    };

    explicit EditorLook(DocumentCommands& documents) : m_documents(documents) {}

    /// The look of the document in front; none when no document is open.
    std::optional<Front> front() const;
    /// Every open editor takes the font, the text colour and the background; documents
    /// opened later take the font and the text colour.
    void apply(const QFont& font, const QColor& text, const QColor& background);
    /// Documents opened later take the background.
    void setLaterBackground(const QColor& background);

private:
    DocumentCommands& m_documents;
};
