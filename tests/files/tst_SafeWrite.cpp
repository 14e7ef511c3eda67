#include "files/SafeWrite.h"
#include "platform/NativeName.h"
#include "support/ChildProcess.h"
#include "support/FifoGuard.h"
#include "support/TempTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

quint64 inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

void limitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

/// The write mechanics: replacement where it is safe, in place with a copy where it is not.
class tst_SafeWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void hardLinkedFileIsWrittenInPlace();
    void failedInPlaceWritePutsTheCopyBack();
    void fullDiskLeavesTheOldContent_data();
    void fullDiskLeavesTheOldContent();
    void readOnlyFolderIsWrittenInPlace();
    void interruptedWriteIsPutBackAtTheNextStart();
    void interruptedHardLinkedWrite_data();
    void interruptedHardLinkedWrite();
    void killedAtAnyMomentTheFileIsOldOrNew_data();
    void killedAtAnyMomentTheFileIsOldOrNew();
    void fifoInTheFilesPlaceIsRefused();
    void aJournalEntryIsActedOnOnlyForItsOwnCopy_data();
    void aJournalEntryIsActedOnOnlyForItsOwnCopy();
    void interruptedWriteOfALongNameIsPutBack_data();
    void interruptedWriteOfALongNameIsPutBack();
    void unreadableJournalEntryIsToldAndSetAside();
    void aNameWithAByteThatIsNotUtf8_data();
    void aNameWithAByteThatIsNotUtf8();

private:
    QString recovery() const { return SafeWrite::recoveryFolder(); }
    /// A read-only folder holding part.src, both owned by the user the write runs as.
    QString readOnlyFolderWithFile(const QByteArray& bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SafeWrite::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Other users must reach the folders a child running as nobody works in.
    QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7755));
    const QString state = m_dir->filePath(QStringLiteral("state"));
    QDir().mkpath(state);
    if (::geteuid() == 0)
        QVERIFY(::chown(QFile::encodeName(state).constData(), ChildProcess::Nobody,
                        ChildProcess::Nobody) == 0);
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
}

void tst_SafeWrite::cleanup() {
    // Names with a byte that is not UTF-8 are out of Qt's reach.
    removeTree(m_dir->path());
    m_dir.reset();
}

void tst_SafeWrite::hardLinkedFileIsWrittenInPlace() {
    const QString a = m_dir->filePath(QStringLiteral("a.src"));
    const QString b = m_dir->filePath(QStringLiteral("b.src"));
    QVERIFY(writeBytes(a, "N10 old\r\n"));
    QVERIFY(::link(QFile::encodeName(a), QFile::encodeName(b)) == 0);
    QVERIFY(QFileInfo(b).isFile() && !QFileInfo(b).isSymLink());
    const quint64 inode = inodeOf(a);

    const QString error = SafeWrite::write(a, "N10 ", "new\r\n");
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(a), QByteArray("N10 new\r\n"));
    QCOMPARE(readFile(b), QByteArray("N10 new\r\n"));
    QCOMPARE(inodeOf(a), inode);
    QCOMPARE(entries(m_dir->path()), QStringList({QStringLiteral("a.src"), QStringLiteral("b.src"),
                                                  QStringLiteral("state")}));
    QVERIFY(entries(recovery()).isEmpty());
}

void tst_SafeWrite::failedInPlaceWritePutsTheCopyBack() {
    const QString a = m_dir->filePath(QStringLiteral("a.tap"));
    const QString b = m_dir->filePath(QStringLiteral("b.tap"));
    const QByteArray old(3000, 'o');
    QVERIFY(writeBytes(a, old));
    QVERIFY(::link(QFile::encodeName(a), QFile::encodeName(b)) == 0);
    // The write stops part-way at the size limit, even for root; the copy fits below it.
    const ChildProcess::Outcome out = ChildProcess::run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(4096);
        const QString error = SafeWrite::write(a, {}, QByteArray(100000, 'n'));
        if (!error.contains(QStringLiteral("too large")) ||
            !error.contains(QStringLiteral("old content")))
            return 10;
        return 0;
    });
    QCOMPARE(out.code, 0);
    QCOMPARE(readFile(a), old);
    QCOMPARE(readFile(b), old);
    QCOMPARE(entries(m_dir->path()), QStringList({QStringLiteral("a.tap"), QStringLiteral("b.tap"),
                                                  QStringLiteral("state")}));
    QVERIFY(entries(recovery()).isEmpty());
}

