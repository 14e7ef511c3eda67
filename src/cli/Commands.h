#pragma once

#include <QStringList>
#include <QTextStream>

class SettingsStore;

/// One subcommand of the command-line tool: its arguments after the subcommand's name.
/// Returns the process's exit code.
struct CliContext {
    QStringList args;
    QTextStream& out;
    QTextStream& err;
    const SettingsStore& settings;
};

int runScanCommand(CliContext& ctx);
int runAssociatedCommand(CliContext& ctx);
int runFindCommand(CliContext& ctx);
int runSendCommand(CliContext& ctx);
int runTransformCommand(CliContext& ctx);
int runReceiveCommand(CliContext& ctx);
int runCompareCommand(CliContext& ctx);
int runPlotCommand(CliContext& ctx);
int runRenumberCommand(CliContext& ctx);
int runSpacesCommand(CliContext& ctx);
int runBlockDeleteCommand(CliContext& ctx);
int runMachinesCommand(CliContext& ctx);
