#include "cli/Commands.h"

#include "findfiles/FindStart.h"
#include "findfiles/FinderWalk.h"
#include "findfiles/TRspFind.h"
#include "platform/HostPaths.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const char* kFindUsage =
    "usage: pelmar find [--subdirs] [--case] [--threads N] [-0] [--] FOLDER MASK [TEXT]\n";

/// "C:", "c:\jobs": a drive and a folder on it, through the drive table.
bool isDriveForm(const QString& folder) {
    return folder.size() >= 2 && folder.at(1) == QLatin1Char(':') &&
           folder.at(0).toUpper() >= QLatin1Char('A') && folder.at(0).toUpper() <= QLatin1Char('Z');
}

bool toTerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(STDOUT_FILENO) == 1;
#else
    return true;
#endif
}

/// The listed path of a found entry in the file system's own bytes: the folder as listed,
/// then the name as the folder's listing gave it.
QByteArray nativePathOf(const FindStart& start, const QString& directory,
                        const FoundFileInfo& info) {
    const QString listed = start.pathOf(directory, info.name);
    if (info.native.isEmpty())
        return NativeName::encode(listed);
    return NativeName::encode(listed.left(listed.size() - info.name.size())) + info.native;
}

} // namespace

/// Runs the finder of the Find Files page and prints each found entry as the page lists it.
/// FOLDER is a drive form ("P:", "p:\jobs") mapped through the drive table, or else a host
/// folder, absolute or relative, searched as it stands.
int runFindCommand(CliContext& ctx) {
    bool subdirs = false;
    bool caseSensitive = false;
    bool nulSeparated = false;
    bool optionsDone = false;
    int threads = 0;
    QStringList positional;
    for (int i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args.at(i);
        if (optionsDone) {
            positional << a;
        } else if (a == QLatin1String("--")) {
            optionsDone = true;
        } else if (a == QLatin1String("--subdirs")) {
            subdirs = true;
        } else if (a == QLatin1String("-0")) {
            nulSeparated = true;
        } else if (a == QLatin1String("--case")) {
            caseSensitive = true;
        } else if (a == QLatin1String("--threads") && positional.isEmpty()) {
            bool ok = false;
            threads = i + 1 < ctx.args.size() ? ctx.args.at(i + 1).toInt(&ok) : 0;
            if (!ok || threads < 1)
                return (ctx.err << "pelmar find: --threads takes a number of 1 or more\n"
                                << kFindUsage),
                       2;
            ++i;
        } else if (a.startsWith(QLatin1String("--")) && positional.isEmpty()) {
            return (ctx.err << "pelmar find: unknown option '" << a
                            << "' (see pelmar find --help)\n"),
                   2;
        } else {
            positional << a;
        }
    }
    if (positional.size() < 2 || positional.size() > 3) {
        ctx.err << kFindUsage;
        return 2;
    }
    const QString folder = positional.at(0);
    const HostPaths hostPaths(&ctx.settings);
    const std::function<QString(QChar)> driveRoot = [&hostPaths](QChar letter) {
        return hostPaths.driveRoot(letter);
    };
    const bool drive = isDriveForm(folder);
    const QString host = drive ? FinderWalk::hostPathOf(folder, driveRoot) : folder;
    if (host.isEmpty() || !NativeFile::isFolder(host)) {
        ctx.err << "pelmar find: no such folder '" << NativeName::shown(folder) << "'\n";
        return 2;
    }
    const FindStart start = drive ? FindStart(folder) : FindStart::hostFolder(folder);
    TRspFind finder;
    finder.setDriveRoot(driveRoot);
    start.applyTo(finder);
    finder.setFileMask(positional.at(1));
    finder.setContainingText(positional.value(2));
    finder.setCaseSensitive(caseSensitive);
    finder.setThreads(threads);

    const bool flushEach = toTerminal();
    QEventLoop loop;
    if (!subdirs) {
        QObject::connect(&finder, &TRspFind::OnChangeDirectory, &loop,
                         [&](const QString& directory) {
                             // A search without subfolders is over at the first subfolder.
                             if (start.leavesStart(directory)) {
                                 finder.stop();
                                 loop.quit();
                             }
                         });
    }
    // Each name goes out as the file system has it (bytes that are no UTF-8 among them), ended
    // by a line break or, with -0, by a NUL byte, since a name may hold a line break.
    const char end = nulSeparated ? '\0' : '\n';
    qint64 found = 0;
    QObject::connect(&finder, &TRspFind::OnFileFound, &loop,
                     [&](const QString& directory, const FoundFileInfo& info) {
                         QByteArray line = nativePathOf(start, directory, info);
                         line.append(end);
                         ctx.out.flush();
                         if (QIODevice* device = ctx.out.device())
                             device->write(line);
                         else
                             ctx.out << QString::fromUtf8(line);
                         if (flushEach)
                             ctx.out.flush();
                         ++found;
                     });
    QObject::connect(&finder, &TRspFind::OnCompleted, &loop, &QEventLoop::quit);
    if (!finder.start()) {
        ctx.err << "pelmar find: the text must be shorter than 32767 bytes\n";
        return 2;
    }
    loop.exec();
    // As grep's: 1 when nothing was found.
    return found > 0 ? 0 : 1;
}