// A full disk, in each way of writing: the old content stays whole and nothing is left over.
void tst_SafeWrite::fullDiskLeavesTheOldContent_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only folder, in place") << QStringLiteral("read-only folder");
    QTest::newRow("hard link, in place") << QStringLiteral("hard link");
    QTest::newRow("replacing the file") << QStringLiteral("replace");
}

void tst_SafeWrite::fullDiskLeavesTheOldContent() {
    QFETCH(QString, how);
    const QString mountPoint = m_dir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mountPoint));
    const QByteArray old(20000, 'o');
    // A small file system of its own, in a mount namespace only the child sees.
    const ChildProcess::Outcome out = ChildProcess::run([&] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                    "size=128k,mode=0755") != 0)
            return ChildProcess::Unsupported;
        const QString file = mountPoint + QStringLiteral("/a.tap");
        QStringList expected{QStringLiteral("a.tap")};
        if (!writeBytes(file, old) || ::chown(QFile::encodeName(file).constData(),
                                              ChildProcess::Nobody, ChildProcess::Nobody) != 0)
            return ChildProcess::Unsupported;
        if (how != QLatin1String("read-only folder") &&
            ::chown(QFile::encodeName(mountPoint).constData(), ChildProcess::Nobody,
                    ChildProcess::Nobody) != 0)
            return ChildProcess::Unsupported;
        if (how == QLatin1String("hard link")) {
            if (::link(QFile::encodeName(file), QFile::encodeName(file + QStringLiteral("2"))) != 0)
                return ChildProcess::Unsupported;
            expected << QStringLiteral("a.tap2");
        }
        if (!ChildProcess::dropToNobody(QFile::encodeName(mountPoint).constData()))
            return ChildProcess::Unsupported;
        const QString error = SafeWrite::write(file, {}, QByteArray(1000000, 'n'));
        if (!error.contains(QStringLiteral("No space left")))
            return 12;
        if (readFile(file) != old)
            return 13;
        if (entries(mountPoint) != expected)
            return 14;
        return 0;
    });
    if (out.code == ChildProcess::Unsupported)
        QSKIP("No mount namespace for a small file system here, or nobody cannot reach it");
    QCOMPARE(out.code, 0);
    QVERIFY(entries(recovery()).isEmpty());
}

