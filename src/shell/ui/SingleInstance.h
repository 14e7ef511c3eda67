#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

/// One running program per user and title.
///
/// The first start listens on a local socket named for the user id and the title; a later
/// start connects to it, which asks the running program to bring its window to the front,
/// and is told to end. Nothing is passed over the connection.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title = QStringLiteral("Pelmar Editor"),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when no other instance runs: this one now answers later starts. False when one
    /// runs and has been asked to come forward: end this process with exit code 0, showing
    /// and saving nothing.
    bool claim();

    /// The window a later start brings to the front.
    void setWindow(QWidget* window) { m_window = window; }

    QString serverName() const { return m_name; }
    /// The socket's name: the title and the user id, e.g. "Pelmar_Editor-1000".
    static QString serverNameFor(const QString& title);
    /// Shows the window in front, restored to its earlier state when minimised.
    static void bringToFront(QWidget* window);

Q_SIGNALS:
    /// A later start asked for the window (after it has been brought to the front).
    void activationRequested();

private:
    bool askRunning() const;
    void acceptConnections();

    QString m_name;
    QLocalServer* m_server;
    QPointer<QWidget> m_window;
};
