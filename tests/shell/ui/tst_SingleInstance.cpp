/*
 * Checks that a later start hands its files to the running editor, brings its window forward and
 * ends. The first SingleInstance for a title gets true from claim() and listens on a local socket;
 * a later one with the same title gets false, and the first emits filesRequested and
 * activationRequested. Several cases hold both instances in one process. Another starts this test
 * program again with --second-instance, which main() handles without running any tests.
 */
#include "shell/ui/SingleInstance.h"

#include <QtTest>
#include <QtWidgets>

#include <sys/socket.h>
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

} // namespace

class tst_SingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameIsTheTitleAndTheUserId();
    void secondInstanceBringsTheFirstForward();
    void secondProcessEndsWithExitCodeZero();
    void secondStartHandsOverItsFiles();
    void theWindowLastActiveComesForward();
    void staleSocketIsTakenOver();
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