QString tst_SafeWrite::readOnlyFolderWithFile(const QByteArray& bytes) {
    const QString folder = m_dir->filePath(QStringLiteral("readonly"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/part.src");
    writeBytes(file, bytes);
    QFile::setPermissions(file, QFileDevice::Permissions(0x6644));
    if (::geteuid() == 0) {
        ::chown(QFile::encodeName(folder).constData(), ChildProcess::Nobody, ChildProcess::Nobody);
        ::chown(QFile::encodeName(file).constData(), ChildProcess::Nobody, ChildProcess::Nobody);
    }
    QFile::setPermissions(folder, QFileDevice::Permissions(0x5555));
    return file;
}

// As root every folder may be written: the write runs as nobody.
void tst_SafeWrite::readOnlyFolderIsWrittenInPlace() {
    const QString file = readOnlyFolderWithFile("N10 old\r\n");
    const ChildProcess::Outcome out = ChildProcess::run([&] {
        if (!ChildProcess::dropToNobody(QFile::encodeName(m_dir->path()).constData()))
            return ChildProcess::Unsupported;
        if (QFile(QFileInfo(file).absolutePath() + QStringLiteral("/probe"))
                .open(QIODevice::WriteOnly))
            return ChildProcess::Unsupported;
        const QString error = SafeWrite::write(file, "N10 ", "new\r\n");
        return error.isEmpty() ? 0 : 10;
    });
    if (out.code == ChildProcess::Unsupported)
        QSKIP("Cannot take on a user that the folder's permissions hold back and who reaches the "
              "temporary folder");
    QCOMPARE(out.code, 0);
    QCOMPARE(readFile(file), QByteArray("N10 new\r\n"));
    QCOMPARE(int(QFileInfo(file).permissions() & 0xf0ff), 0x6044);
    QCOMPARE(entries(QFileInfo(file).absolutePath()), QStringList({QStringLiteral("part.src")}));
    // The copy lived in the recovery folder, made for the owner only, and is gone.
    QVERIFY(QFileInfo(recovery()).isDir());
    QCOMPARE(int(QFileInfo(recovery()).permissions() & 0xf0ff), 0x7000);
    QVERIFY(entries(recovery()).isEmpty());
}

// The write is cut off by the kernel itself: past the size limit it ends the process.
void tst_SafeWrite::interruptedWriteIsPutBackAtTheNextStart() {
    const QByteArray old = QByteArray("N10 old\r\n").repeated(100);
    const QString file = readOnlyFolderWithFile(old);
    const ChildProcess::Outcome out = ChildProcess::run([&] {
        if (!ChildProcess::dropToNobody(QFile::encodeName(m_dir->path()).constData()))
            return ChildProcess::Unsupported;
        std::signal(SIGXFSZ, SIG_DFL);
        limitFileSize(8192);
        SafeWrite::write(file, {}, QByteArray(100000, 'n'));
        return 10;
    });
    if (out.code == ChildProcess::Unsupported)
        QSKIP("Cannot take on a user that the folder's permissions hold back and who reaches the "
              "temporary folder");
    QCOMPARE(out.signal, SIGXFSZ);
    // The kill came part-way through the new content.
    QVERIFY(readFile(file).startsWith(QByteArray(4096, 'n')));
    QVERIFY(!entries(recovery()).isEmpty());

    const QStringList told = SafeWrite::recoverInterrupted();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(file), qPrintable(told.first()));
    QCOMPARE(readFile(file), old);
    QVERIFY(entries(recovery()).isEmpty());
    QVERIFY(SafeWrite::recoverInterrupted().isEmpty());
}

// The same cut-off on a hard-linked file, which needs no other user; another program may save
// the file anew before the next start, and what it wrote is left alone.
void tst_SafeWrite::interruptedHardLinkedWrite_data() {
    QTest::addColumn<bool>("replacedSince");
    QTest::newRow("put back") << false;
    QTest::newRow("another program saved it since") << true;
}

void tst_SafeWrite::interruptedHardLinkedWrite() {
    QFETCH(bool, replacedSince);
    const QByteArray old = QByteArray("N10 old\r\n").repeated(100);
    const QString a = m_dir->filePath(QStringLiteral("a.src"));
    const QString b = m_dir->filePath(QStringLiteral("b.src"));
    QVERIFY(writeBytes(a, old));
    QVERIFY(::link(QFile::encodeName(a), QFile::encodeName(b)) == 0);
    const ChildProcess::Outcome out = ChildProcess::run([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        limitFileSize(8192);
        SafeWrite::write(a, {}, QByteArray(100000, 'n'));
        return 10;
    });
    QCOMPARE(out.signal, SIGXFSZ);
    QVERIFY(readFile(b).startsWith(QByteArray(4096, 'n')));
    if (replacedSince) {
        const QString fresh = m_dir->filePath(QStringLiteral("fresh"));
        QVERIFY(writeBytes(fresh, "theirs\r\n"));
        QVERIFY(::rename(QFile::encodeName(fresh), QFile::encodeName(a)) == 0);
    }

    const QStringList told = SafeWrite::recoverInterrupted();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(a), qPrintable(told.first()));
    if (replacedSince) {
        QCOMPARE(readFile(a), QByteArray("theirs\r\n"));
        // The old content is not lost: it is named in the message, beside the file.
        QVERIFY2(told.first().contains(QStringLiteral("kept in")), qPrintable(told.first()));
        const QStringList copies =
            QDir(m_dir->path())
                .entryList({QStringLiteral(".a.src.*.old")}, QDir::Files | QDir::Hidden);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readFile(m_dir->filePath(copies.first())), old);
    } else {
        QCOMPARE(readFile(a), old);
        QCOMPARE(readFile(b), old);
        QCOMPARE(entries(m_dir->path()),
                 QStringList(
                     {QStringLiteral("a.src"), QStringLiteral("b.src"), QStringLiteral("state")}));
    }
    QVERIFY(entries(recovery()).isEmpty());
    QVERIFY(SafeWrite::recoverInterrupted().isEmpty());
}

