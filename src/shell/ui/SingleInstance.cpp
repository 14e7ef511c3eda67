#include "shell/ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kLockTimeoutMs = 5000;

QString userId() {
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : QObject(parent), m_name(serverNameFor(title)), m_server(new QLocalServer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString& title) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString name = title;
    name.replace(unsafe, QStringLiteral("_"));
    name += QLatin1Char('-') + userId();
#ifdef Q_OS_UNIX
    // The socket lives in the user's own runtime folder (mode 0700), so no other user can
    // put a socket of the same name in our way or answer in our place.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(name);
#endif
    return name;
}

bool SingleInstance::askRunning() const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::claim() {
    if (askRunning())
        return false;
    // Two starts at the same moment: the guard lets one of them listen first.
    const QString lockPath =
        m_name.contains(QLatin1Char('/'))
            ? m_name + QStringLiteral(".lock")
            : QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock"));
    QLockFile guard(lockPath);
    const bool guarded = guard.tryLock(kLockTimeoutMs);
    if (guarded && askRunning())
        return false;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by a program that did not end cleanly.
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    // Without a server this instance still runs; it just cannot be found by a later one.
    return true;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->abort();
        socket->deleteLater();
        if (m_window)
            bringToFront(m_window);
        Q_EMIT activationRequested();
    }
}

void SingleInstance::bringToFront(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
