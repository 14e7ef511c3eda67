#include "documents/ui/ExternalChangeCheck.h"

#include "documents/ExternalChangeText.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/PageControl.h"
#include "platform/FileIdentity.h"
#include "platform/PathRules.h"
#include "platform/Prompts.h"

#include "files/FileTime.h"
#include "platform/NativeFile.h"

#include <QFileInfo>

ExternalChangeCheck::ExternalChangeCheck(DocumentCommands& documents, PageControl& pages,
                                         Prompts& prompts)
    : m_documents(documents), m_pages(pages), m_prompts(prompts) {}

void ExternalChangeCheck::ActivateHandler() {
    if (m_documents.count() == 0)
        return;
    const int remembered = m_pages.currentIndex();
    for (int i = 0; i < m_documents.count(); ++i) {
        DocumentTab* tab = m_documents.tab(i);
        // A new document, or one whose path has no folder part, names no file.
        if (PathRules::isUntitled(tab->path()) || PathRules::hostFolder(tab->path()).isEmpty())
            continue;
        // A file that cannot be found is passed over; it is compared again once it is back.
        const std::optional<FileTime> now = FileTime::of(tab->path());
        if (!now || now == tab->recordedTime())
            continue;
        m_pages.setCurrentIndex(i);
        m_prompts.beep();
        const QString question = externalChangePrompt(tab->path(), now->toLocalDateTime());
        if (m_prompts.askYesNo(question)) {
            const int firstLine = tab->editor()->firstVisibleLine();
            const int caretLine = tab->editor()->lineFromPosition(-1);
            QString error;
            // The edits it replaces come back with Undo.
            if (DocumentTab* reloaded = m_documents.reloadTab(tab, &error)) {
                tab = reloaded;
                ScintillaEditor* e = tab->editor();
                const int line = qMin(caretLine, e->lineCount() - 1);
                e->setSelection(e->lineStart(line), 0);
                e->scrollLines(qMin(firstLine, e->lineCount() - 1) - e->firstVisibleLine());
                // The reload recorded the time of what it read, which may be later than the
                // one asked about.
                continue;
            }
            m_prompts.error(QStringLiteral("Cannot reload %1: %2").arg(tab->path(), error));
        } else {
            m_prompts.notice(QStringLiteral("Changes from other app lost"));
            // The user knows now that the file changed; a symbolic link that took the place
            // of a plain file is still asked about before a save writes through it.
            const std::optional<FileIdentity> id = FileIdentity::of(tab->path());
            const bool wasLink = tab->identity() && tab->identity()->isLink();
            if (id && (!id->isLink() || wasLink))
                tab->setIdentity(id);
        }
        tab->setRecordedTime(now);
        tab->setRecordedSize(NativeFile::size(tab->path()));
    }
    m_pages.setCurrentIndex(remembered);
}