// kill -9 at random moments of in-place saves (PELMAR_KILL_TRIALS of them per case, 30 unless
// set): after the next start's recovery the file holds its old or its new content, whole, and
// nothing is left beside it or in the recovery folder.
void tst_SafeWrite::killedAtAnyMomentTheFileIsOldOrNew_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("hard link") << false;
    QTest::newRow("read-only folder") << true;
}

void tst_SafeWrite::killedAtAnyMomentTheFileIsOldOrNew() {
    QFETCH(bool, readOnlyFolder);
    const int trials = qEnvironmentVariableIsSet("PELMAR_KILL_TRIALS")
                           ? qEnvironmentVariableIntValue("PELMAR_KILL_TRIALS")
                           : 30;
    const QByteArray old = QByteArray("N10 G1 X12.5 Y-3 old\r\n").repeated(100000);
    // Longer and shorter new contents, so that a cut-off and a missing truncation both show.
    const QByteArray longer = QByteArray("N20 G0 X1 new\r\n").repeated(200000);
    const QByteArray shorter = QByteArray("N30 M30 new\r\n").repeated(50000);
    QString file;
    QStringList expected;
    if (readOnlyFolder) {
        if (::geteuid() != 0)
            QSKIP("The write runs as another user, which only root can take on");
        file = readOnlyFolderWithFile(old);
        expected = {QStringLiteral("part.src")};
    } else {
        file = m_dir->filePath(QStringLiteral("k.src"));
        QVERIFY(writeBytes(file, old));
        QVERIFY(::link(QFile::encodeName(file), QFile::encodeName(file + QStringLiteral("2"))) ==
                0);
        expected = {QStringLiteral("k.src"), QStringLiteral("k.src2"), QStringLiteral("state")};
    }
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray reach = QFile::encodeName(m_dir->path());

    // One save in a child, killed after delayUs unless negative (counted from the first new
    // byte in the file when aimed); the time it ran.
    auto save = [&](const QByteArray& bytes, qint64 delayUs, bool aimed, int* status) -> qint64 {
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            if (readOnlyFolder && !ChildProcess::dropToNobody(reach.constData()))
                ::_exit(ChildProcess::Unsupported);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1)
                ::_exit(2);
            const QString error = SafeWrite::write(file, {}, bytes);
            ::_exit(error.isEmpty() ? 0 : 10);
        }
        ::close(ready[1]);
        char go = 0;
        const bool started = ::read(ready[0], &go, 1) == 1;
        ::close(ready[0]);
        QElapsedTimer timer;
        timer.start();
        bool ended = false;
        if (started && aimed) {
            QFile watched(file);
            if (watched.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                // The second byte: the first is the same in every content.
                char second = old[1];
                while (second == old[1] && !ended) {
                    ended = ::waitpid(pid, status, WNOHANG) == pid;
                    if (!watched.seek(1) || watched.read(&second, 1) != 1)
                        break;
                }
            }
        }
        if (started && delayUs >= 0 && !ended) {
            ::usleep(useconds_t(delayUs));
            ::kill(pid, SIGKILL);
        }
        if (!ended)
            ::waitpid(pid, status, 0);
        return timer.nsecsElapsed() / 1000;
    };

    int status = 0;
    const qint64 whole = save(longer, -1, false, &status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == ChildProcess::Unsupported)
        QSKIP("Cannot take on a user that the folder's permissions hold back and who reaches "
              "the temporary folder");
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(readFile(file), longer);

    QRandomGenerator random(20);
    int finished = 0, untouched = 0, putBack = 0;
    for (int i = 0; i < trials; ++i) {
        QVERIFY(writeBytes(file, old)); // in place: the links stay links
        // Half the kills fall anywhere in the save, half while the new bytes go in.
        const QByteArray& bytes = i % 2 ? shorter : longer;
        const bool aimed = i % 4 >= 2;
        save(bytes, aimed ? random.bounded(1000) : qint64(random.bounded(double(whole) * 1.2)),
             aimed, &status);
        const QByteArray killedAt = readFile(file);
        const QStringList told = SafeWrite::recoverInterrupted();
        const QByteArray after = readFile(file);
        QVERIFY2(after == old || after == bytes, qPrintable(QString::number(i)));
        if (WIFEXITED(status)) {
            QCOMPARE(WEXITSTATUS(status), 0);
            QCOMPARE(after, bytes);
        }
        if (killedAt != old && killedAt != bytes) {
            ++putBack;
            QCOMPARE(after, old);
            QCOMPARE(told.size(), 1);
        } else {
            ++(after == old ? untouched : finished);
            // A kill between the journal's entry and the first byte, or between the last byte
            // and the entry's removal, leaves a whole file and an entry, which is told once.
            QVERIFY(told.size() <= 1);
        }
        QCOMPARE(entries(folder), expected);
        QVERIFY(entries(recovery()).isEmpty());
    }
    qInfo("%d kills over a %lld us save: %d found cut short and put back, %d untouched, "
          "%d already whole",
          trials, whole, putBack, untouched, finished);
}

