#include "cli/Commands.h"

#include "findfiles/FindStart.h"
#include "findfiles/TRspFind.h"
#include "platform/HostPaths.h"

#include <QEventLoop>

namespace {

const char* kFindUsage = "usage: pelmar find [--subdirs] [--case] FOLDER MASK [TEXT]\n";

} // namespace

/// Runs the finder of the Find Files page and prints each found entry as the page lists it.
int runFindCommand(CliContext& ctx) {
    bool subdirs = false;
    bool caseSensitive = false;
    QStringList positional;
    for (const QString& a : ctx.args) {
        if (a == QLatin1String("--subdirs"))
            subdirs = true;
        else if (a == QLatin1String("--case"))
            caseSensitive = true;
        else if (a.startsWith(QLatin1String("--")) && positional.isEmpty())
            return (ctx.err << "pelmar find: unknown option '" << a << "'\n" << kFindUsage), 2;
        else
            positional << a;
    }
    if (positional.size() < 2 || positional.size() > 3) {
        ctx.err << kFindUsage;
        return 2;
    }
    const FindStart start(positional.at(0));
    const HostPaths hostPaths(&ctx.settings);
    TRspFind finder;
    finder.setDriveRoot([&hostPaths](QChar letter) { return hostPaths.driveRoot(letter); });
    start.applyTo(finder);
    finder.setFileMask(positional.at(1));
    finder.setContainingText(positional.value(2));
    finder.setCaseSensitive(caseSensitive);

    QEventLoop loop;
    QObject::connect(&finder, &TRspFind::OnChangeDirectory, &loop, [&](const QString& directory) {
        // A search without subfolders is over at the first subfolder.
        if (!subdirs && start.leavesStart(directory)) {
            finder.stop();
            loop.quit();
        }
    });
    QObject::connect(&finder, &TRspFind::OnFileFound, &loop,
                     [&](const QString& directory, const FoundFileInfo& info) {
                         ctx.out << FindStart::entryPath(directory, info.name) << '\n';
                         ctx.out.flush();
                     });
    QObject::connect(&finder, &TRspFind::OnCompleted, &loop, &QEventLoop::quit);
    if (!finder.start()) {
        ctx.err << "pelmar find: the text must be shorter than 32767 bytes\n";
        return 2;
    }
    loop.exec();
    return 0;
}
