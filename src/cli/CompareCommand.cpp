/*
 * Turns the arguments of the compare subcommand into a CompareOptions, loads both files whole and
 * hands them to BlockCompare, whose hunks UnifiedDiff then lays out as text. The arguments are
 * checked completely before a file is opened, so a usage mistake is reported ahead of an
 * unreadable file. Messages go to ctx.err with exit code 2, which keeps them apart from the 0 and
 * 1 that tell the comparison's outcome.
 */
#include "cli/Commands.h"

#include "compare/BlockCompare.h"
#include "compare/CompareSettings.h"
#include "compare/UnifiedDiff.h"
#include "platform/NativeName.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <cstdio>
#include <ctime>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const char* kUsage = "usage: pelmar compare [--ignore-numbers] [--ignore-blanks] "
                     "[--ignore-comments] [--by-value [--tolerance T]] [--ignore-feeds] "
                     "[--ignore-case] [--line-ends] A B\n";

/// The file's name and last-write time as the unified form's headers give them:
/// "name<TAB>2027-01-02 17:46:35.123456789 +0000", in local time.
QByteArray headerOf(const QString& name) {
    // The name alone is a complete result: it is what comes back when the file's status or its
    // local time cannot be had, and on systems other than Unix.
    QByteArray header = name.toLocal8Bit();
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(NativeName::encode(name).constData(), &st) != 0)
        return header;
    struct tm local;
    const time_t seconds = st.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local))
        return header;
    char when[64], zone[16];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char nanos[16];
    // The nanoseconds are a decimal fraction, so they are padded to nine digits: 5000000 ns must
    // read .005000000, not .5000000.
    std::snprintf(nanos, sizeof nanos, ".%09ld ", long(st.st_mtim.tv_nsec));
    header.append('\t').append(when).append(nanos).append(zone);
#endif
    return header;
}

bool readWhole(const QString& name, QByteArray& bytes, QString& error) {
    RegularFile file(name);
    if (!file.isOpen()) {
        error = file.errorString();
        return false;
    }
    if (!file.readAll(bytes)) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

/// Compares two programs block by block under the switches given and prints the differences
/// in the unified form; exit 0 when they are equal, 1 when they differ.
int runCompareCommand(CliContext& ctx) {
    CompareOptions options;
    // The stored tolerance is the starting value; --tolerance overwrites it below.
    options.tolerance = CompareSettings::tolerance(ctx.settings);
    bool toleranceGiven = false;
    QStringList files;
    bool optionsEnd = false;
    const std::pair<const char*, bool CompareOptions::*> switches[] = {
        {"--ignore-numbers", &CompareOptions::ignoreNumbers},
        {"--ignore-blanks", &CompareOptions::ignoreBlanks},
        {"--ignore-comments", &CompareOptions::ignoreComments},
        {"--by-value", &CompareOptions::byValue},
        {"--ignore-feeds", &CompareOptions::ignoreFeeds},
        {"--ignore-case", &CompareOptions::ignoreCase},
        {"--line-ends", &CompareOptions::lineEnds},
    };
    for (int i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args.at(i);
        // A single dash does not make an option: "-x" is taken as a file name. A name that begins
        // with two dashes needs "--" somewhere before it.
        if (optionsEnd || !a.startsWith(QLatin1String("--"))) {
            files << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        bool known = false;
        for (const auto& [name, field] : switches) {
            if (a == QLatin1String(name)) {
                options.*field = true;
                known = true;
            }
        }
        if (known)
            continue;
        if (a == QLatin1String("--tolerance")) {
            if (i + 1 >= ctx.args.size() ||
                !CompareSettings::parseTolerance(ctx.args.at(i + 1), options.tolerance)) {
                ctx.err << "pelmar compare: --tolerance takes a number of 0 or more\n";
                return 2;
            }
            toleranceGiven = true;
            // The value is consumed here, or the next pass would take it for a file name.
            ++i;
            continue;
        }
        ctx.err << "pelmar compare: unknown option '" << a << "' (see pelmar compare --help)\n";
        return 2;
    }
    // Checked after the loop so that the two options may come in either order.
    if (toleranceGiven && !options.byValue) {
        ctx.err << "pelmar compare: --tolerance goes with --by-value\n";
        return 2;
    }
    if (files.size() != 2) {
        ctx.err << kUsage;
        return 2;
    }
    QByteArray bytes[2];
    for (int k = 0; k < 2; ++k) {
        QString error;
        if (!readWhole(files[k], bytes[k], error)) {
            ctx.err << "pelmar compare: cannot read '" << files[k] << "': " << error << '\n';
            return 2;
        }
    }
    const TextLines a(bytes[0]);
    const TextLines b(bytes[1]);
    const CompareResult result = BlockCompare(options).run(a, b);
    if (result.equal())
        return 0;
    // The fwrite below bypasses the stream, so text still gathered in the stream has to go out
    // first to keep its place.
    ctx.out.flush();
    const QByteArray text =
        UnifiedDiff::format(a, b, result.hunks, headerOf(files[0]), headerOf(files[1]));
    // The lines go out as their bytes stand, whatever their encoding.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return 1;
}