void tst_SafeWrite::fifoInTheFilesPlaceIsRefused() {
    const QString path = m_dir->filePath(QStringLiteral("pipe.src"));
    FifoGuard fifo(path);
    QVERIFY(fifo.made());
    const QString error = SafeWrite::write(path, {}, "N10\r\n");
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    QVERIFY(!fifo.hadToUnblock());
}

// An entry of the journal decides what the next start removes and overwrites: a damaged or
// crafted one that names another file of the user's as the copy is set aside and told, and no
// file is touched; the program's own copy beside the file is put back as before.
void tst_SafeWrite::aJournalEntryIsActedOnOnlyForItsOwnCopy_data() {
    QTest::addColumn<QString>("copy");    // under the test's folder; "@" for the recovery folder
    QTest::addColumn<QString>("form");    // "file", "link" (to victim.txt) or "none"
    QTest::addColumn<bool>("whole");      // copy-whole
    QTest::addColumn<QString>("newHash"); // "target": the target's own content is the new one
    QTest::addColumn<bool>("acted");
    QTest::newRow("another file as the copy, copy-whole 0")
        << u"victim.txt"_qs << u"file"_qs << false << u""_qs << false;
    QTest::newRow("another file as a whole copy")
        << u"victim.txt"_qs << u"file"_qs << true << u""_qs << false;
    QTest::newRow("another file as the copy of a file written whole")
        << u"victim.txt"_qs << u"file"_qs << true << u"target"_qs << false;
    QTest::newRow("a copy of our name form linked to another file")
        << u".part.src.x1.old"_qs << u"link"_qs << true << u""_qs << false;
    QTest::newRow("a copy of our name form hard-linked to another file")
        << u".part.src.x1.old"_qs << u"hardlink"_qs << true << u""_qs << false;
    QTest::newRow("a file in the recovery folder not of our name form")
        << u"@notes.txt"_qs << u"file"_qs << true << u""_qs << false;
    QTest::newRow("our own copy beside the file")
        << u".part.src.x1.old"_qs << u"file"_qs << true << u""_qs << true;
    QTest::newRow("our own copy in the recovery folder")
        << u"@part.src.x1.old"_qs << u"file"_qs << true << u""_qs << true;
}

