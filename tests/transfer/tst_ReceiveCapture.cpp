/*
 * Checks the receiving side without a port: ReceiveCapture picks the program out of the arriving
 * bytes, and ReceivedPrograms splits the result into named programs and saves them to a folder.
 * The capture and split tests run from tables of input and expected result. The two save tests
 * write real files in temporary folders and look at the names given, the contents and the error
 * text.
 */
#include "transfer/ReceiveCapture.h"
#include "transfer/ReceivedPrograms.h"

#include "platform/NativeName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_ReceiveCapture : public QObject {
    Q_OBJECT
private slots:
    void capture_data();
    void capture();
    void programs_data();
    void programs();
    void savedNeverOverwritesAndTellsAFailedReceive();
    void savedIntoAFolderNamedWithAByteThatIsNotUtf8();
};

void tst_ReceiveCapture::capture_data() {
    QTest::addColumn<QByteArray>("arrives");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("dropControl");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QByteArray>("kept");
    // The closing % is kept as the last byte; the line end and LATER after it are not.
    QTest::newRow("the % after the program ends it")
        << QByteArray("%\nO1000\nG0X1\nM30\n%\nLATER") << "" << true << true
        << QByteArray("%\nO1000\nG0X1\nM30\n%");
    QTest::newRow("a NUL leader is dropped") << QByteArray("\0\0\0%\nO1\nM30\n%", 14) << "" << true
                                             << true << QByteArray("%\nO1\nM30\n%");
    // Line feeds are control characters too, yet they stay, since they separate the blocks; only
    // BEL and ESC go.
    QTest::newRow("control characters dropped") << QByteArray("%\nO1\x07X\x1b\nM30\n%") << ""
                                                << true << true << QByteArray("%\nO1X\nM30\n%");
    QTest::newRow("control characters kept") << QByteArray("%\nO1\x07X\nM30\n%") << "" << false
                                             << true << QByteArray("%\nO1\x07X\nM30\n%");
    // ended() tells a whole tape from one that broke off, but the bytes are kept in both cases.
    QTest::newRow("no closing %: not ended, all kept")
        << QByteArray("%\nO1\nG0X1\n") << "" << true << false << QByteArray("%\nO1\nG0X1\n");
    // NOISE and its line end are thrown away, while the trigger O1 itself stays as the start of
    // the program.
    QTest::newRow("start trigger passes over what comes before it")
        << QByteArray("NOISE\nO1\nX1\nM30\n%") << "O1" << true << true
        << QByteArray("O1\nX1\nM30\n%");
    // A % closes the tape only once program text has come. Here the second % follows nothing but
    // the first, so it still counts as leader and the last one ends the tape.
    QTest::newRow("a % of the leader does not end it")
        << QByteArray("%\n%\nO1\nM30\n%") << "" << true << true << QByteArray("%\n%\nO1\nM30\n%");
    QTest::newRow("a tape without %: ended by the trailer's %")
        << QByteArray("O1\nX1\n%") << "" << true << true << QByteArray("O1\nX1\n%");
}

void tst_ReceiveCapture::capture() {
    QFETCH(QByteArray, arrives);
    QFETCH(QString, start);
    QFETCH(bool, dropControl);
    QFETCH(bool, ended);
    QFETCH(QByteArray, kept);
    TransferProfile p;
    p.startTrigger = start;
    p.dropControl = dropControl;
    // The result must not depend on how the bytes are cut up: byte by byte, the start trigger O1
    // arrives in two calls. A capture gathers state, so each round needs a new one. qMin keeps the
    // last slice inside the array, as sliced() requires: 7 bytes in threes are cut as 3, 3 and 1.
    for (int piece : {0, 1, 3}) { // all at once, byte by byte, three at a time
        ReceiveCapture c(p);
        if (piece == 0)
            c.take(arrives);
        else
            for (qsizetype i = 0; i < arrives.size(); i += piece)
                c.take(
                    QByteArrayView(arrives).sliced(i, qMin<qsizetype>(piece, arrives.size() - i)));
        QCOMPARE(c.ended(), ended);
        QCOMPARE(c.bytes(), kept);
    }
}

void tst_ReceiveCapture::programs_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("files");
    // Both programs share one pair of % lines. Once split, each file has its own pair, so the
    // first gains a closing % and the second an opening one.
    const QByteArray two = "%\nO1000\nX1\nM30\nO2000(SECOND)\nX2\nM30\n%\n";
    QTest::newRow("two programs, two files")
        << two << true << QStringList{"O1000", "O2000"}
        << QList<QByteArray>{"%\nO1000\nX1\nM30\n%\n", "%\nO2000(SECOND)\nX2\nM30\n%\n"};
    // Unsplit, the bytes stay as they came and the file takes the name of the first program.
    QTest::newRow("not split") << two << false << QStringList{"O1000"} << QList<QByteArray>{two};
    // A colon may stand for the letter O. Only the name is changed to O1234; the text keeps its
    // colon.
    QTest::newRow("colon number") << QByteArray("%\n:1234\nX1\n%\n") << true << QStringList{"O1234"}
                                  << QList<QByteArray>{"%\n:1234\nX1\n%\n"};
    // The name comes from the angle brackets. Its dots and slash must not reach the file name,
    // where they would lead out of the folder, and the space becomes an underscore.
    QTest::newRow("a name made safe for a file")
        << QByteArray("%\n<../BRKT 1>\nX1\n%\n") << true << QStringList{"_BRKT_1"}
        << QList<QByteArray>{"%\n<../BRKT 1>\nX1\n%\n"};
    QTest::newRow("no name: the time it came")
        << QByteArray("%\nO0\nX1\n%\n") << true << QStringList{"received-20270102-174500"}
        << QList<QByteArray>{"%\nO0\nX1\n%\n"};
}

