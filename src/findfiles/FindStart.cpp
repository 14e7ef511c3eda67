/*
 * Turns a given start folder into finder settings and into the path rules for its results. The
 * constructor decides once between host folder and drive path, and applyTo, leavesStart and pathOf
 * follow that m_host flag.
 */
#include "findfiles/FindStart.h"

#include "findfiles/TRspFind.h"

#include <QDir>

FindStart::FindStart(const QString& text) : m_text(text) {
#ifndef Q_OS_WIN
    if (text.startsWith(QLatin1Char('/'))) {
        m_host = true;
        m_hostFolder = text;
    } else if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/"))) {
        m_host = true;
        // mid(1) keeps the slash: "~/docs" becomes the home folder plus "/docs".
        m_hostFolder = QDir::homePath() + text.mid(1);
    }
#endif
}

FindStart FindStart::hostFolder(const QString& folder) {
    FindStart start(folder);
    start.m_host = true;
    start.m_hostFolder = folder;
    return start;
}

void FindStart::applyTo(TRspFind& finder) const {
    if (m_host) {
        // Each branch clears the other kind of start, so a finder used before keeps no old folder.
        finder.setDrives(QString());
        finder.setDirectories({});
        finder.setHostDirectories({m_hostFolder});
        return;
    }
    finder.setHostDirectories({});
    finder.setDrives(m_text.left(1));
    finder.setDirectories({m_text.mid(2)});
}

bool FindStart::leavesStart(const QString& reportedFolder) const {
    if (m_host)
        return trimmed(reportedFolder) != trimmed(m_hostFolder);
    return trimmed(reportedFolder).compare(trimmed(m_text), Qt::CaseInsensitive) != 0;
}

QString FindStart::entryPath(const QString& folder, const QString& name) {
    if (folder.startsWith(QLatin1Char('/')))
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    return folder + QLatin1Char('\\') + name;
}

QString FindStart::pathOf(const QString& folder, const QString& name) const {
    // A relative host folder such as "src" has no leading slash, so entryPath would join it with a
    // backslash.
    if (m_host)
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    return entryPath(folder, name);
}

QString FindStart::trimmed(QString folder) {
    // Leaves "/" itself intact, which would otherwise become empty.
    const qsizetype keep = folder.startsWith(QLatin1Char('/')) ? 1 : 0;
    while (folder.size() > keep &&
           (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    return folder;
}
