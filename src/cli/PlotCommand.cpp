/*
 * Checks the arguments, settles which machine's settings apply, loads the tape and runs it through
 * TapeInterpreter, then passes the resulting TapeRun to the chosen writer. The work is done in
 * that order so that a wrong option or an unknown machine is reported before the tape is read.
 * Exit code 2 stands for a run that could not be made or a picture that could not be written, and
 * so stays distinct from the 1 for diagnostics.
 */
#include "cli/Commands.h"
#include "cli/PlotOutput.h"
#include "cli/PlotSvg.h"
#include "files/DocumentFile.h"
#include "files/SafeWrite.h"
#include "platform/NativeName.h"
#include "tape/TapeInterpreter.h"
#include "tape/TapeMachineStore.h"

#include <cstdio>

namespace {

const char* kUsage =
    "usage: pelmar plot [--json | --svg FILE | --stats] [--block-delete] [--machine NAME] TAPE\n";

// The output forms exclude one another; Stats is used when no form is asked for.
enum class Form { Stats, Json, Svg };

/// Writes bytes to standard output as they stand.
void writeOut(CliContext& ctx, const QByteArray& bytes) {
    // Text held in the stream must leave before bytes are written past it, or the two would come
    // out in the wrong order.
    ctx.out.flush();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

/// Runs a tape through the interpreter and prints what it yields: the moves as JSON, a
/// picture as SVG, or the range, tools, feeds, time and diagnostics as text. Exit 1 when the
/// tape has diagnostics.
int runPlotCommand(CliContext& ctx) {
    Form form = Form::Stats;
    // Counts the form options given, so that a second one is refused below instead of silently
    // replacing the first. Giving the same one twice is refused too.
    int forms = 0;
    bool blockDelete = false;
    QString machineName, svgPath, tapePath;
    bool optionsEnd = false;
    for (int i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args.at(i);
        if (optionsEnd || !a.startsWith(QLatin1String("--")) || a == QLatin1String("-")) {
            if (!tapePath.isEmpty()) {
                ctx.err << kUsage;
                return 2;
            }
            tapePath = a;
        } else if (a == QLatin1String("--")) {
            optionsEnd = true;
        } else if (a == QLatin1String("--json")) {
            form = Form::Json;
            ++forms;
        } else if (a == QLatin1String("--stats")) {
            form = Form::Stats;
            ++forms;
        } else if (a == QLatin1String("--svg") || a == QLatin1String("--machine")) {
            // The next argument is the value whatever it looks like: "--svg --json" writes to a
            // file named "--json".
            if (i + 1 >= ctx.args.size()) {
                ctx.err << "pelmar plot: " << a << " needs a value\n";
                return 2;
            }
            if (a == QLatin1String("--svg")) {
                svgPath = ctx.args.at(++i);
                form = Form::Svg;
                ++forms;
            } else {
                machineName = ctx.args.at(++i);
            }
        } else if (a == QLatin1String("--block-delete")) {
            blockDelete = true;
        } else {
            ctx.err << "pelmar plot: unknown option '" << a << "' (see pelmar plot --help)\n";
            return 2;
        }
    }
    if (forms > 1) {
        ctx.err << "pelmar plot: give one of --json, --svg FILE and --stats\n";
        return 2;
    }
    if (tapePath.isEmpty()) {
        ctx.err << kUsage;
        return 2;
    }

    // These defaults stay in force when no --machine is given and no current machine is set. A
    // name that is set but not stored is an error, even when it came from the settings.
    TapeMachine machine;
    if (machineName.isEmpty())
        machineName = TapeMachineStore::current(ctx.settings);
    if (!machineName.isEmpty()) {
        const auto stored = TapeMachineStore::read(ctx.settings, machineName);
        if (!stored) {
            const QStringList names = TapeMachineStore::names(ctx.settings);
            ctx.err << "pelmar plot: no machine '" << machineName << "' ("
                    << (names.isEmpty()
                            ? QStringLiteral("none is stored")
                            : QStringLiteral("stored: ") + names.join(QStringLiteral(", ")))
                    << ")\n";
            return 2;
        }
        machine = *stored;
    }
    // The option can only switch block delete on; without it the machine's own value holds. The
    // change is made to a local copy, so the stored machine keeps its value.
    if (blockDelete)
        machine.blockDelete = true;

    const DocumentFile::Loaded loaded = DocumentFile::load(tapePath);
    if (!loaded.ok()) {
        ctx.err << "pelmar plot: cannot read '" << tapePath << "': " << loaded.error << '\n';
        return 2;
    }
    const TapeRun run = TapeInterpreter::run(loaded.buffer(), machine);
    switch (form) {
    case Form::Json:
        writeOut(ctx, PlotOutput::json(run, tapePath));
        break;
    case Form::Stats:
        writeOut(ctx, PlotOutput::stats(run, tapePath));
        break;
    case Form::Svg: {
        // Written as a document is, so that a name of any bytes is reached and a failed
        // write leaves no half picture.
        const QString failure = SafeWrite::write(svgPath, {}, PlotSvg::write(run));
        if (!failure.isEmpty()) {
            ctx.err << "pelmar plot: cannot write '" << NativeName::shown(svgPath)
                    << "': " << failure << '\n';
            return 2;
        }
        // The picture went to a file, which leaves standard output free for the diagnostics.
        // Nothing is printed when there are none.
        writeOut(ctx, PlotOutput::diagnostics(run, tapePath));
        break;
    }
    }
    // Diagnostics do not hold back the output: it has been written in full by the time 1 is
    // returned.
    return run.diagnostics.empty() ? 0 : 1;
}
