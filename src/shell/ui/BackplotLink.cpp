#include "shell/ui/BackplotLink.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "searchlist/ResultNavigation.h"
#include "tape/TapeSource.h"
#include "tape/ui/BackplotPage.h"

BackplotLink::BackplotLink(DocumentCommands& documents, BackplotPage* page,
                           PlotBuilder::Runner runner, QObject* parent)
    : QObject(parent), m_documents(documents), m_page(page), m_builder(std::move(runner)) {
    connect(&m_builder, &PlotBuilder::ready, this, &BackplotLink::plotReady);
    connect(m_page, &BackplotPage::lineRequested, this,
            [this](int line, const QString& tapePath, bool wholeLine) {
                goToLine(line, tapePath, wholeLine);
            });
}

void BackplotLink::setShown(bool shown) {
    m_shown = shown;
    if (!shown) {
        m_builder.cancel();
        return;
    }
    m_followed = nullptr;
    caretMoved();
}

void BackplotLink::caretMoved() {
    if (!m_shown)
        return;
    DocumentTab* tab = m_documents.active();
    if (tab != m_followed || (tab && tab->path() != m_followedPath))
        follow(tab);
    if (tab) {
        int line = 0, index = 0;
        tab->editor()->getCursorPosition(&line, &index);
        m_page->setCaretLine(line);
    }
}

void BackplotLink::textChanged() {
    if (m_shown && m_followed && m_followed == m_documents.active() && m_tapePath.isEmpty())
        rebuild(false);
}

void BackplotLink::documentClosing(DocumentTab* tab) {
    if (tab != m_followed)
        return;
    m_followed = nullptr;
    m_builder.cancel();
    m_page->clear(QStringLiteral("No tape"));
    m_shownKey.clear();
}

void BackplotLink::follow(DocumentTab* tab) {
    m_followed = tab;
    m_followedPath = tab ? tab->path() : QString();
    m_builder.cancel();
    if (!tab) {
        m_page->clear(QStringLiteral("No tape"));
        m_shownKey.clear();
        return;
    }
    const QByteArrayView text = tab->editor()->bytes();
    const TapeSource::Choice choice = TapeSource::forDocument(
        tab->path(), text.first(std::min<qsizetype>(text.size(), TapeSource::HeadBytes)));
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
    QPointer<DocumentTab> tab = m_followed;
    const QString tapePath = m_tapePath;
    PlotBuilder::SourceFunction source = [this, tab, tapePath]() -> PlotBuilder::Source {
        if (!tapePath.isEmpty()) {
            if (DocumentTab* open = tabOfPath(tapePath))
                return {open->editor()->copyOfBytes(), tapePath};
            return {QByteArray(), tapePath};
        }
        return {tab ? tab->editor()->copyOfBytes() : QByteArray(""), QString()};
    };
    m_page->setBuilding(true);
    if (now)
        m_builder.buildNow(std::move(source));
    else
        m_builder.schedule(std::move(source));
}

void BackplotLink::plotReady(std::shared_ptr<const TapePlot> plot) {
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
    if (wholeLine)
        GoToResultLine(*editor, line + 1);
    else
        GoToLine(*editor, line + 1);
    editor->giveFocus();
}
