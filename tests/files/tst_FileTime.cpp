/*
 * Checks that FileTime gives a file's modification time to the nanosecond, and nothing for a path
 * without a file. The tests set times through setModified(), read them back with FileTime::of()
 * and compare the values.
 */
#include "files/FileTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Sets access and modification time alike and returns whether the system accepted them. It calls
// utimensat() directly because the tests need nanoseconds, while QDateTime stops at milliseconds.
bool setModified(const QString& path, qint64 seconds, long nanoseconds) {
    timespec times[2];
    times[0].tv_sec = seconds;
    times[0].tv_nsec = nanoseconds;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

class tst_FileTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void absentGivesNothing_data();
    void absentGivesNothing();
    void keepsNanoseconds();
    void localDateTime();

private:
    // Created with the test object, so the path exists before the data function builds its rows.
    // The folder and its files are removed when the object is destroyed.
    QTemporaryDir m_dir;
};

void tst_FileTime::absentGivesNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("gone.src"));
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("no/gone.src"));
    QTest::newRow("empty path") << QString();
}

void tst_FileTime::absentGivesNothing() {
    QFETCH(QString, path);
    QVERIFY(!FileTime::of(path).has_value());
}

// Two writes within the same second, even the same microsecond, must not look alike.
void tst_FileTime::keepsNanoseconds() {
    const QString path = m_dir.filePath(QStringLiteral("part.src"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    const qint64 t = 1700000000;
    QVERIFY(setModified(path, t, 123456700));
    const std::optional<FileTime> first = FileTime::of(path);
    QVERIFY(first.has_value());
    QCOMPARE(first->seconds(), t);
    QCOMPARE(first->nanoseconds(), 123456700);
    QCOMPARE(FileTime::of(path), first);

    // Only 100 ns later: both times lie within microsecond 123456, so a value cut to microseconds
    // would compare equal.
    QVERIFY(setModified(path, t, 123456800));
    const std::optional<FileTime> second = FileTime::of(path);
    QVERIFY(second.has_value());
    QVERIFY(*second != *first);

    // Same fraction, next second: the comparison has to look at the seconds as well.
    QVERIFY(setModified(path, t + 1, 123456700));
    QVERIFY(*FileTime::of(path) != *first);
}

void tst_FileTime::localDateTime() {
    // 250000000 ns are 250 ms, which become the last three digits of the expected value.
    const FileTime time(1700000000, 250000000);
    const QDateTime local = time.toLocalDateTime();
    QCOMPARE(local.timeSpec(), Qt::LocalTime);
    QCOMPARE(local.toMSecsSinceEpoch(), 1700000000250LL);
}

QTEST_GUILESS_MAIN(tst_FileTime)
#include "tst_FileTime.moc"
