#include "cli/Commands.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char* kUsage =
    "usage: pelmar scan ITEM FILE...        list the lines of one search item\n"
    "       pelmar scan --items             list the search items\n"
    "       pelmar associated [--json] FILE...  check the files a program pulls in\n"
    "       pelmar find [--subdirs] [--case] FOLDER MASK [TEXT]  find files holding a text\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelmar Editor"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err : out) << kUsage;
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    SettingsStore settings(SettingsStore::defaultFilePath(), SettingsStore::Mode::ReadOnly);
    CliContext ctx{args, out, err, settings};
    int code = 2;
    if (command == QLatin1String("scan"))
        code = runScanCommand(ctx);
    else if (command == QLatin1String("associated"))
        code = runAssociatedCommand(ctx);
    else if (command == QLatin1String("find"))
        code = runFindCommand(ctx);
    else
        err << "pelmar: unknown command '" << command << "'\n" << kUsage;
    out.flush();
    err.flush();
    return code;
}
