#include "platform/RuntimeFolder.h"

#include "platform/NativeName.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

bool RuntimeFolder::isPrivate(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (path.isEmpty() || ::lstat(NativeName::encode(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
#else
    return !path.isEmpty() && QDir(path).exists();
#endif
}

QString RuntimeFolder::locate() {
#ifdef Q_OS_UNIX
    // A runtime folder the session names is the one: when it is not private there is none,
    // rather than a place of our choosing the session does not know of.
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!named.isEmpty())
        return isPrivate(named) ? named : QString();
    const QString own =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("pelmar-editor-") + QString::number(::geteuid()));
    // Made with its mode at once; one made by someone else, or earlier with other rights, is
    // not taken over.
    ::mkdir(NativeName::encode(own).constData(), 0700);
    return isPrivate(own) ? own : QString();
#else
    return QDir::tempPath();
#endif
}
