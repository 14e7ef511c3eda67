/*
 * Stores the open documents' paths, caret lines and scroll positions, and restores them from the
 * same settings. Both directions do nothing while reopening is switched off, so an earlier stored
 * list then stays as it was.
 */
#include "shell/ui/SessionKeeper.h"

#include "documents/LastSession.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "platform/PathRules.h"

#include <QFileInfo>

SessionKeeper::SessionKeeper(DocumentCommands& documents, SettingsStore& settings)
    : m_documents(documents), m_settings(settings) {}

void SessionKeeper::keep() {
    if (!LastSession::reopenAtStart(m_settings))
        return;
    LastSession session;
    const DocumentTab* front = m_documents.active();
    for (int i = 0; i < m_documents.count(); ++i) {
        DocumentTab* t = m_documents.tab(i);
        if (PathRules::isUntitled(t->path(), Qt::CaseInsensitive))
            continue;
        // Taken before the append, as an index into the stored list rather than the tabs: with an
        // untitled tab, A and B open and B in front, it is 1.
        if (t == front)
            session.front = int(session.documents.size());
        ScintillaEditor* e = t->editor();
        session.documents.append({t->path(), e->lineFromPosition(-1), e->firstVisibleLine()});
    }
    session.write(m_settings);
}

bool SessionKeeper::reopen() {
    if (!LastSession::reopenAtStart(m_settings))
        return false;
    const LastSession session = LastSession::read(m_settings);
    int front = -1;
    for (int i = 0; i < session.documents.size(); ++i) {
        const LastSession::Document& d = session.documents.at(i);
        // A file gone since is passed over without a word, as a missing recent file is.
        if (!QFileInfo(d.path).isFile())
            continue;
        const int before = m_documents.count();
        m_documents.OpenFile(d.path);
        // No tab was added, so the active editor is not this file's and its caret must stay put.
        if (m_documents.count() == before)
            continue;
        ScintillaEditor* e = m_documents.active()->editor();
        const int last = e->lineCount() - 1;
        e->setSelection(e->lineStart(qBound(0, d.caretLine, last)), 0);
        e->setFirstVisibleLine(qBound(0, d.firstLine, last));
        // Ends as the last opened document at or before the stored front: if A, B and C were
        // stored with B in front and B is gone, A is chosen.
        if (i <= session.front)
            front = m_documents.activeIndex();
    }
    if (front < 0)
        return m_documents.count() > 0;
    m_documents.bringToFront(front);
    return true;
}