void tst_SafeWrite::aJournalEntryIsActedOnOnlyForItsOwnCopy() {
    QFETCH(QString, copy);
    QFETCH(QString, form);
    QFETCH(bool, whole);
    QFETCH(QString, newHash);
    QFETCH(bool, acted);
    QVERIFY(QDir().mkpath(recovery()));
    const QByteArray old = "N10 old\r\n";
    const QByteArray torn = "N10 ne";
    const QString target = m_dir->filePath(QStringLiteral("part.src"));
    const QString victim = m_dir->filePath(QStringLiteral("victim.txt"));
    QVERIFY(writeBytes(target, torn));
    QVERIFY(writeBytes(victim, old)); // as long as the old content, to pass for its copy
    QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner);
    const QString copyPath =
        copy.startsWith(u'@') ? recovery() + u'/' + copy.mid(1) : m_dir->filePath(copy);
    if (copyPath != victim) {
        if (form == u"link")
            QVERIFY(QFile::link(victim, copyPath));
        else if (form == u"hardlink")
            QVERIFY(::link(QFile::encodeName(victim), QFile::encodeName(copyPath)) == 0);
        else
            QVERIFY(writeBytes(copyPath, old));
        QFile::setPermissions(copyPath, QFile::ReadOwner | QFile::WriteOwner);
    }
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
    const QByteArray content = newHash == u"target" ? torn : QByteArray("N10 new\r\n");
    const QByteArray entry =
        "target " + QFile::encodeName(target).toHex() + "\ncopy " +
        QFile::encodeName(copyPath).toHex() + "\nold-size " + QByteArray::number(old.size()) +
        "\nnew-size " + QByteArray::number(content.size()) + "\nnew-sha256 " +
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "\ndevice " +
        QByteArray::number(quint64(st.st_dev)) + "\ninode " +
        QByteArray::number(quint64(st.st_ino)) + "\ncopy-whole " + (whole ? "1" : "0") + "\n";
    const QString journal = recovery() + QStringLiteral("/part.src.x1.journal");
    QVERIFY(writeBytes(journal, entry));

    const QStringList told = SafeWrite::recoverInterrupted();
    QCOMPARE(told.size(), 1);
    QCOMPARE(readFile(victim), old);
    QVERIFY(QFileInfo(victim).isFile());
    if (acted) {
        QCOMPARE(readFile(target), old);
        QVERIFY2(told.first().contains(QStringLiteral("has been put back")),
                 qPrintable(told.first()));
        QVERIFY(!QFileInfo::exists(copyPath));
        QVERIFY(entries(recovery()).isEmpty());
    } else {
        QCOMPARE(readFile(target), torn);
        QVERIFY2(told.first().startsWith(QStringLiteral("The journal entry ") + journal +
                                         QStringLiteral(" of an interrupted save was not acted "
                                                        "on")),
                 qPrintable(told.first()));
        QVERIFY(QFileInfo(copyPath).isSymLink() || QFileInfo(copyPath).isFile());
        QCOMPARE(entries(recovery()).filter(QStringLiteral(".journal")),
                 QStringList(QStringLiteral("part.src.x1.journal.bad")));
    }
    // Told once: the entry set aside is not read again.
    QVERIFY(SafeWrite::recoverInterrupted().isEmpty());
}

// However long the path or the name (up to the system's limit of 255 bytes), the in-place
// write of a hard-linked file goes ahead under a journal, and a kill part-way is put back.
void tst_SafeWrite::interruptedWriteOfALongNameIsPutBack_data() {
    QTest::addColumn<int>("depth");     // folders of 200 bytes on the way
    QTest::addColumn<int>("nameBytes"); // of the file's name

    QTest::newRow("path of 1,250 bytes") << 6 << 20;
    QTest::newRow("name of 230 bytes") << 0 << 230;
    QTest::newRow("name of 240 bytes") << 0 << 240;
    QTest::newRow("name of 255 bytes") << 0 << 255;
    QTest::newRow("both long") << 5 << 255;
}

void tst_SafeWrite::interruptedWriteOfALongNameIsPutBack() {
    QFETCH(int, depth);
    QFETCH(int, nameBytes);
    QString folder = m_dir->path();
    for (int i = 0; i < depth; ++i)
        folder += u'/' + QString(200, QChar(u'a' + i));
    QVERIFY(QDir().mkpath(folder));
    const QString name = QString(nameBytes - 4, u'n') + QStringLiteral(".src");
    const QString a = folder + u'/' + name;
    const QString b = folder + QStringLiteral("/b.src");
    const QByteArray old = QByteArray("N10 old\r\n").repeated(100);
    QVERIFY(writeBytes(a, old));
    QVERIFY(::link(QFile::encodeName(a), QFile::encodeName(b)) == 0);

    const ChildProcess::Outcome out = ChildProcess::run([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        limitFileSize(8192);
        SafeWrite::write(a, {}, QByteArray(100000, 'n'));
        return 10;
    });
    QCOMPARE(out.signal, SIGXFSZ);
    QVERIFY(readFile(b).startsWith(QByteArray(4096, 'n')));

    const QStringList told = SafeWrite::recoverInterrupted();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("has been put back")), qPrintable(told.first()));
    QCOMPARE(readFile(a), old);
    QCOMPARE(readFile(b), old);
    QStringList expected{QStringLiteral("b.src"), name};
    if (depth == 0)
        expected << QStringLiteral("state");
    QCOMPARE(entries(folder), expected);
    QVERIFY(entries(recovery()).isEmpty());

    // Not interrupted, the same save simply succeeds.
    const QString error = SafeWrite::write(a, {}, "N20 new\r\n");
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(b), QByteArray("N20 new\r\n"));
}

