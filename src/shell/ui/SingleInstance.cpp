#include "shell/ui/SingleInstance.h"

#include "platform/NativeName.h"
#include "platform/PathRules.h"
#include "platform/ProcessIdentity.h"
#include "platform/RuntimeFolder.h"
#include "shell/HandOver.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QTimer>

#include <QWidget>
#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int kConnectTimeoutMs = 1000;
/// How long after a hand-over another one is waited for before they are opened.
constexpr int kSettleMs = 250;
constexpr int kLockTimeoutMs = 5000;
/// More than any command line holds; a longer message is cut there.
constexpr qsizetype kMaxMessage = 1 << 20;

QString userId() {
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : QObject(parent), m_name(serverNameFor(title)), m_server(new QLocalServer(this)),
      m_settle(new QTimer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &SingleInstance::takeHandOvers);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString& title) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString name = title;
    name.replace(unsafe, QStringLiteral("_"));
    name += QLatin1Char('-') + userId();
#ifdef Q_OS_UNIX
    // Only a private folder keeps another user from listening in our place: a bare name
    // would go to the shared temporary folder.
    const QString folder = RuntimeFolder::locate();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
#else
    return name;
#endif
}

bool SingleInstance::askRunning(const QStringList& files) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    // The running program has a working folder of its own: a relative name is made absolute
    // here, against this start's.
    const QString here = QDir::currentPath();
    const ProcessIdentity self = ProcessIdentity::current();
    HandOver handOver{self.startTime, self.pid, {}};
    for (const QString& f : files)
        if (!f.isEmpty())
            handOver.files << PathRules::absoluteAt(f, here);
    socket.write(handOver.message());
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

void SingleInstance::setWindow(QWidget* window) {
    m_window = window;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now->window()->isVisible())
                m_lastActive = now->window();
        });
}

QWidget* SingleInstance::windowToBringForward() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (m_lastActive && m_lastActive->isVisible())
        return m_lastActive;
    return m_window;
}

bool SingleInstance::claim(const QStringList& files) {
    // Without a private folder there is no hand-over either way: this start is a window of
    // its own.
    if (m_name.isEmpty())
        return true;
    if (askRunning(files))
        return false;
    // Two starts at the same moment: the guard lets one of them listen first.
    const QString lockPath =
        m_name.contains(QLatin1Char('/'))
            ? m_name + QStringLiteral(".lock")
            : QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock"));
    QLockFile guard(lockPath);
    const bool guarded = guard.tryLock(kLockTimeoutMs);
    if (guarded && askRunning(files))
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
        // The later start writes its files and hangs up; what it wrote is read then.
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { handOverEnded(socket); });
        if (socket->state() != QLocalSocket::ConnectedState)
            handOverEnded(socket);
    }
}

void SingleInstance::handOverEnded(QLocalSocket* socket) {
    if (socket->property("handled").toBool())
        return;
    socket->setProperty("handled", true);
    m_pending.append(HandOver::read(socket->readAll().left(kMaxMessage)));
    socket->deleteLater();
    // Starts made one after another (a desktop opening several files a start each) may hand
    // over in another order: those that come close together are taken in the order they
    // started.
    m_settle->start();
}

void SingleInstance::takeHandOvers() {
    QList<HandOver> pending = std::exchange(m_pending, {});
    std::stable_sort(pending.begin(), pending.end(),
                     [](const HandOver& a, const HandOver& b) { return a.startedBefore(b); });
    for (const HandOver& h : pending)
        if (!h.files.isEmpty())
            Q_EMIT filesRequested(h.files);
    QWidget* front = windowToBringForward();
    if (m_window && front != m_window)
        bringToFront(m_window);
    if (front)
        bringToFront(front);
    Q_EMIT activationRequested();
}

void SingleInstance::bringToFront(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