void tst_ReceiveCapture::programs() {
    QFETCH(QByteArray, received);
    QFETCH(bool, split);
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, files);
    TransferProfile p;
    p.splitPrograms = split;
    // The time is passed in, so the name made from it is known beforehand: 2 January 2027, 17:45
    // gives received-20270102-174500.
    const auto programs =
        ReceivedPrograms::split(received, p, QDateTime(QDate(2027, 1, 2), QTime(17, 45)));
    // A failed QCOMPARE leaves the function, so the indexing below stays within programs.
    QCOMPARE(int(programs.size()), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(programs[i].name, names[i]);
        QCOMPARE(programs[i].bytes, files[i]);
    }
}

void tst_ReceiveCapture::savedNeverOverwritesAndTellsAFailedReceive() {
    QTemporaryDir dir;
    const std::vector<ReceivedPrograms::Program> programs{{"O1000", "%\nO1000\nX1\n"}};
    QStringList written;
    QString error;
    // The same program is saved three times. The second save finds O1000.tap taken and uses -2;
    // the third passes false for a receive that did not end properly and is marked -incomplete.
    // save() appends to written, which is why one list holds all three paths.
    QVERIFY(ReceivedPrograms::save(programs, dir.path(), "tap", true, written, error));
    QVERIFY(ReceivedPrograms::save(programs, dir.path(), "tap", true, written, error));
    QVERIFY(ReceivedPrograms::save(programs, dir.path(), "tap", false, written, error));
    QCOMPARE(written, (QStringList{dir.filePath("O1000.tap"), dir.filePath("O1000-2.tap"),
                                   dir.filePath("O1000-incomplete.tap")}));
    QFile f(written.last());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("%\nO1000\nX1\n"));
    // No folder can be made under /proc, not even by root, so this save fails on any Linux
    // account.
    QVERIFY(!ReceivedPrograms::save(programs, "/proc/no-such/place", "tap", true, written, error));
    QVERIFY(error.contains(QLatin1String("/proc/no-such/place")));
}

// The folder a user chose may be named with a byte that is not UTF-8: the programs land in
// that very folder, under their own names, and a second receive still does not overwrite.
void tst_ReceiveCapture::savedIntoAFolderNamedWithAByteThatIsNotUtf8() {
    QTemporaryDir dir;
    // The byte 0xFF never occurs in UTF-8, so an ordinary conversion to QString would lose it. The
    // folder is made with mkdir() from the raw bytes, and NativeName::decode() gives the QString
    // form that save() takes.
    const QByteArray folderBytes = QFile::encodeName(dir.path()) + "/prog\xff";
    QCOMPARE(::mkdir(folderBytes.constData(), 0700), 0);
    const QString folder = NativeName::decode(folderBytes);
    const std::vector<ReceivedPrograms::Program> programs{{"O2000", "%\nO2000\nX2\n"}};
    QStringList written;
    QString error;
    QVERIFY2(ReceivedPrograms::save(programs, folder, "tap", true, written, error),
             qPrintable(error));
    QVERIFY2(ReceivedPrograms::save(programs, folder, "tap", true, written, error),
             qPrintable(error));
    QCOMPARE(written.size(), 2);
    // The files are opened by their raw byte paths, so a wrong conversion in save() cannot be
    // hidden by the same conversion here.
    for (const char* name : {"/O2000.tap", "/O2000-2.tap"}) {
        const QByteArray path = folderBytes + name;
        const int fd = ::open(path.constData(), O_RDONLY);
        QVERIFY2(fd >= 0, path.constData());
        // The program is 11 bytes, well within the buffer. Should read() fail, n is -1 and
        // QByteArray measures up to the first NUL; the zeroed buffer then gives an empty array and
        // the comparison fails.
        char buffer[64] = {};
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        QCOMPARE(QByteArray(buffer, int(n)), QByteArray("%\nO2000\nX2\n"));
    }
    QCOMPARE(NativeName::encode(written.first()), folderBytes + "/O2000.tap");
    QVERIFY(!ReceivedPrograms::save(programs, folder + QStringLiteral("/sub"), "tap", true, written,
                                    error));
    // The error shows the odd byte as \xFF, so the message stays readable and still tells which
    // folder was meant.
    QVERIFY(error.contains(QLatin1String("prog\\xFF/sub")));
    // rmdir() removes only an empty folder, so both files go first.
    for (const char* name : {"/O2000.tap", "/O2000-2.tap"})
        ::unlink((folderBytes + name).constData());
    ::rmdir(folderBytes.constData());
}

QTEST_GUILESS_MAIN(tst_ReceiveCapture)
#include "tst_ReceiveCapture.moc"
