#pragma once

#include "findfiles/FindStart.h"
#include "findfiles/TRspFind.h"
#include "support/TempTree.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>

/// Handles events as they come (without the polling pauses of QTest::qWaitFor) until
/// done() holds or the time is up.
template <typename Done> bool waitUntil(Done done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

/// Waits until the finder's worker has ended, then handles whatever it handed over before it
/// ended: after this nothing of that walk can arrive any more.
/// The entries of a folder in the order the file system lists them (what the walk follows).
inline QStringList listedEntries(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent* d = dir ? ::readdir(dir) : nullptr)
        if (d->d_name[0] != '.')
            names << QFile::decodeName(d->d_name);
    if (dir)
        ::closedir(dir);
    return names;
}

inline bool drainEnded(TRspFind& finder) {
    if (!waitUntil([&] { return !finder.isRunning(); }))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

/// A temporary folder to build trees in, and a recorder of a finder's events as text:
/// "dir <folder>", "file <path>" and "done".
class FinderFixture {
public:
    FinderFixture() = default;
    ~FinderFixture() { removeTree(tmp.path()); }
    FinderFixture(const FinderFixture&) = delete;
    FinderFixture& operator=(const FinderFixture&) = delete;

    QTemporaryDir tmp;
    QStringList events;

    QString path(const QString& rel) const { return tmp.path() + QLatin1Char('/') + rel; }

    void write(const QString& rel, const QByteArray& bytes) const {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void mkdir(const QString& rel) const { QVERIFY(QDir().mkpath(path(rel))); }

    /// Without folders nothing listens to the folder reports (the walk then runs ahead).
    void record(TRspFind& finder, bool folders = true) {
        if (folders)
            QObject::connect(&finder, &TRspFind::OnChangeDirectory, &finder,
                             [this](const QString& d) { events << QStringLiteral("dir ") + d; });
        QObject::connect(&finder, &TRspFind::OnFileFound, &finder,
                         [this](const QString& d, const FoundFileInfo& info) {
                             events << QStringLiteral("file ") + FindStart::entryPath(d, info.name);
                         });
        QObject::connect(&finder, &TRspFind::OnCompleted, &finder,
                         [this] { events << QStringLiteral("done"); });
    }

    /// Runs the walk to its end (at most a few seconds).
    bool runToEnd(TRspFind& finder) {
        events.clear();
        if (!finder.start())
            return false;
        return waitUntil([&] { return events.contains(QStringLiteral("done")); });
    }

    QStringList found() const {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(QLatin1String("file ")))
                out << e.mid(5);
        return out;
    }
    QStringList folders() const {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(QLatin1String("dir ")))
                out << e.mid(4);
        return out;
    }
};
