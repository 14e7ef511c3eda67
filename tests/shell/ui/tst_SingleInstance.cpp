#include "shell/ui/SingleInstance.h"

#include <QLocalSocket>
#include <QtTest>
#include <QtWidgets>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// A title of its own for each case, so that no running editor and no other case answers.
QString uniqueTitle() {
    // The process id keeps two test runs apart, the counter two cases within one run.
    static int n = 0;
    return QStringLiteral("Pelmar Editor test %1 %2")
        .arg(QCoreApplication::applicationPid())
        .arg(++n);
}

/// Leaves a socket file nobody listens on, as a killed program does.
bool makeStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // The path must be shorter than sun_path, not just fit, to leave room for the closing zero
    // that the zero-filled addr supplies.
    if (size_t(p.size()) >= sizeof(addr.sun_path))
        return false;
    memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    // bind() creates the file. Without listen() a connection is refused, and closing the
    // descriptor does not remove the file, so it stays behind dead.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bound;
}

/// A plain listener of another user's kind on a socket path; tells whether anyone came.
class Listener {
public:
    explicit Listener(const QString& path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        if (m_fd < 0 || size_t(p.size()) >= sizeof(addr.sun_path))
            return;
        memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                      ::listen(m_fd, 8) == 0;
    }
    ~Listener() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool listening() const { return m_listening; }
    bool reached() const {
        const int peer = ::accept(m_fd, nullptr, nullptr);
        if (peer < 0)
            return false;
        ::close(peer);
        return true;
    }

private:
    int m_fd = -1;
    bool m_listening = false;
};

/// The socket's file name for a title: the title made safe, a hyphen, the user id.
QString socketName(const QString& title) {
    return QString(title).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")),
                                  QStringLiteral("_")) +
           QStringLiteral("-%1").arg(getuid());
}

/// Runs a later start of title with the environment changed: 0 when it handed over, 3 when it
/// went on as a window of its own.
int runStart(const QString& title, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {"--second-instance", title, QStringLiteral("/jobs/part.src")});
    if (!p.waitForFinished(10000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

} // namespace

class tst_SingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameIsTheTitleAndTheUserId();
    void secondInstanceBringsTheFirstForward();
    void secondProcessEndsWithExitCodeZero();
    void secondStartHandsOverItsFiles();
    void handOversOpenInTheOrderTheirStartsWereMade();
    void theWindowLastActiveComesForward();
    void staleSocketIsTakenOver();
    void noHandOverOutsideAPrivateFolder_data();
    void noHandOverOutsideAPrivateFolder();
    void withoutARuntimeFolderOneOfOurOwnIsMade();
};

void tst_SingleInstance::nameIsTheTitleAndTheUserId() {
    // The space turns into an underscore and the user id follows: for user 1000 the name ends in
    // /Pelmar_Editor-1000.
    const QString name = SingleInstance::serverNameFor("Pelmar Editor");
    QVERIFY(name.endsWith(QStringLiteral("/Pelmar_Editor-%1").arg(getuid())));
    // The socket lives in the user's own runtime folder, out of other users' reach.
    const QFileInfo folder(QFileInfo(name).absolutePath());
    QCOMPARE(folder.ownerId(), getuid());
    QCOMPARE(folder.permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
}

void tst_SingleInstance::secondInstanceBringsTheFirstForward() {
    const QString title = uniqueTitle();
    QWidget window;
    // Maximized before minimized, so that coming forward has a state to restore; simply showing
    // the window at normal size would fail below.
    window.showMaximized();
    window.showMinimized();
    QVERIFY(window.isMinimized());
    SingleInstance first(title);
    QVERIFY(first.claim());
    first.setWindow(&window);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    SingleInstance second(title);
    QVERIFY(!second.claim());
    // wait() sees only signals emitted after it is called, so the request must still be waiting
    // for the event loop when claim() returns.
    QVERIFY(asked.wait(2000));
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isMaximized());
    QVERIFY(window.isVisible());
}

