#include "settings/SettingsStore.h"
#include "shell/TerminationSignals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

/// Whether the settings file at path, read as the next start reads it, lists file among the
/// recent files.
bool listsRecent(const QString& settingsPath, const QString& file) {
    const SettingsStore store(settingsPath, SettingsStore::Mode::ReadOnly);
    for (const auto& value : store.ListSection(QStringLiteral("MRU Items")))
        if (value.second == file)
            return true;
    return false;
}

} // namespace

/// The editor told to end by a signal, and killed: the settings of the session are in the
/// file either way.
class tst_TerminationSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSignalReachesTheEventLoop_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void aSignalReachesTheEventLoop() {
        QFETCH(int, number);
        TerminationSignals watcher;
        QVERIFY(watcher.installed());
        QSignalSpy spy(&watcher, &TerminationSignals::requested);
        QVERIFY(::raise(number) == 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.first().first().toInt(), number);
    }

    // The real editor, started on a file, then killed or told to end: its recent list is in
    // the settings file, and a signal ends it as a normal exit.
    void theEditorsSettingsOutliveItsEnd_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("kill -9") << int(SIGKILL);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void theEditorsSettingsOutliveItsEnd() {
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config"));
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString settingsPath = config + QStringLiteral("/Pelmar Editor/settings.reg");
        {
            // No tips over the window: nobody is there to close them.
            SettingsStore store(settingsPath);
            store.WriteText(QStringLiteral("Main Settings"),
                            QStringLiteral("TipOfTheDay1_ShowOnStart"), QStringLiteral("0"));
        }
        const QString file = dir.filePath(QStringLiteral("part.src"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("N10 G90\r\n");
        }
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        editor.setProcessEnvironment(env);
        editor.start(QStringLiteral(PELMAR_EDITOR_PATH), {file});
        QVERIFY(editor.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!listsRecent(settingsPath, file) && waited.elapsed() < 15000 &&
               editor.state() == QProcess::Running)
            QTest::qWait(100);
        QVERIFY2(listsRecent(settingsPath, file), "the recent list never reached the file");
        QVERIFY(::kill(pid_t(editor.processId()), number) == 0);
        QVERIFY(editor.waitForFinished(10000));
        if (number == SIGKILL) {
            QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
            QCOMPARE(editor.exitCode(), 0);
        }
        QVERIFY(listsRecent(settingsPath, file));
        const SettingsStore store(settingsPath, SettingsStore::Mode::ReadOnly);
        QVERIFY(!store.wasDamaged());
    }
};

QTEST_GUILESS_MAIN(tst_TerminationSignals)
#include "tst_TerminationSignals.moc"
