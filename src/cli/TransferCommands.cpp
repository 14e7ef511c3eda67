/*
 * Sends a file to a machine over a port, or receives programs from one and saves them. Both
 * commands build a transfer profile from the arguments, open the port, install the signal handlers
 * and run the transfer with a pointer to one shared stop flag. They close the port before writing
 * the log and reporting the outcome. The exit status tells how far a command came: 2 for a failure
 * before the transfer starts, 1 for one that began but did not end well, 0 for success.
 */
#include "cli/Commands.h"
#include "files/SafeWrite.h"

#include "platform/NativeName.h"
#include "platform/RegularFile.h"
#include "tape/TapeMachineStore.h"
#include "transfer/DripFeedStart.h"
#include "transfer/PortLine.h"
#include "transfer/ProfileFields.h"
#include "transfer/ReceivedPrograms.h"
#include "transfer/SerialReceiver.h"
#include "transfer/SerialSender.h"
#include "transfer/TapeFraming.h"
#include "transfer/TransferProfileStore.h"

#include <QDateTime>

#include <atomic>
#include <csignal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Set by the signal handler and handed by pointer to send() and receive(). It is atomic because
// the handler may run at any moment during the transfer.
std::atomic<bool> g_stop{false};

// A signal handler may interrupt code that holds a lock or is allocating, so it does no more than
// set the flag; saving and messages are left to the normal path after the transfer returns.
extern "C" void askStop(int) {
    g_stop.store(true);
}

/// Ctrl+C or a kill ends a transfer as a Stop does, so that what came is saved.
void stopOnSignals() {
    std::signal(SIGINT, askStop);
    std::signal(SIGTERM, askStop);
#ifdef Q_OS_UNIX
    // SIGHUP arrives when the terminal is closed; its default action would end the process before
    // the received bytes are saved.
    std::signal(SIGHUP, askStop);
#endif
}

// Progress rewrites one line with a carriage return, which suits a terminal but would pile up in a
// redirected file. Outside Unix the answer is false, so no progress is shown there.
bool errorsToTerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

struct TransferArgs {
    TransferProfile profile;
    QStringList positional;
    QString fromBlock;
    QString logFile;
};

