#pragma once

#include <QObject>
#include <QPointer>

class DocumentCommands;
class SettingsStore;
class TransferWindow;
class QWidget;

/// The Transfer menu's commands: the document in front (or its selection) sent or drip fed
/// through the transfer window, a receive whose programs open in tabs, Stop, and the machine
/// profiles. The window is made at the first use and kept.
class TransferLink : public QObject {
    Q_OBJECT
public:
    TransferLink(DocumentCommands& documents, SettingsStore& settings, QWidget* window);

    void send();
    void dripFeed();
    void receive();
    void stop();
    void editProfiles();
    TransferWindow* transferWindow();

private:
    void prepareSend(bool drip);

    DocumentCommands& m_documents;
    SettingsStore& m_settings;
    QWidget* m_window;
    QPointer<TransferWindow> m_transfer;
};
