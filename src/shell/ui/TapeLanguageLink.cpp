/*
 * Keeps the editors' reading of tapes in step with the machine current in the settings. The
 * dialect is pushed to the editors by follow(), while the word help is pulled: its function looks
 * the machine up anew at each call. No machine is remembered here, so a changed setting needs only
 * another follow().
 */
#include "shell/ui/TapeLanguageLink.h"

#include "documents/ui/DocumentCommands.h"
#include "settings/SettingsStore.h"
#include "tape/TapeCodeHelp.h"
#include "tape/TapeMachineStore.h"
#include "tape/ui/TapeFunctions.h"

#include <QGuiApplication>

TapeLanguageLink::TapeLanguageLink(DocumentCommands& documents, SettingsStore& settings,
                                   QObject* parent)
    : QObject(parent), m_documents(documents), m_settings(settings) {
    // Read at each rest of the pointer, so that a machine's codes count as soon as they are
    // stored.
    m_documents.setWordHelp([this](QByteArrayView line, qsizetype column) {
        const QString machine = TapeMachineStore::current(m_settings);
        return TapeCodeHelp::forMachine(m_settings, machine)
            .describeAt(line, column, TapeFunctions::machineDialect(m_settings));
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    follow();
            });
    connect(&m_documents, &DocumentCommands::opened, this, &TapeLanguageLink::follow);
    // The signals tell of later changes only, so the dialect is first set here.
    follow();
}

void TapeLanguageLink::follow() {
    m_documents.applyTapeDialect(TapeFunctions::machineDialect(m_settings));
}