/// Reads "--profile NAME", "--NAME VALUE" for every profile setting and the command's own
/// options; a setting given beside a profile takes the profile's place.
bool parseTransferArgs(CliContext& ctx, const char* command, bool sending, TransferArgs& out) {
    QString profileName;
    // Settings are kept here and applied after the loop, because --profile replaces the whole
    // profile. With "--port A --profile P" the port is still A, although the profile was named
    // later.
    QList<QPair<QString, QString>> given;
    bool options = true;
    for (int i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args.at(i);
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        // Only "--" starts an option here, so "-" and "-x" count as positional arguments, unlike
        // in the commands that edit a tape.
        if (!options || !a.startsWith(QLatin1String("--"))) {
            out.positional << a;
            continue;
        }
        const QString key = a.mid(2);
        // The command's own options are checked apart from the profile's keys; from-block is one
        // of them only when sending.
        const bool own = key == QLatin1String("profile") || key == QLatin1String("log") ||
                         (sending && key == QLatin1String("from-block"));
        if (!own && !ProfileFields::isKey(key)) {
            ctx.err << "pelmar " << command << ": unknown option '" << a << "' (see pelmar "
                    << command << " --help)\n";
            return false;
        }
        if (i + 1 >= ctx.args.size()) {
            ctx.err << "pelmar " << command << ": " << a << " takes a value\n";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, even if it begins with
        // "--".
        const QString value = ctx.args.at(++i);
        if (key == QLatin1String("profile"))
            profileName = value;
        else if (key == QLatin1String("log"))
            out.logFile = value;
        else if (key == QLatin1String("from-block"))
            out.fromBlock = value;
        else
            given.append({key, value});
    }
    if (!profileName.isEmpty()) {
        const auto kept = TransferProfileStore::load(ctx.settings, profileName);
        if (!kept) {
            ctx.err << "pelmar " << command << ": no machine profile '" << profileName << "'\n";
            return false;
        }
        out.profile = *kept;
    }
    // Applied in the order given, on top of the loaded profile or the default one. The first value
    // that is refused ends the command.
    for (const auto& [key, value] : given) {
        QString why;
        if (!ProfileFields::setValue(out.profile, key, value, &why)) {
            ctx.err << "pelmar " << command << ": " << why << '\n';
            return false;
        }
    }
    // Checked last, since the port may come from the profile or from --port.
    if (out.profile.port.isEmpty()) {
        ctx.err << "pelmar " << command << ": no port given (--port DEVICE or --profile NAME)\n";
        return false;
    }
    return true;
}

void writeLog(CliContext& ctx, const QString& logFile, const TransferLog& log) {
    if (logFile.isEmpty())
        return;
    // "-" sends the log to standard error, which keeps standard output free for the paths that
    // receive prints.
    if (logFile == QLatin1String("-")) {
        for (const QString& line : log.lines())
            ctx.err << line << '\n';
        return;
    }
    // A log that cannot be written is reported but does not change the exit status; the transfer's
    // own result decides that.
    const QString failure = SafeWrite::write(
        logFile, {}, (log.lines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!failure.isEmpty())
        ctx.err << "pelmar: the log cannot be written: " << failure << '\n';
}

} // namespace

int runSendCommand(CliContext& ctx) {
    TransferArgs args;
    if (!parseTransferArgs(ctx, "send", true, args))
        return 2;
    if (args.positional.size() != 1) {
        ctx.err << "pelmar send: give one FILE to send (see pelmar send --help)\n";
        return 2;
    }
    RegularFile file(args.positional.first());
    QByteArray text;
    if (!file.readAll(text)) {
        ctx.err << "pelmar send: cannot read " << NativeName::shown(args.positional.first()) << ": "
                << file.errorString() << '\n';
        return 2;
    }
    // The whole file is sent unless --from-block replaces this with a restart text.
    QByteArray body = text;
    if (!args.fromBlock.isEmpty()) {
        // The block is looked up by the rules of the machine chosen last; if none is stored under
        // that name, the default machine is used without a message.
        const QString machineName = TapeMachineStore::current(ctx.settings);
        const TapeMachine machine =
            TapeMachineStore::read(ctx.settings, machineName).value_or(TapeMachine{});
        int line = 0;
        QString why;
        if (!DripFeedStart::resolve(text, args.fromBlock, machine, line, why)) {
            ctx.err << "pelmar send: " << why << '\n';
            return 2;
        }
        body = DripFeedStart::restartText(text, line, machine);
    }
    // Reading, finding the block and framing all come before the port is opened, so a mistake in
    // the file or the block is found before the port is touched.
    const TapeFraming framing = TapeFraming::frame(body, args.profile);
    PortLine line;
    if (!line.open(args.profile)) {
        ctx.err << "pelmar send: cannot open " << args.profile.port << ": " << line.errorString()
                << '\n';
        return 2;
    }
    // Installed only once the port is open; until then Ctrl+C simply ends the process.
    stopOnSignals();
    SerialSender sender(line, args.profile);
    const bool progress = errorsToTerminal();
    if (progress)
        sender.setProgressHandler([&](const SerialSender::Progress& p) {
            // The rate is the average so far: 3000 of 12000 bytes in 10 s gives 300 B/s, and the
            // 9000 left take 30 s. The tests for zero keep the first reports from dividing by 0.
            // The blanks at the end of the line cover what a longer earlier line left behind.
            const double rate = p.seconds > 0 ? p.bytes / p.seconds : 0;
            const double left = rate > 0 ? (p.total - p.bytes) / rate : 0;
            ctx.err << "\r" << p.bytes << "/" << p.total << " bytes, " << p.blocks << "/"
                    << p.totalBlocks << " blocks, " << qRound(rate) << " B/s, "
                    << TransferLog::clockText(left) << " left"
                    << (p.held ? " (held by the machine)" : "") << "   ";
            ctx.err.flush();
        });
    const SerialSender::Outcome outcome = sender.send(framing, &g_stop);
    line.close();
    if (progress)
        ctx.err << '\n';
    writeLog(ctx, args.logFile, sender.log());
    if (outcome == SerialSender::Outcome::Sent)
        return 0;
    // Each error entry overwrites the one before, so the last is shown; a log without errors
    // leaves "stopped".
    QString why = QStringLiteral("stopped");
    for (const TransferLog::Entry& e : sender.log().entries)
        if (e.kind == TransferLog::Kind::Error)
            why = e.text;
    // The total is the size of the framed data, which can differ from the size of the file.
    ctx.err << "pelmar send: " << NativeName::shown(args.positional.first())
            << " was not sent whole (" << sender.log().bytes << " of " << framing.bytes.size()
            << " bytes): " << why << '\n';
    return 1;
}

int runReceiveCommand(CliContext& ctx) {
    TransferArgs args;
    if (!parseTransferArgs(ctx, "receive", false, args))
        return 2;
    if (!args.positional.isEmpty()) {
        ctx.err << "pelmar receive: unexpected argument '" << args.positional.first()
                << "' (see pelmar receive --help)\n";
        return 2;
    }
    PortLine line;
    if (!line.open(args.profile)) {
        ctx.err << "pelmar receive: cannot open " << args.profile.port << ": " << line.errorString()
                << '\n';
        return 2;
    }
    stopOnSignals();
    SerialReceiver receiver(line, args.profile);
    const bool progress = errorsToTerminal();
    if (progress)
        receiver.setProgressHandler([&](qint64 bytes, double seconds) {
            ctx.err << "\r" << bytes << " bytes in " << TransferLog::clockText(seconds) << "   ";
            ctx.err.flush();
        });
    const SerialReceiver::Outcome outcome = receiver.receive(&g_stop);
    line.close();
    if (progress)
        ctx.err << '\n';
    writeLog(ctx, args.logFile, receiver.log());
    // An incomplete transfer does not return here: what arrived is still split and saved, and save
    // is told that it is incomplete.
    const bool complete = outcome == SerialReceiver::Outcome::Complete;
    if (receiver.capture().bytes().isEmpty()) {
        ctx.err << "pelmar receive: nothing was received\n";
        return 1;
    }
    const auto programs = ReceivedPrograms::split(receiver.capture().bytes(), args.profile,
                                                  QDateTime::currentDateTime());
    QStringList written;
    QString error;
    const bool saved = ReceivedPrograms::save(programs, args.profile.folder, args.profile.extension,
                                              complete, written, error);
    // Printed even when saving failed, so the files written before the failure are known. The
    // flush puts the paths out ahead of the error message.
    for (const QString& path : written)
        ctx.out << path << '\n';
    ctx.out.flush();
    if (!saved) {
        ctx.err << "pelmar receive: " << error << '\n';
        return 1;
    }
    // Reached only when saving worked, so the message can name the files that hold the partial
    // program; the status is still 1.
    if (!complete) {
        QString why = QStringLiteral("stopped");
        for (const TransferLog::Entry& e : receiver.log().entries)
            if (e.kind == TransferLog::Kind::Error)
                why = e.text;
        ctx.err << "pelmar receive: the program did not end with its end trigger (" << why
                << "); what came is kept in " << written.join(QStringLiteral(", ")) << '\n';
        return 1;
    }
    return 0;
}
