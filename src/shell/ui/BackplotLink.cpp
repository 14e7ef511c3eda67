/*
 * Keeps the backplot page in step with the document in front and takes the page's line requests
 * back to the editor. caretMoved() notices another document and calls follow(), which chooses the
 * tape; rebuild() then gives the builder a path to read, or starts the timer that drives
 * copyStep() through the editor's text. The finished plot arrives in plotReady(). New work first
 * stops the timer and cancels the builder.
 */
#include "shell/ui/BackplotLink.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "searchlist/ResultNavigation.h"
#include "tape/TapeSource.h"
#include "tape/ui/BackplotPage.h"

namespace {

/// How long the typing pauses before the backplot is built again (milliseconds).
constexpr int kPauseMs = 300;
/// How much of the text one turn of the event loop copies.
constexpr qint64 kCopyPiece = 1 << 20;

qint64 byteLength(const ScintillaEditor* e) {
    return qint64(e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

} // namespace

BackplotLink::BackplotLink(DocumentCommands& documents, BackplotPage* page,
                           PlotBuilder::Runner runner, std::function<TapeMachine()> machine,
                           QObject* parent)
    : QObject(parent), m_documents(documents), m_page(page), m_builder(std::move(runner)),
      m_machine(std::move(machine)) {
    m_copyTimer.setSingleShot(true);
    connect(&m_copyTimer, &QTimer::timeout, this, &BackplotLink::copyStep);
    connect(&m_builder, &PlotBuilder::ready, this, &BackplotLink::plotReady);
    connect(m_page, &BackplotPage::lineRequested, this,
            [this](int line, const QString& tapePath, bool wholeLine) {
                goToLine(line, tapePath, wholeLine);
            });
}

void BackplotLink::setShown(bool shown) {
    m_shown = shown;
    if (!shown) {
        m_copyTimer.stop();
        m_builder.cancel();
        return;
    }
    // Edits made while hidden were not followed, so forgetting the document makes caretMoved()
    // choose the tape and build again.
    m_followed = nullptr;
    caretMoved();
}

void BackplotLink::machineChanged() {
    // m_machine() is asked only when a build is handed over, so a new build is forced to bring in
    // the new machine.
    m_followed = nullptr;
    caretMoved();
}

void BackplotLink::caretMoved() {
    if (!m_shown)
        return;
    DocumentTab* tab = m_documents.active();
    // The path is compared too, since the same tab under a new name may call for another tape.
    if (tab != m_followed || (tab && tab->path() != m_followedPath))
        follow(tab);
    if (tab) {
        int line = 0, index = 0;
        tab->editor()->getCursorPosition(&line, &index);
        m_page->setCaretLine(line);
    }
}

void BackplotLink::textChanged() {
    // An empty m_tapePath means that the document itself is the tape; edits to a document with a
    // separate tape change no plot.
    if (m_shown && m_followed && m_followed == m_documents.active() && m_tapePath.isEmpty())
        rebuild(false);
}

void BackplotLink::documentClosing(DocumentTab* tab) {
    if (tab != m_followed)
        return;
    m_followed = nullptr;
    m_copyTimer.stop();
    m_builder.cancel();
    m_page->clear(QStringLiteral("No tape"));
    m_shownKey.clear();
}

void BackplotLink::follow(DocumentTab* tab) {
    m_followed = tab;
    m_followedPath = tab ? tab->path() : QString();
    m_copyTimer.stop();
    m_builder.cancel();
    if (!tab) {
        m_page->clear(QStringLiteral("No tape"));
        m_shownKey.clear();
        return;
    }
    // Copies only the beginning, at most HeadBytes, for the choice of tape.
    QByteArray head(std::min<qint64>(byteLength(tab->editor()), TapeSource::HeadBytes), '\0');
    tab->editor()->copyBytes(0, head.size(), head.data());
    const TapeSource::Choice choice = TapeSource::forDocument(tab->path(), head);
    if (choice.kind == TapeSource::Kind::None) {
        m_page->clear(QStringLiteral("No tape: the document in front holds no G-code"));
        m_shownKey.clear();
        return;
    }
    m_tapePath = choice.tapePath;
    rebuild(true);
}

DocumentTab* BackplotLink::tabOfPath(const QString& path) const {
    for (int i = 0; i < m_documents.count(); ++i)
        if (m_documents.tab(i)->path() == path)
            return m_documents.tab(i);
    return nullptr;
}

void BackplotLink::rebuild(bool now) {
    m_page->setBuilding(true);
    m_copyTimer.stop();
    m_builder.cancel();
    // A tape open in a tab is copied from its editor, so the plot includes unsaved edits.
    m_copyTab = m_tapePath.isEmpty() ? m_followed.data() : tabOfPath(m_tapePath);
    if (!m_copyTab) {
        // A tape beside the program that is not open: read on the worker.
        m_builder.buildNow([path = m_tapePath, machine = m_machine()] {
            return PlotBuilder::Source{QByteArray(), path, machine};
        });
        return;
    }
    m_copied = 0;
    // Each further edit restarts the 300 ms wait; a delay of 0 begins at the next turn of the
    // event loop.
    m_copyTimer.start(now ? 0 : kPauseMs);
}

void BackplotLink::copyStep() {
    if (!m_copyTab)
        return;
    const ScintillaEditor* e = m_copyTab->editor();
    const qint64 length = byteLength(e);
    // A length that changed between two pieces means the text was edited, so the copy starts over.
    if (m_copied == 0 || m_copy.size() != length) {
        m_copied = 0;
        // The copy a finished build gave back is used again: memory already in use takes a
        // copy several times faster than fresh memory.
        if (!m_copy.isDetached() || m_copy.capacity() < length) {
            m_copy = QByteArray();
            // An eighth plus 4096 bytes are spare, so that a growing text fits next time: 800000
            // bytes reserve 904096.
            m_copy.reserve(length + length / 8 + 4096);
        }
        m_copy.resize(length);
    }
    // A text of 2.5 MiB takes three turns: 1, 1 and 0.5 MiB.
    const qint64 piece = std::min(kCopyPiece, length - m_copied);
    e->copyBytes(m_copied, piece, m_copy.data() + m_copied);
    m_copied += piece;
    if (m_copied < length) {
        m_copyTimer.start(0);
        return;
    }
    // The capture shares m_copy's buffer without copying the bytes; isDetached() above notices
    // while it is still shared.
    m_builder.buildNow([text = m_copy, path = m_tapePath, machine = m_machine()] {
        return PlotBuilder::Source{text, path, machine};
    });
}

void BackplotLink::plotReady(std::shared_ptr<const TapePlot> plot) {
    // The key tells the page whether this plot has the same document and tape as the last one.
    const QString key = m_followedPath + QLatin1Char('|') + m_tapePath;
    m_page->setPlot(std::move(plot), key == m_shownKey);
    m_shownKey = key;
    if (DocumentTab* tab = m_documents.active(); tab && tab == m_followed) {
        int line = 0, index = 0;
        tab->editor()->getCursorPosition(&line, &index);
        m_page->setCaretLine(line);
    }
}

void BackplotLink::goToLine(int line, const QString& tapePath, bool wholeLine) {
    DocumentTab* tab = m_documents.active();
    if (!tapePath.isEmpty()) {
        tab = tabOfPath(tapePath);
        if (!tab) {
            m_documents.OpenFile(tapePath);
            // Looked up again because opening may have failed; then nothing happens.
            tab = tabOfPath(tapePath);
        } else {
            for (int i = 0; i < m_documents.count(); ++i)
                if (m_documents.tab(i) == tab)
                    m_documents.bringToFront(i);
        }
    }
    if (!tab)
        return;
    ScintillaEditor* editor = tab->editor();
    // Lines count from 0 here and from 1 in the navigation functions.
    if (wholeLine)
        goToResultLine(*editor, line + 1);
    else
        goToLineNumber(*editor, line + 1);
    editor->giveFocus();
}
