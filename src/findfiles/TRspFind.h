#pragma once

#include "findfiles/FinderWalk.h"
#include "findfiles/FoundFileInfo.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

/// The file finder: walks drives and folders on a worker thread of its own and reports
/// every folder it enters, every entry that matches and the end of the walk.
///
/// The events arrive on the thread the finder lives in, through its event loop, in the walk's
/// order. Found entries are handed over in batches: the worker goes on testing files while
/// their handlers run, a bounded number of reports ahead. A folder report it waits for, so
/// that the folder is listed only once its handler has returned (a stop there examines
/// nothing of it). Once stop is called no event of that walk reaches a handler, OnCompleted
/// included, and a stop from a handler holds back every report after it; pause halts the
/// worker where it stands, reading and delivering nothing until resume.
class TRspFind : public QObject {
    Q_OBJECT
public:
    explicit TRspFind(QObject* parent = nullptr);
    ~TRspFind() override;

    /// The drive letters to walk; on assignment upper-cased, all but the letters A to Z dropped.
    QString Drives() const { return m_drives; }
    void setDrives(const QString& drives);
    /// Folders on each drive ("\parts", "parts", "C:\parts"); empty: each drive's root.
    QStringList Directories() const { return m_directories; }
    void setDirectories(const QStringList& directories) { m_directories = directories; }
    /// Host folders ("/home/ann/parts", "parts") walked as they stand after the drives,
    /// reported with "/" separators.
    QStringList hostDirectories() const { return m_hostDirectories; }
    void setHostDirectories(const QStringList& folders) { m_hostDirectories = folders; }
    /// "*" and "?", letter case ignored, blanks at the end ignored.
    QString FileMask() const { return m_fileMask; }
    void setFileMask(const QString& mask) { m_fileMask = mask; }
    /// The text a file must hold, as UTF-8 bytes or, where the text has a Windows-1252 form,
    /// as those; empty: every matching entry is reported.
    QString ContainingText() const { return m_containingText; }
    void setContainingText(const QString& text) { m_containingText = text; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool on) { m_caseSensitive = on; }
    /// The threads that test file contents: 0 (the default) for one per core, 1 for the
    /// worker alone. What is reported, and in what order, is the same for every count.
    int threads() const { return m_threads; }
    void setThreads(int threads) { m_threads = threads < 0 ? 0 : threads; }
    QThread::Priority ThreadPriority() const { return m_priority; }
    void setThreadPriority(QThread::Priority priority) { m_priority = priority; }
    /// The host folder of a drive letter (empty when the letter is not mapped).
    void setDriveRoot(std::function<QString(QChar)> driveRoot) {
        m_driveRoot = std::move(driveRoot);
    }

    /// False for a text that the finder refuses (32767 bytes or more).
    static bool acceptsText(const QString& text);

    /// Begins a new walk with the current settings and returns at once. An earlier walk is
    /// stopped and waited for; its events still pending are dropped. Returns false, and
    /// walks nothing, when the text is refused.
    bool start();
    /// Walks with the current settings on the calling thread, each report going straight to
    /// the listener as the walk makes it: no events, no thread of its own, no waiting for a
    /// handler. For a caller that pauses nothing and runs no event loop, such as the command
    /// line. Returns false, and walks nothing, when the text is refused.
    bool walkHere(FinderWalk::Listener& listener) const;
    /// Asks the walk to end; returns at once.
    void stop();
    void pause();
    void resume();

    /// True from start until the worker has ended.
    bool isRunning() const;
    bool isPaused() const;

Q_SIGNALS:
    /// directory is the folder that holds the entry, without a separator at its end.
    void OnFileFound(const QString& directory, const FoundFileInfo& info);
    void OnChangeDirectory(const QString& directory);
    void OnCompleted();

private:
    class Worker;
    friend class Worker;
    /// Hands the reports the worker has queued to their handlers, in order, until a stop or a
    /// pause; what a pause holds back is delivered on resume.
    void deliverReports(const std::shared_ptr<Worker>& worker);
    void endWorker();
    FinderSettings walkSettings() const;

    QString m_drives;
    QStringList m_directories;
    QStringList m_hostDirectories;
    QString m_fileMask = QStringLiteral("*");
    QString m_containingText;
    bool m_caseSensitive = false;
    int m_threads = 0;
    QThread::Priority m_priority = QThread::NormalPriority;
    std::function<QString(QChar)> m_driveRoot;

    std::shared_ptr<Worker> m_worker;
    std::unique_ptr<QThread> m_thread;
};
