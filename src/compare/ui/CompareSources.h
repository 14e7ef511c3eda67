#pragma once

#include "colouring/TextClass.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class DocumentCommands;
class DocumentTab;
class Prompts;
class RecoveryWatch;

/// One side of a compare: its text (UTF-8, as the editor holds it), what it is called, the
/// language it is coloured in, and the open document when it is one (the side copies go into).
struct CompareSide {
    QString caption;
    QByteArray text;
    ColourLanguage language = ColourLanguage::None;
    QPointer<DocumentTab> tab;
};

/// What a document can be compared with: another open document, a file chosen, its file on
/// disk (its unsaved edits against the saved text) and its recovery snapshot when one is kept.
class CompareSources {
public:
    struct Choice {
        enum class Kind { Document, File, Disk, Snapshot };
        Kind kind = Kind::File;
        QString caption;           ///< as the list of choices shows it
        QPointer<DocumentTab> tab; ///< the other document, for Document
    };

    CompareSources(DocumentCommands& documents, RecoveryWatch* recovery, Prompts& prompts);

    /// The choices for a document, in the order the list shows them.
    QList<Choice> choicesFor(DocumentTab* document) const;
    /// The one a compare starts with: the file on disk for a modified document that has
    /// one, else the next open document, else a file chosen.
    int defaultChoice(const QList<Choice>& choices, DocumentTab* document) const;
    /// The text of a choice; nullopt when a file dialog was cancelled or the text cannot be
    /// read (the reason in error, which stays empty on a cancel).
    std::optional<CompareSide> load(const Choice& choice, DocumentTab* document,
                                    QString* error) const;
    /// The document as a side: its text as it stands now.
    static CompareSide sideOf(DocumentTab* tab);

private:
    QString snapshotPath(DocumentTab* document) const;
    static std::optional<CompareSide> fileSide(const QString& path, const QString& caption,
                                               QString* error);

    DocumentCommands& m_documents;
    RecoveryWatch* m_recovery;
    Prompts& m_prompts;
};
