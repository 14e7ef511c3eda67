/*
 * Gathers what a transfer needs from the active document and the settings, and passes it to one
 * transfer window that the commands share. transferWindow() makes that window on demand, and files
 * it reports as received are opened as documents. A transfer that is running is not prepared anew:
 * its window is only shown.
 */
#include "shell/ui/TransferLink.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "tape/TapeMachineStore.h"
#include "transfer/DripFeedStart.h"
#include "transfer/ui/ProfilesDialog.h"
#include "transfer/ui/TransferWindow.h"

TransferLink::TransferLink(DocumentCommands& documents, SettingsStore& settings, QWidget* window)
    : QObject(window), m_documents(documents), m_settings(settings), m_window(window) {}

TransferWindow* TransferLink::transferWindow() {
    // The QPointer becomes null if the window is deleted, and the next call then makes and
    // connects a new one.
    if (!m_transfer) {
        m_transfer = new TransferWindow(m_settings, m_window);
        connect(m_transfer, &TransferWindow::received, this, [this](const QStringList& paths) {
            for (const QString& path : paths)
                m_documents.OpenFile(path);
        });
        connect(m_transfer, &TransferWindow::profilesRequested, this, &TransferLink::editProfiles);
    }
    return m_transfer;
}

void TransferLink::prepareSend(bool drip) {
    DocumentTab* tab = m_documents.active();
    // Without a document the window is not made just to be shown. Past this test m_transfer is
    // set, because transferWindow() has run, so the code below uses it directly.
    if (!tab || transferWindow()->running()) {
        if (m_transfer)
            m_transfer->show();
        return;
    }
    ScintillaEditor* editor = tab->editor();
    // A drip feed takes the whole document even when something is selected; its start is worked
    // out from the cursor's line instead.
    const QByteArray text = editor->selectionLength() > 0 && !drip ? editor->selectedText().toUtf8()
                                                                   : editor->bytes().toByteArray();
    const TapeMachine machine =
        TapeMachineStore::read(m_settings, TapeMachineStore::current(m_settings))
            .value_or(TapeMachine{});
    QString startAt;
    if (drip) {
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        startAt = DripFeedStart::startOf(editor->lineText(line).toUtf8(), line, machine);
    }
    const QString name = editor->selectionLength() > 0 && !drip
                             ? tab->caption() + QStringLiteral(" (selection)")
                             : tab->caption();
    m_transfer->prepareSend(drip ? TransferWindow::Mode::DripFeed : TransferWindow::Mode::Send,
                            text, name, machine, startAt);
    m_transfer->show();
    m_transfer->raise();
    m_transfer->activateWindow();
}

void TransferLink::send() {
    prepareSend(false);
}

void TransferLink::dripFeed() {
    prepareSend(true);
}

void TransferLink::receive() {
    TransferWindow* w = transferWindow();
    if (!w->running())
        w->prepareReceive();
    w->show();
    w->raise();
    w->activateWindow();
}

void TransferLink::stop() {
    if (m_transfer)
        m_transfer->stop();
}

void TransferLink::editProfiles() {
    ProfilesDialog dialog(m_settings, m_window);
    if (m_transfer)
        dialog.choose(m_transfer->profileName());
    dialog.exec();
    // Tested again after exec(), since the window may have gone while the dialog ran its event
    // loop. The profiles are refreshed before the name is set, so that a name new in the dialog
    // can be found.
    if (m_transfer) {
        m_transfer->refreshProfiles();
        m_transfer->setProfileName(dialog.chosen());
    }
}
