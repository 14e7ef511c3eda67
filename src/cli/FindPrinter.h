#pragma once

#include "findfiles/FindStart.h"
#include "findfiles/FinderWalk.h"

#include <QByteArray>
#include <QString>

#include <atomic>

class QTextStream;

/// What `pelmar find` does with the walk's reports, on the walk's own thread: each found
/// entry's path goes out as the file system has it, in the walk's order, gathered into large
/// writes (one a line when standard output is a terminal). A search without subfolders ends
/// at the first folder that is not the start.
class FindPrinter : public FinderWalk::Listener {
public:
    FindPrinter(const FindStart& start, bool subdirs, char end, QTextStream& out, bool flushEach);

    bool stopRequested() const override { return m_stop.load(std::memory_order_acquire); }
    void holdWhilePaused() override {}
    const std::atomic<bool>* attention() const override { return &m_stop; }
    bool foldersHeard() const override { return !m_subdirs; }
    void changeDirectory(const QString& directory) override;
    void fileFound(const QString& directory, const FoundFileInfo& info) override;

    /// Writes what is gathered, through to the system.
    void flush();
    qint64 found() const { return m_found; }

private:
    const FindStart& m_start;
    const bool m_subdirs;
    const char m_end;
    QTextStream& m_out;
    const bool m_flushEach;
    std::atomic<bool> m_stop{false};
    qint64 m_found = 0;
    QString m_folder;         ///< the folder of the last entry found
    QByteArray m_folderBytes; ///< its path as listed, with the separator after it
    QByteArray m_pending;
};
