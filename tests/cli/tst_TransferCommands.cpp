/*
 * Runs the send and receive commands against one end of a port pair while a thread plays the
 * machine at the other end. The class setup first stores a machine profile in the test's own
 * settings file, and the send test then names it. The far end is opened before the command starts,
 * and the thread is joined before its result is read. Exit code 0 stands for a whole transfer, 1
 * for one that was cut short, and 2 for a refused command line or port.
 */
#include "settings/SettingsStore.h"
#include "support/CliRunner.h"
#include "support/FarControl.h"
#include "support/PtyPair.h"
#include "support/TestSettings.h"
#include "transfer/TransferProfileStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <thread>

namespace {

// f is closed when it goes out of scope, so the bytes are in the file before the caller hands the
// path on.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

} // namespace

class tst_TransferCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sendGoesAsTheProfileSays();
    void receiveSavesWhatCame_data();
    void receiveSavesWhatCame();
    void wrongCommandLines_data();
    void wrongCommandLines();

private:
    TestSettingsHome m_home;
};

void tst_TransferCommands::initTestCase() {
    // A skip in initTestCase skips the whole class, including the rows of wrongCommandLines that
    // use no port pair.
    if (!PtyPair().ready())
        QSKIP("socat is not installed (scripts/setup installs it)");
    SettingsStore settings(m_home.settingsFile());
    TransferProfile mill;
    mill.name = QStringLiteral("Mill 3");
    mill.baud = 115200;
    mill.flow = TransferProfile::Flow::None;
    mill.endOfBlock = TransferProfile::EndOfBlock::Lf;
    mill.leaderNuls = 4;
    TransferProfileStore(settings).save(mill);
    // The profile has to be flushed before a test runs the command that looks it up by name.
    QVERIFY(settings.flush());
}

void tst_TransferCommands::sendGoesAsTheProfileSays() {
    PtyPair pair;
    QVERIFY(pair.ready());
    QTemporaryDir dir;
    const QString file = writeFile(dir, "part.tap", "O1000(PART)\r\nG0X1.\r\nM30\r\n");
    const int far = pair.openFar();
    QVERIFY(far >= 0);
    QByteArray got;
    // The reader has to run beside the command, because runPelmar returns after the command has
    // ended.
    std::thread reader([&] { got = readFar(far, 1500); });
    // The profile's line ends and leader; its port given on the command line.
    const CliRun r = runPelmar("send", {"--profile", "mill 3", "--port", pair.near(), "--log",
                                        dir.filePath("log.txt"), file});
    // Join and close come before the checks: a failing QCOMPARE returns at once, and destroying a
    // thread that is still joinable would end the program. After the join, got can be read without
    // a race.
    reader.join();
    ::close(far);
    QCOMPARE(r.code, 0);
    // Four leader NULs, 2 bytes for each "%" line and 12 + 6 + 4 for the blocks make 30. The
    // length is given because the literal starts with a NUL and would otherwise count as empty.
    // The log's 3 blocks leave out the "%" lines.
    QCOMPARE(got, QByteArray("\0\0\0\0%\nO1000(PART)\nG0X1.\nM30\n%\n", 30));
    QFile log(dir.filePath("log.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("30 bytes, 3 blocks"));
}

void tst_TransferCommands::receiveSavesWhatCame_data() {
    QTest::addColumn<QByteArray>("machineSends");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("bytes");
    // The file is named after the O number. Of the 19 bytes sent 18 are saved: the line end after
    // the closing "%" is left off.
    QTest::newRow("whole") << QByteArray("%\nO2000\nG0X1\nM30\n%\n") << 0 << "O2000.tap"
                           << QByteArray("%\nO2000\nG0X1\nM30\n%");
    // With no closing "%" the idle timeout ends the receive, and all 13 bytes that came are kept.
    QTest::newRow("cut short") << QByteArray("%\nO2000\nG0X1\n") << 1 << "O2000-incomplete.tap"
                               << QByteArray("%\nO2000\nG0X1\n");
}

void tst_TransferCommands::receiveSavesWhatCame() {
    QFETCH(QByteArray, machineSends);
    QFETCH(int, code);
    QFETCH(QString, saved);
    QFETCH(QByteArray, bytes);
    PtyPair pair;
    QVERIFY(pair.ready());
    QTemporaryDir out;
    const int far = pair.openFar();
    QVERIFY(far >= 0);
    std::thread machine([&] {
        // The pause gives the command, started below, time to open its port before the machine
        // sends.
        QThread::msleep(500);
        (void)::write(far, machineSends.constData(), machineSends.size());
    });
    const CliRun r = runPelmar("receive", {"--port", pair.near(), "--baud", "9600",
                                           "--idle-timeout", "1", "--out", out.path()});
    machine.join();
    ::close(far);
    QCOMPARE(r.code, code);
    QCOMPARE(r.lines, QStringList{out.filePath(saved)});
    QFile f(out.filePath(saved));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QCOMPARE(r.errors.size(), code == 0 ? 0 : 1);
}

void tst_TransferCommands::wrongCommandLines_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("told");
    QTest::newRow("no port") << "send" << QStringList{"x.tap"} << "no port given";
    QTest::newRow("unknown profile")
        << "receive" << QStringList{"--profile", "Lathe"} << "no machine profile 'Lathe'";
    QTest::newRow("unknown option")
        << "send" << QStringList{"--speed", "9600", "x.tap"} << "unknown option '--speed'";
    QTest::newRow("not a baud rate")
        << "send" << QStringList{"--port", "/dev/null", "--baud", "fast", "x.tap"}
        << "'fast' is not a value of baud";
    QTest::newRow("a port that is not there")
        << "receive" << QStringList{"--port", "/dev/no-such-port"}
        << "cannot open /dev/no-such-port";
    QTest::newRow("no file") << "send" << QStringList{"--port", "/dev/null"} << "give one FILE";
}

void tst_TransferCommands::wrongCommandLines() {
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, told);
    const CliRun r = runPelmar(command, args);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.errors.size(), 1);
    QVERIFY2(r.errors.first().contains(told), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(tst_TransferCommands)
#include "tst_TransferCommands.moc"
