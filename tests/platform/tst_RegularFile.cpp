/*
 * Checks how paths of different kinds open, how reading is bounded, and when two spellings of a
 * path count as one document. The tests share one temporary directory that lives as long as the
 * test object, so a file written by one test is still there for the next. For that reason each
 * test uses names of its own. The directory has to be on a file system that tells upper from lower
 * case and supports FIFOs and symbolic links.
 */
#include "platform/FileIdentity.h"
#include "platform/RegularFile.h"
#include "support/FifoGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using Status = RegularFile::Status;

class tst_RegularFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyRegularFilesOpen_data();
    void onlyRegularFilesOpen();
    void aFifoIsRefusedWithoutWaiting();
    void readAllStopsAtTheBound();
    void sameDocumentFollowsTheFiles();

private:
    // Creates the file, or empties an existing one, and returns its full path. The local QFile
    // closes on return, so the bytes are written out before a caller opens the path again.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir m_dir;
};

void tst_RegularFile::onlyRegularFilesOpen_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Status>("status");
    QTest::addColumn<qint64>("size");
    // The size counts bytes as stored: three characters plus CR and LF make 5. This row also
    // creates a.src, which the last row needs.
    QTest::newRow("regular file") << write(QStringLiteral("a.src"), "N10\r\n") << Status::Open
                                  << qint64(5);
    QTest::newRow("folder") << m_dir.path() << Status::NotRegular << qint64(0);
    QTest::newRow("device") << QStringLiteral("/dev/null") << Status::NotRegular << qint64(0);
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("none.src")) << Status::Missing
                             << qint64(0);
    // Here a.src is a regular file used as if it were a folder. The system reports that
    // differently from a name that is absent, yet the expected status is the same.
    QTest::newRow("missing folder")
        << m_dir.filePath(QStringLiteral("a.src/x.src")) << Status::Missing << qint64(0);
}

void tst_RegularFile::onlyRegularFilesOpen() {
    QFETCH(QString, path);
    QFETCH(Status, status);
    QFETCH(qint64, size);
    RegularFile file(path);
    QCOMPARE(file.status(), status);
    QCOMPARE(file.size(), size);
    QCOMPARE(file.errorString().isEmpty(), status == Status::Open);
    if (status == Status::NotRegular)
        QCOMPARE(file.errorString(), RegularFile::notRegularText());
}

// A FIFO without a writer would keep a plain open() waiting for good.
void tst_RegularFile::aFifoIsRefusedWithoutWaiting() {
    const QString path = m_dir.filePath(QStringLiteral("pipe.src"));
    FifoGuard fifo(path);
    QVERIFY(fifo.made());
    {
        RegularFile byPath(path);
        QCOMPARE(byPath.status(), Status::NotRegular);
        const int dir = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        // The second constructor takes an open directory and a name relative to it. The descriptor
        // stays the caller's to close, and the status is read after that.
        RegularFile inFolder(dir, "pipe.src");
        ::close(dir);
        QCOMPARE(inFolder.status(), Status::NotRegular);
    }
    QVERIFY(!fifo.hadToUnblock());
}

void tst_RegularFile::readAllStopsAtTheBound() {
    const QString path = write(QStringLiteral("ten.txt"), "0123456789");
    QByteArray bytes;
    RegularFile whole(path);
    QVERIFY(whole.readAll(bytes, 10));
    QCOMPARE(bytes, QByteArray("0123456789"));
    RegularFile bounded(path);
    // Ten bytes against a bound of 9 must fail and also empty the buffer, which still holds the
    // ten bytes of the read before.
    QVERIFY(!bounded.readAll(bytes, 9));
    QVERIFY(bytes.isEmpty());
    QCOMPARE(bounded.errorString(), RegularFile::tooLargeText(9));

    // The file grows after it was opened: the read goes on to its end.
    RegularFile growing(path);
    QFile more(path);
    QVERIFY(more.open(QIODevice::Append));
    more.write(QByteArray(100000, 'x'));
    more.close();
    QVERIFY(growing.readAll(bytes));
    // 10 bytes at opening plus 100000 appended.
    QCOMPARE(bytes.size(), 100010);
}

void tst_RegularFile::sameDocumentFollowsTheFiles() {
    const QString lower = write(QStringLiteral("part.src"), "a");
    const QString upper = m_dir.filePath(QStringLiteral("PART.src"));
    // Only the lower-case name exists: the other spelling names it.
    QVERIFY(FileIdentity::sameDocument(lower, upper));
    // Creates a second file instead of overwriting part.src, which is why case must matter on the
    // file system.
    write(QStringLiteral("PART.src"), "A");
    // Both exist as written: two files.
    QVERIFY(!FileIdentity::sameDocument(lower, upper));
    QVERIFY(FileIdentity::sameDocument(lower, lower));
    QVERIFY(!FileIdentity::sameDocument(lower, m_dir.filePath(QStringLiteral("other.src"))));

    const QString link = m_dir.filePath(QStringLiteral("Part.src"));
    QVERIFY(QFile::link(lower, link));
    QVERIFY(FileIdentity::sameDocument(lower, link));
    // The identity of a link tells two things: it matches the target as a file, yet still knows
    // that the path itself is a link.
    const auto id = FileIdentity::of(link);
    QVERIFY(id && id->isLink());
    QVERIFY(id->sameFile(*FileIdentity::of(lower)));
    QVERIFY(!FileIdentity::of(lower)->isLink());
}

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_RegularFile.moc"
