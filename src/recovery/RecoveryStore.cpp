/*
 * Keeps snapshots as files in one folder and finds the ones an ended process left. A write makes
 * the folder if needed, puts header, head and body through a temporary file and renames it into
 * place. At start orphans() lists what can be offered, and readBody() later fetches the bytes of
 * one entry, checking the file afresh. Both compare the size the header promises with the size on
 * disk, and hand a file that fails to setAside(). The object holds nothing but the folder's path,
 * so the disk is the shared state.
 */
#include "recovery/RecoveryStore.h"

#include "files/SafeWrite.h"
#include "platform/NativeName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A rename is on the disk only once its folder is.
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    // Syncing is an extra: when the folder cannot be opened, the write or removal before it still
    // counts as done.
    const int fd = ::open(NativeName::encode(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

bool isSnapshotName(const QString& name) {
    static const QRegularExpression re(QStringLiteral(
        "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.snapshot$"));
    return re.match(name).hasMatch();
}

// What a write cut off by a kill leaves: the snapshot's name and six characters.
bool isLeftTemporary(const QString& name) {
    static const QRegularExpression re(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"
                       "\\.snapshot\\.[A-Za-z0-9]{6}$"));
    return re.match(name).hasMatch();
}

} // namespace

QString RecoveryStore::defaultFolder() {
    return SafeWrite::recoveryFolder();
}

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

QString RecoveryStore::newName() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + Suffix;
}

bool RecoveryStore::ensureFolder(QString* error) const {
    const QFileInfo info(m_folder);
    if (info.isDir())
        return true;
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("Cannot create the folder \"%1\".").arg(m_folder);
        return false;
    }
    // Only a folder made here gets the owner-only mode; one that exists already returned above
    // with its mode untouched.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

QString RecoveryStore::write(const QString& name, RecoverySnapshot snapshot, QByteArrayView head,
                             QByteArrayView body) const {
    QString error;
    if (!ensureFolder(&error))
        return error;
    // Must come before header(), which records the size. A 3-byte BOM and 100 bytes of text give
    // 103, and readers later expect the file to be exactly 103 bytes longer than its header.
    snapshot.bodySize = head.size() + body.size();
    const QByteArray header = snapshot.header();
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
#ifdef Q_OS_UNIX
    ::fchmod(file.handle(), S_IRUSR | S_IWUSR);
#else
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
#endif
    if (!SafeWrite::writeAll(file, header) || !SafeWrite::writeAll(file, head) ||
        !SafeWrite::writeAll(file, body)) {
        // Read before cancelWriting(), which sets an error of its own.
        error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    syncFolder(m_folder);
    return QString();
}

void RecoveryStore::remove(const QString& name) const {
    if (QFile::remove(QDir(m_folder).filePath(name)))
        syncFolder(m_folder);
}

// Numbers start at 2: with "x.snapshot.bad" and "x.snapshot.bad2" present, the file becomes
// "x.snapshot.bad3". The new name no longer ends in Suffix, so orphans() passes over it from then
// on.
QString RecoveryStore::setAside(const QString& name) const {
    QDir dir(m_folder);
    QString target = name + QStringLiteral(".bad");
    for (int n = 2; dir.exists(target); ++n)
        target = name + QStringLiteral(".bad") + QString::number(n);
    dir.rename(name, target);
    return target;
}

QList<RecoveryStore::Entry> RecoveryStore::orphans() const {
    QList<Entry> found;
    const QDir dir(m_folder);
    if (!dir.exists())
        return found;
    // A temporary file younger than an hour may belong to a write another process has under way.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& info : files) {
        const QString name = info.fileName();
        if (isLeftTemporary(name)) {
            if (info.lastModified().toUTC() < longAgo)
                QFile::remove(info.filePath());
            continue;
        }
        // The journal of interrupted saves and its copies live here too.
        if (!name.endsWith(Suffix))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Enough to judge a file without loading its body, which may be large.
        const QByteArray start = file.read(RecoverySnapshot::MaxHeaderSize);
        qsizetype headerSize = 0;
        const auto snapshot = RecoverySnapshot::parseHeader(start, &headerSize);
        // Closed before setAside() may rename it, since Windows refuses to rename a file held open
        // this way.
        file.close();
        // Too long is as damaged as too short: a 400-byte header promising 103 bytes needs a file
        // of exactly 503.
        if (!isSnapshotName(name) || !snapshot || headerSize + snapshot->bodySize != info.size()) {
            setAside(name);
            continue;
        }
        if (snapshot->process.isRunning())
            continue;
        found.append({name, *snapshot});
    }
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.snapshot.snapshotTime < b.snapshot.snapshotTime;
    });
    return found;
}

std::optional<QByteArray> RecoveryStore::readBody(const Entry& entry) const {
    QFile file(QDir(m_folder).filePath(entry.name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(RecoverySnapshot::MaxHeaderSize);
    qsizetype headerSize = 0;
    const auto snapshot = RecoverySnapshot::parseHeader(start, &headerSize);
    // The size comes from the header as read now, not from the entry, because the file may have
    // changed since orphans() listed it. Just this check sets the file aside; a failed open, seek
    // or read leaves it where it is.
    if (!snapshot || headerSize + snapshot->bodySize != file.size()) {
        file.close();
        setAside(entry.name);
        return std::nullopt;
    }
    if (!file.seek(headerSize))
        return std::nullopt;
    QByteArray body = file.read(snapshot->bodySize);
    if (body.size() != snapshot->bodySize)
        return std::nullopt;
    return body;
}
