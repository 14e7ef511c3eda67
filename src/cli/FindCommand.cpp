#include "cli/Commands.h"
#include "cli/FindPrinter.h"

#include "findfiles/FindStart.h"
#include "findfiles/FinderWalk.h"
#include "findfiles/TRspFind.h"
#include "platform/HostPaths.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"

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
    // The size test comes first because at() must not be called beyond the end of the string. "p:"
    // passes, "1:" does not.
    return folder.size() >= 2 && folder.at(1) == QLatin1Char(':') &&
           folder.at(0).toUpper() >= QLatin1Char('A') && folder.at(0).toUpper() <= QLatin1Char('Z');
}

bool toTerminal() {
#ifdef Q_OS_UNIX
    // On a terminal each hit is flushed at once. Into a pipe or a file, hits may collect in the
    // stream's buffer, which is cheaper.
    return ::isatty(STDOUT_FILENO) == 1;
#else
    return true;
#endif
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

    // The walk runs here and hands each report straight to the printer: nothing on the
    // command line pauses it, and nothing needs a handler's answer.
    FindPrinter printer(start, subdirs, nulSeparated ? '\0' : '\n', ctx.out, toTerminal());
    if (!finder.walkHere(printer)) {
        ctx.err << "pelmar find: the text must be shorter than 32767 bytes\n";
        return 2;
    }
    printer.flush();
    // As grep's: 1 when nothing was found.
    return printer.found() > 0 ? 0 : 1;
}
