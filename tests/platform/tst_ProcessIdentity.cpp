#include "platform/ProcessIdentity.h"

#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class tst_ProcessIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thisProcessRuns() {
        const ProcessIdentity me = ProcessIdentity::current();
        QCOMPARE(me.pid, QCoreApplication::applicationPid());
        QVERIFY(me.startTime > 0);
        QVERIFY(!me.bootId.isEmpty());
        QVERIFY(me.isRunning());
    }

    // Killed with -9, a process stays in the process table until its parent waits for it:
    // it is not running, and its snapshots are to be offered.
    void killedProcessNotYetWaitedForHasEnded() {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        ProcessIdentity p = ProcessIdentity::current();
        p.pid = child;
        p.startTime = 0;
        QVERIFY(p.isRunning());
        QCOMPARE(::kill(child, SIGKILL), 0);
        QTRY_VERIFY(!p.isRunning());
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(!p.isRunning());
    }
};

QTEST_GUILESS_MAIN(tst_ProcessIdentity)
#include "tst_ProcessIdentity.moc"
