/*
 * Lists what a document can be compared with and fetches the text of the choice made. choicesFor()
 * builds the list, defaultChoice() picks an index into it, and load() turns the chosen entry into
 * a CompareSide. Sides read from an open document carry its tab and can take copied lines; sides
 * read from disk, a snapshot or a chosen file have none. Open documents can close between listing
 * and loading, so load() looks again at what it was given.
 */
#include "compare/ui/CompareSources.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "files/DocumentFile.h"
#include "platform/NativeFile.h"
#include "platform/PathRules.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"
#include "recovery/RecoverySnapshot.h"
#include "recovery/ui/RecoveryWatch.h"

#include <QDir>
#include <QFileInfo>

CompareSources::CompareSources(DocumentCommands& documents, RecoveryWatch* recovery,
                               Prompts& prompts)
    : m_documents(documents), m_recovery(recovery), m_prompts(prompts) {}

// Empty when there is no recovery, no document, no snapshot name or no such file any more.
// choicesFor() uses that to leave the entry out.
QString CompareSources::snapshotPath(DocumentTab* document) const {
    if (!m_recovery || !document)
        return {};
    const QString name = m_recovery->snapshotName(document);
    if (name.isEmpty())
        return {};
    const QString path = QDir(m_recovery->store().folder()).filePath(name);
    return NativeFile::exists(path) ? path : QString();
}

QList<CompareSources::Choice> CompareSources::choicesFor(DocumentTab* document) const {
    using Kind = Choice::Kind;
    QList<Choice> out;
    // An untitled document has no file on disk to offer.
    if (document && !PathRules::isUntitled(document->path(), Qt::CaseInsensitive))
        out << Choice{Kind::Disk, QStringLiteral("The file on disk"), {}};
    if (!snapshotPath(document).isEmpty())
        out << Choice{Kind::Snapshot, QStringLiteral("The recovery snapshot"), {}};
    for (int i = 0; i < m_documents.count(); ++i) {
        DocumentTab* t = m_documents.tab(i);
        if (t != document)
            out << Choice{Kind::Document, t->path(), t};
    }
    // Added without a condition, so the list is never empty and defaultChoice() has something to
    // fall back on.
    out << Choice{Kind::File, QStringLiteral("A file..."), {}};
    return out;
}

int CompareSources::defaultChoice(const QList<Choice>& choices, DocumentTab* document) const {
    using Kind = Choice::Kind;
    // Gives the index of the first choice of a kind, or -1.
    auto find = [&choices](Kind kind) {
        for (qsizetype i = 0; i < choices.size(); ++i)
            if (choices[i].kind == kind)
                return int(i);
        return -1;
    };
    if (document && document->editor()->isModified() && find(Kind::Disk) >= 0)
        return find(Kind::Disk);
    // The document after this one in the tab order.
    int at = 0;
    for (int i = 0; i < m_documents.count(); ++i)
        if (m_documents.tab(i) == document)
            at = i;
    // Starts one past the document and wraps round. With three tabs and the document at 2 it tries
    // 0, then 1; with a single tab it does not run and the file choice is taken.
    for (int k = 1; k < m_documents.count(); ++k) {
        DocumentTab* next = m_documents.tab((at + k) % m_documents.count());
        for (qsizetype i = 0; i < choices.size(); ++i)
            if (choices[i].kind == Kind::Document && choices[i].tab == next)
                return int(i);
    }
    return find(Kind::File);
}

// Takes the text as it is at this moment; later edits reach the side only when the caller reads
// the buffer again.
CompareSide CompareSources::sideOf(DocumentTab* tab) {
    CompareSide side;
    side.caption = tab->path();
    side.text = tab->editor()->bufferBytes();
    side.language = tab->editor()->colourLanguage();
    side.tab = tab;
    return side;
}

std::optional<CompareSide> CompareSources::fileSide(const QString& path, const QString& caption,
                                                    QString* error) {
    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    if (!loaded.ok()) {
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, loaded.error);
        return std::nullopt;
    }
    CompareSide side;
    side.caption = caption;
    // A rich text file is compared by its text, not by its RTF source.
    side.text = (loaded.format.rtf ? loaded.richText() : loaded.buffer()).toByteArray();
    side.language = colourLanguageFor(path, false);
    return side;
}

std::optional<CompareSide> CompareSources::load(const Choice& choice, DocumentTab* document,
                                                QString* error) const {
    using Kind = Choice::Kind;
    // Cleared first, because an empty error beside a nullopt is how the caller tells a cancelled
    // dialog from a failure.
    error->clear();
    switch (choice.kind) {
    case Kind::Document:
        // The QPointer turns null when the tab is destroyed after the list was made.
        if (!choice.tab) {
            *error = QStringLiteral("The document is no longer open.");
            return std::nullopt;
        }
        return sideOf(choice.tab);
    case Kind::Disk: {
        std::optional<CompareSide> side =
            fileSide(document->path(), document->path() + QStringLiteral(" (on disk)"), error);
        // The open document's language replaces the one found from the path, so both sides are
        // coloured alike.
        if (side)
            side->language = document->editor()->colourLanguage();
        return side;
    }
    case Kind::Snapshot: {
        const QString path = snapshotPath(document);
        RegularFile file(path);
        QByteArray bytes;
        qsizetype headerSize = 0;
        std::optional<RecoverySnapshot> kept;
        if (file.isOpen() && file.readAll(bytes))
            kept = RecoverySnapshot::parseHeader(bytes, &headerSize);
        // An unopened or unreadable file leaves kept empty. The size test keeps sliced() below
        // within the bytes: of 100 bytes with a header of 40, a body of 60 fits and one of 61 is
        // refused as cut short.
        if (!kept || kept->bodyFormat.rtf || bytes.size() - headerSize < kept->bodySize) {
            *error = QStringLiteral("The recovery snapshot of \"%1\" cannot be read.")
                         .arg(document->path());
            return std::nullopt;
        }
        CompareSide side;
        side.caption = document->path() + QStringLiteral(" (recovery snapshot)");
        side.text = kept->editorText(QByteArrayView(bytes).sliced(headerSize, kept->bodySize));
        side.language = document->editor()->colourLanguage();
        return side;
    }
    case Kind::File: {
        Prompts::FileDialogRequest request;
        request.title = QStringLiteral("Compare with");
        request.filters = DocumentCommands::fileFilters();
        if (document && !PathRules::isUntitled(document->path(), Qt::CaseInsensitive))
            request.initialDir = QFileInfo(document->path()).absolutePath();
        const auto chosen = m_prompts.openFiles(request);
        if (!chosen || chosen->files.isEmpty())
            return std::nullopt;
        // When several files come back, the first is used.
        return fileSide(chosen->files.first(), chosen->files.first(), error);
    }
    }
    return std::nullopt;
}
