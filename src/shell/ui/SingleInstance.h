#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "shell/HandOver.h"

#include <QList>

class QLocalServer;
class QTimer;
class QLocalSocket;
class QWidget;

/// One running program per user and title.
///
/// The first start listens on a local socket named for the user id and the title, in the
/// user's private runtime folder; a later start connects to it and hands over the files named
/// on its command line (made absolute against its own working folder, one UTF-8 line each); the
/// running program opens them and brings its last active window to the front, and the later
/// start ends. Without a private folder every start is a window of its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title = QStringLiteral("Pelmar Editor"),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when no other instance runs: this one now answers later starts (when it has a
    /// private folder to listen in). False when one
    /// runs and has been handed the files and asked to come forward: end this process with
    /// exit code 0, showing and saving nothing.
    bool claim(const QStringList& files = {});

    /// The program's main window: a later start brings it, or the window last active in the
    /// program (a dialog open over it), to the front.
    void setWindow(QWidget* window);

    QString serverName() const { return m_name; }
    /// The socket's path: the title and the user id in the user's private runtime folder,
    /// e.g. "/run/user/1000/Pelmar_Editor-1000"; empty when there is no such folder
    /// (RuntimeFolder), and then no start hands over to another or answers a later one.
    static QString serverNameFor(const QString& title);
    /// Shows the window in front, restored to its earlier state when minimised.
    static void bringToFront(QWidget* window);
    /// The window a later start brings forward: an open modal dialog, else the window of the
    /// program that was active last, else the main window.
    QWidget* windowToBringForward() const;

Q_SIGNALS:
    /// A later start named these files on its command line (before the window comes forward).
    /// Hand-overs that come within a moment of each other are told in the order their starts
    /// were made.
    void filesRequested(const QStringList& files);
    /// A later start asked for the window (after it has been brought to the front).
    void activationRequested();

private:
    bool askRunning(const QStringList& files = {}) const;
    void acceptConnections();
    void handOverEnded(QLocalSocket* socket);
    /// Opens the hand-overs that came in, in the order their starts were made, and brings the
    /// window forward.
    void takeHandOvers();

    QString m_name;
    QLocalServer* m_server;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_lastActive;
    QList<HandOver> m_pending;
    QTimer* m_settle;
};