void tst_SingleInstance::secondProcessEndsWithExitCodeZero() {
    const QString title = uniqueTitle();
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // The later start runs in a folder of its own and names a file relative to it.
    auto run = [&] {
        QProcess p;
        p.setWorkingDirectory(elsewhere.path());
        // The path is relative and roundabout on purpose: the first instance must receive it
        // absolute and tidied, resolved against the folder of the later start.
        p.start(QCoreApplication::applicationFilePath(),
                {"--second-instance", title, QStringLiteral("sub/../part 1.src")});
        if (!p.waitForFinished(10000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    };
    QCOMPARE(run(), 3); // nobody running: that start would have gone on

    SingleInstance first(title);
    QVERIFY(first.claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QSignalSpy files(&first, &SingleInstance::filesRequested);
    QCOMPARE(run(), 0);
    // The request may have been handled while run() waited for the process. Calling wait() alone
    // would then time out, so the count is looked at first.
    QVERIFY(asked.count() == 1 || asked.wait(2000));
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.first().first().toStringList(),
             QStringList(QDir(elsewhere.path()).filePath(QStringLiteral("part 1.src"))));
}

void tst_SingleInstance::secondStartHandsOverItsFiles() {
    const QString title = uniqueTitle();
    SingleInstance first(title);
    QVERIFY(first.claim());
    QSignalSpy files(&first, &SingleInstance::filesRequested);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    // A space and a letter outside ASCII have to arrive unchanged.
    const QStringList named{QStringLiteral("/jobs/part 1.src"), QStringLiteral("/jobs/Maß.src")};
    SingleInstance second(title);
    QVERIFY(!second.claim(named));
    QVERIFY(asked.wait(2000));
    // Only activationRequested is waited for, so the files must be announced no later than the
    // activation.
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.first().first().toStringList(), named);
}

// Three starts made one after another (a desktop opening three files a start each) hand
// over in another order than they started: the files come out in the order of the starts.
void tst_SingleInstance::handOversOpenInTheOrderTheirStartsWereMade() {
    const QString title = uniqueTitle();
    SingleInstance first(title);
    QVERIFY(first.claim());
    QSignalSpy files(&first, &SingleInstance::filesRequested);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    const QList<HandOver> arriving{{5000, 40, {"/jobs/C.tap"}},
                                   {4999, 90, {"/jobs/A.tap"}},
                                   {5000, 31, {"/jobs/B.tap", "/jobs/Ölwanne.tap"}}};
    for (const HandOver& h : arriving) {
        QLocalSocket socket;
        socket.connectToServer(first.serverName());
        QVERIFY(socket.waitForConnected(1000));
        socket.write(h.message());
        QVERIFY(socket.waitForBytesWritten(1000));
        socket.disconnectFromServer();
        QCoreApplication::processEvents();
    }
    QVERIFY(asked.wait(2000));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(files.count(), 3);
    QCOMPARE(files.at(0).first().toStringList(), QStringList{"/jobs/A.tap"});
    QCOMPARE(files.at(1).first().toStringList(), (QStringList{"/jobs/B.tap", "/jobs/Ölwanne.tap"}));
    QCOMPARE(files.at(2).first().toStringList(), QStringList{"/jobs/C.tap"});
}

void tst_SingleInstance::theWindowLastActiveComesForward() {
    const QString title = uniqueTitle();
    QWidget window;
    window.show();
    QDialog dialog(&window);
    auto* box = new QLineEdit(&dialog);
    dialog.show();
    SingleInstance first(title);
    QVERIFY(first.claim());
    first.setWindow(&window);
    QApplication::setActiveWindow(&dialog);
    box->setFocus();
    // Focus can change with a delay, so it is polled; the dialog must really be active before the
    // instance is asked about it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QCOMPARE(first.windowToBringForward(), static_cast<QWidget*>(&dialog));
    // The user goes to another program; a later start brings the dialog back in front.
    window.activateWindow();
    QApplication::setActiveWindow(nullptr);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    SingleInstance second(title);
    QVERIFY(!second.claim());
    QVERIFY(asked.wait(2000));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
}

void tst_SingleInstance::staleSocketIsTakenOver() {
    const QString title = uniqueTitle();
    const QString path = SingleInstance::serverNameFor(title);
    // Lies at the very path claim() will use, since both derive it from the same title.
    QVERIFY(makeStaleSocket(path));
    QVERIFY(QFileInfo::exists(path));

    SingleInstance first(title);
    QVERIFY(first.claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    // A true from claim() alone would not show that the socket works again; a second instance
    // getting through does.
    SingleInstance second(title);
    QVERIFY(!second.claim());
    QVERIFY(asked.wait(2000));
}

void tst_SingleInstance::noHandOverOutsideAPrivateFolder_data() {
    QTest::addColumn<bool>("named"); // the folder is XDG_RUNTIME_DIR, else our own in TMPDIR
    QTest::addColumn<QString>("fault");
    for (const bool named : {true, false}) {
        const char* which = named ? "runtime folder" : "own folder in the temporary folder";
        QTest::addRow("%s owned by another user", which) << named << u"owner"_qs;
        QTest::addRow("%s with mode 0755", which) << named << u"mode"_qs;
        QTest::addRow("%s a symbolic link", which) << named << u"link"_qs;
    }
}

// Another local user prepares the folder and listens in it, and in the shared temporary
// folder under the bare name: a start hands nothing to them and goes on as a plain window.
void tst_SingleInstance::noHandOverOutsideAPrivateFolder() {
    QFETCH(bool, named);
    QFETCH(QString, fault);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString tmp = base.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(tmp));
    const QString folder =
        named ? base.filePath(QStringLiteral("runtime"))
              : QDir(tmp).filePath(QStringLiteral("pelmar-editor-%1").arg(getuid()));
    QString listenIn = folder;
    if (fault == u"link") {
        listenIn = base.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(listenIn));
        QVERIFY(QFile::setPermissions(listenIn,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(listenIn, folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), fault == u"mode" ? 0755 : 0700) ==
                0);
        if (fault == u"owner") {
            if (getuid() != 0)
                QSKIP("giving a folder to another user takes root");
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        }
    }
    // The folder the toolkit itself falls back on, taken by another user first (as reported).
    if (getuid() == 0) {
        const QString taken = QDir(tmp).filePath(QStringLiteral("runtime-") +
                                                 QString::fromLocal8Bit(::getpwuid(0)->pw_name));
        QVERIFY(QDir().mkpath(taken));
        QVERIFY(::chmod(QFile::encodeName(taken).constData(), 0700) == 0);
        QVERIFY(::chown(QFile::encodeName(taken).constData(), 65534, 65534) == 0);
    }
    const QString title = uniqueTitle();
    const Listener inFolder(QDir(listenIn).filePath(socketName(title)));
    const Listener bare(QDir(tmp).filePath(socketName(title)));
    QVERIFY(inFolder.listening());
    QVERIFY(bare.listening());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    if (named)
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    else
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QCOMPARE(runStart(title, env), 3);
    QVERIFY(!inFolder.reached());
    QVERIFY(!bare.reached());
    // Nor does it leave a socket or a lock of its own for a later start to find.
    QCOMPARE(QDir(listenIn).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList(socketName(title)));
}

void tst_SingleInstance::withoutARuntimeFolderOneOfOurOwnIsMade() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString title = uniqueTitle();
    const QString name = SingleInstance::serverNameFor(title);
    const QString own = tmp.filePath(QStringLiteral("pelmar-editor-%1").arg(getuid()));
    {
        SingleInstance first(title);
        const bool claimed = first.claim();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const int later = runStart(title, env);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", tmpdir);
        QVERIFY(claimed);
        QCOMPARE(name, QDir(own).filePath(socketName(title)));
        QCOMPARE(later, 0);
    }
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(own).constData(), &st) == 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
}

int main(int argc, char** argv) {
    // The second start of the cases above, with the files after the title: exit code 0 as a
    // second instance, 3 as a first.
    if (argc >= 3 && qstrcmp(argv[1], "--second-instance") == 0) {
        QApplication app(argc, argv);
        SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        // The arguments are the program, the switch, the title and then the files, hence mid(3).
        return instance.claim(app.arguments().mid(3)) ? 3 : 0;
    }
    QApplication app(argc, argv);
    tst_SingleInstance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_SingleInstance.moc"