// An entry that cannot be read is never skipped silently: it is told once, naming it, and set
// aside where it stays.
void tst_SafeWrite::unreadableJournalEntryIsToldAndSetAside() {
    QVERIFY(QDir().mkpath(recovery()));
    const QString entry = recovery() + QStringLiteral("/part.src.0123.journal");
    QVERIFY(writeBytes(entry, "target 2f746d70\ncopy zz\nold-size many\n"));

    const QStringList told = SafeWrite::recoverInterrupted();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(entry) && told.first().contains(QStringLiteral(".bad")),
             qPrintable(told.first()));
    QCOMPARE(entries(recovery()), QStringList({QStringLiteral("part.src.0123.journal.bad")}));
    QVERIFY(SafeWrite::recoverInterrupted().isEmpty());
}

// A name holding a byte that is not UTF-8 (Qt's QSaveFile cannot reach it), each way of
// writing: the file of that name gets the new content with its mode, nothing else is left, and
// an interrupted in-place write is put back at the next start, the line naming the byte "\xFF".
void tst_SafeWrite::aNameWithAByteThatIsNotUtf8_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("replaced") << "replaced";
    QTest::newRow("through a symbolic link") << "link";
    QTest::newRow("hard-linked, in place") << "in place";
    QTest::newRow("in place, interrupted") << "interrupted";
}

void tst_SafeWrite::aNameWithAByteThatIsNotUtf8() {
    QFETCH(QString, how);
    const QByteArray folder = QFile::encodeName(m_dir->path());
    const QString file = NativeName::decode(folder + "/part\xff.src");
    const QByteArray old = QByteArray("N10 old\r\n").repeated(100);
    writeFile(file, old);
    QVERIFY(::chmod((folder + "/part\xff.src").constData(), 0640) == 0);
    QByteArrayList expected{"part\xff.src", "state"};
    QString written = file;
    if (how == QLatin1String("link")) {
        QVERIFY(::symlink("part\xff.src", (folder + "/link.src").constData()) == 0);
        written = m_dir->filePath(QStringLiteral("link.src"));
        expected.prepend("link.src");
    } else if (how != QLatin1String("replaced")) {
        QVERIFY(::link((folder + "/part\xff.src").constData(), (folder + "/b.src").constData()) ==
                0);
        expected.prepend("b.src");
    }
    if (how == QLatin1String("interrupted")) {
        const ChildProcess::Outcome out = ChildProcess::run([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            limitFileSize(8192);
            SafeWrite::write(file, {}, QByteArray(100000, 'n'));
            return 10;
        });
        QCOMPARE(out.signal, SIGXFSZ);
        QVERIFY(readFile(file).startsWith(QByteArray(4096, 'n')));
        const QStringList told = SafeWrite::recoverInterrupted();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(m_dir->path() + QStringLiteral("/part\\xFF.src")) &&
                     told.first().contains(QStringLiteral("has been put back")),
                 qPrintable(told.first()));
        QCOMPARE(readFile(file), old);
    } else {
        const QString error = SafeWrite::write(written, "N20 ", "new\r\n");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(readFile(file), QByteArray("N20 new\r\n"));
    }
    // Qt lists the byte as U+FFFD: the names are compared as the system has them.
    QByteArrayList native;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                native << QByteArray(e->d_name);
        ::closedir(d);
    }
    std::sort(native.begin(), native.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(native, expected);
    struct stat st {};
    QVERIFY(::stat((folder + "/part\xff.src").constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QVERIFY(entries(recovery()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_SafeWrite)
#include "tst_SafeWrite.moc"
