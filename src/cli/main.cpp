/*
 * Picks a command by the program's first argument and hands it the rest. A static table pairs each
 * command name with its help text and a run function; main answers the general help and version
 * requests itself, looks the name up in that table, and prints the command's own help if the
 * arguments ask for it. Otherwise it opens the settings read-only, bundles them with the arguments
 * and the two output streams in a CliContext, and calls the run function. The number that function
 * returns becomes the exit status, while main's own refusals return 2.
 */
#include "cli/Commands.h"
#include "platform/NativeName.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// One row of the command table, filled by position, so the order of the fields must match the
// order in every row. It owns nothing: the strings are literals and the rows are static, so a
// pointer to a row stays good for the whole run.
struct Command {
    // Compared as Latin-1 and with case, so "Scan" does not select "scan".
    const char* name;
    // Printed as it stands, with nothing put before or after it, so the text must end in its own
    // line break. It is streamed as data and not used as a format string, which is why a bare % as
    // in the receive help needs no doubling.
    const char* help; ///< the usage lines, a blank line and what the command does
    // Returns the process exit status. It is called at most once per process, and not at all when
    // help was asked for.
    int (*run)(CliContext&);
};

// Searched from the top, so the first of two rows with the same name would hide the second. A new
// command needs its row here and its lines in kUsage, which is written by hand and not built from
// this table. A row named "help" or beginning with "-" could not be run, since main deals with
// such words before it looks here.
const Command kCommands[] = {
    {"scan",
     "usage: pelmar scan [--] ITEM FILE...\n"
     "       pelmar scan --items\n"
     "\n"
     "List the lines of each FILE that the search item ITEM finds, with their line\n"
     "numbers, as the editor's search list shows them, then their count. ITEM is the\n"
     "item's position in the list or its name, in any case. --items lists the search\n"
     "items with their positions and check marks. -- ends the options.\n",
     runScanCommand},
    {"associated",
     "usage: pelmar associated [--json] FILE...\n"
     "\n"
     "Show the files that belong with each part program FILE, as the editor's associated\n"
     "files list shows them: its companion files of the same base name, the model files\n"
     "and the use files it names, each marked present or missing. --json writes the trees\n"
     "as JSON. The exit status is 1 when a file is missing, 2 when a FILE cannot be read.\n",
     runAssociatedCommand},
    {"find",
     "usage: pelmar find [--subdirs] [--case] [--threads N] [-0] [--] FOLDER MASK [TEXT]\n"
     "\n"
     "List the files in FOLDER whose names match MASK (for example *.src) and, when TEXT\n"
     "is given, that hold TEXT, as the editor's find in files lists them. FOLDER is a\n"
     "drive form such as P: or p:\\jobs, mapped through the editor's drive table, or a\n"
     "folder of this system. --subdirs searches the folders below FOLDER too, --case\n"
     "compares TEXT in its exact case, --threads N reads the files with N threads.\n"
     "The names are printed as the file system has them, one a line; -0 ends each with\n"
     "a NUL byte instead (a name may hold a line break). -- ends the options. The exit\n"
     "status is 1 when nothing was found.\n",
     runFindCommand},
    {"send",
     "usage: pelmar send [--profile NAME] [--port DEVICE] [--baud N] [--flow FLOW] [SETTING...]\n"
     "                   [--from-block N] [--log FILE] FILE\n"
     "\n"
     "Send the tape FILE to a machine over a serial line, with the settings of the machine\n"
     "profile NAME kept by the editor; each setting given as an option takes the profile's\n"
     "place. The settings: --port, --baud, --data-bits 5-8, --parity none|even|odd|mark|space,\n"
     "--stop-bits 1|1.5|2, --flow none|xonxoff|rtscts|both, --xon, --xoff, --leader-eob,\n"
     "--leader-nuls, --leader-percent, --trailer-percent, --trailer-nuls, --eob\n"
     "lf|crlf|lfcrcr|cr, --block-delay MS, --send-timeout S, --wait-xon, --pending N (yes/no\n"
     "for the switches). XON/XOFF is handled here, never by the driver: the bytes go at the\n"
     "line's rate with at most --pending bytes waiting in the system. Progress goes to\n"
     "standard error when it is a terminal; --log FILE writes the log of the transfer (- for\n"
     "standard error). --from-block N starts at the block numbered N, after the modal state\n"
     "up to it. The exit status is 0 when the whole tape went, 1 when the transfer failed,\n"
     "2 for a wrong command line or a port that cannot be opened.\n",
     runSendCommand},
    {"receive",
     "usage: pelmar receive [--profile NAME] [--port DEVICE] [--baud N] [SETTING...]\n"
     "                      [--out FOLDER] [--log FILE]\n"
     "\n"
     "Take programs from a machine over a serial line and save them in FOLDER (the\n"
     "profile's folder, or the current one), printing the paths written. The line settings\n"
     "are those of pelmar send; the receive's own: --start-trigger TEXT, --end-trigger TEXT\n"
     "(% at first: the % that closes the program), --receive-timeout S (the wait for the\n"
     "first byte, 0 for none), --idle-timeout S (silence after data, 10 at first),\n"
     "--drop-nul, --drop-control, --name-from-text (O1234, :1234 or <NAME> names the file),\n"
     "--split (one file per program), --ext EXTENSION. A receive that ends otherwise than at\n"
     "its end trigger (a silence, Ctrl+C) is saved too, its names ending in -incomplete, and\n"
     "the exit status is 1; 0 when the program came whole, 2 for a wrong command line or a\n"
     "port that cannot be opened.\n",
     runReceiveCommand},
    {"compare",
     "usage: pelmar compare [--ignore-numbers] [--ignore-blanks] [--ignore-comments]\n"
     "                      [--by-value [--tolerance T]] [--ignore-feeds] [--ignore-case]\n"
     "                      [--line-ends] A B\n"
     "\n"
     "Compare the programs A and B block by block and print the blocks that differ as a\n"
     "unified diff, as the editor's compare shows them. With no switch the lines are\n"
     "compared as plain text. --ignore-numbers leaves the N sequence numbers out,\n"
     "--ignore-blanks the blanks, --ignore-comments the comments, --ignore-feeds the F\n"
     "and S words; --by-value compares the numbers of words by their value, equal within\n"
     "the tolerance T (0.001 unless the settings give another), so that X3.1, X3.100 and\n"
     "X03.1 are the same; --ignore-case folds letter case. Line ends (CR LF, LF, CR, none\n"
     "after the last line) count only with --line-ends. The exit status is 0 when the\n"
     "programs are equal, 1 when they differ, 2 when a FILE cannot be read.\n",
     runCompareCommand},
    {"plot",
     "usage: pelmar plot [--json | --svg FILE | --stats] [--block-delete] [--machine NAME] TAPE\n"
     "\n"
     "Run the G-code tape TAPE through the interpreter the editor's backplot draws from and\n"
     "print what it yields: the moves in the order the machine makes them (canned cycles\n"
     "and subprograms expanded, every coordinate in millimetres), the range of each axis,\n"
     "the tool changes with their comments, the feeds and spindle speeds, the estimated\n"
     "cycle time and the diagnostics, each with its line (lines count from 1). --stats\n"
     "(the default) prints them as text, --json as one JSON object with the moves,\n"
     "--svg FILE draws the path seen from above into FILE (rapids dashed) and prints the\n"
     "diagnostics. --machine NAME reads the tape for that stored machine (its rapid rates,\n"
     "';' as a comment or end of block, least input increment, lathe diameter); without\n"
     "it, the machine chosen last in the editor, or the defaults. --block-delete skips the\n"
     "blocks that begin with '/'. The exit status is 1 when the tape has diagnostics, 2\n"
     "when TAPE cannot be read or NAME is no stored machine.\n",
     runPlotCommand},
    {"transform",
     "usage: pelmar transform (--translate X,Y,Z | --rotate DEG [--about X,Y] | --mirror X|Y|XY\n"
     "                         | --scale F [--about X,Y] | --to-mm | --to-inch) FILE\n"
     "\n"
     "Move, turn, mirror or scale the G-code tape FILE, or convert its units, as the\n"
     "machine reads it, and write the result to standard output: absolute positions move,\n"
     "incremental moves (G91) and arc centres turn as vectors, a mirror that turns an\n"
     "arc over swaps G2 and G3, R keeps its sign, canned cycles' R and Z planes move only\n"
     "when Z does, feeds convert with the units and G20/G21 change with them. Every other\n"
     "word, comment and blank stays as it was, the new numbers are written in the tape's\n"
     "own number format, and its line ends are kept. Values are in the tape's units;\n"
     "--rotate turns counter-clockwise in the XY plane. A tape the change cannot be made\n"
     "to safely (an arc out of the plane of a rotation, an expression as a coordinate, a\n"
     "G92) is refused with exit status 2 and one line naming the lines.\n",
     runTransformCommand},
    {"renumber",
     "usage: pelmar renumber [--start N] [--step N] [--digits N] [--only-numbered] [--remove]\n"
     "                       [--also KINDS] [--machine NAME] FILE\n"
     "\n"
     "Write the tape FILE to standard output with its blocks numbered anew: N words from\n"
     "--start (10) by --step (10), with at least --digits digits (leading zeros; 0 writes\n"
     "none). Every block is numbered but \"%\" lines, program numbers, comment-only and\n"
     "empty lines and \"#\" assignments; --also numbers these too, by a list of comments,\n"
     "empty, assignments and programs (\"--also comments,empty\"), \"%\" lines never.\n"
     "--only-numbered numbers only the blocks that have a number, --remove takes the\n"
     "numbers away. A number goes after a block's \"/\". Where the machine reads \";\" as\n"
     "the end of a block, each block of a line is numbered. The machine is the one\n"
     "--machine names, else the one chosen last in the editor. The targets of GOTOn,\n"
     "M97 Pn and M99 Pn follow their blocks. The file's encoding and line ends are kept.\n"
     "Exit status 2, with one line on standard error, for a wrong command line, an\n"
     "unreadable FILE, a machine not stored, a target no block has, or a number past\n"
     "99999 (unless the editor's NC settings wrap numbers, which is then told).\n",
     runRenumberCommand},
    {"spaces",
     "usage: pelmar spaces --insert|--remove FILE\n"
     "\n"
     "Write the tape FILE to standard output with a blank put between the words of each\n"
     "block that touch (--insert) or the blanks between them taken away (--remove).\n"
     "Comments, macro statements and expressions are left as they are; the file's encoding\n"
     "and line ends are kept.\n",
     runSpacesCommand},
    {"blockdelete",
     "usage: pelmar blockdelete --add|--remove|--toggle FILE\n"
     "\n"
     "Write the tape FILE to standard output with the block-delete slash put first in\n"
     "every block (--add), taken from every block (--remove) or switched (--toggle). A\n"
     "block that has a slash keeps its level (/2); \"%\" lines, program numbers and\n"
     "empty lines take none. The file's encoding and line ends are kept.\n",
     runBlockDeleteCommand},
    {"machines",
     "usage: pelmar machines [--json]\n"
     "\n"
     "List the machines the editor keeps (Machines... in its NC menu) with their values:\n"
     "the rapid rates per axis, ';' as a comment or the end of a block, block delete, how\n"
     "a number without a decimal point counts, lathe diameter, the peck clearance, the home\n"
     "point and the machine's own texts for the help on G and M codes. The machine chosen\n"
     "last in the editor, which plot, renumber and the transfer use without --machine, is\n"
     "marked (current). --json writes one object: {\"current\": NAME or null, \"machines\":\n"
     "[...]}. The exit status is 1 when no machine is stored.\n",
     runMachinesCommand},
};

// The overall help, sent to standard output when it was asked for and to standard error when the
// program was started with no arguments. Its usage lines give those of the table's help texts in
// brief, so a changed option may have to be changed in both places.
const char* kUsage =
    "usage: pelmar COMMAND [ARGUMENTS...]\n"
    "       pelmar help COMMAND | --help | --version\n"
    "\n"
    "Commands:\n"
    "  scan [--] ITEM FILE... list the lines one search item finds\n"
    "  scan --items           list the search items\n"
    "  associated [--json] FILE...\n"
    "                         show the files that belong with each program\n"
    "  find [--subdirs] [--case] [--threads N] [-0] [--] FOLDER MASK [TEXT]\n"
    "                         find the files whose names match MASK and that hold TEXT\n"
    "  transform (--translate X,Y,Z | --rotate DEG | --mirror X|Y|XY | --scale F |\n"
    "            --to-mm | --to-inch) FILE\n"
    "                         move, turn, mirror, scale or convert a tape\n"
    "  send [--profile NAME | --port DEVICE --baud N ...] FILE\n"
    "                         send a tape to a machine over a serial line\n"
    "  receive [--profile NAME | --port DEVICE --baud N ...] [--out FOLDER]\n"
    "                         take programs from a machine over a serial line\n"
    "  compare [--ignore-numbers] [--ignore-blanks] [--ignore-comments] [--by-value\n"
    "          [--tolerance T]] [--ignore-feeds] [--ignore-case] [--line-ends] A B\n"
    "                         print the blocks that differ between two programs\n"
    "  plot [--json | --svg FILE | --stats] [--block-delete] [--machine NAME] TAPE\n"
    "                         print the moves, range, tools, time and faults of a tape\n"
    "  renumber [--start N] [--step N] [--digits N] [--only-numbered] [--remove]\n"
    "           [--also KINDS] [--machine NAME] FILE\n"
    "                         number the blocks of a tape anew\n"
    "  spaces --insert|--remove FILE\n"
    "                         put blanks between a tape's words or take them away\n"
    "  blockdelete --add|--remove|--toggle FILE\n"
    "                         put the block-delete slash on a tape's blocks or take it off\n"
    "  machines [--json]      list the stored machines and the one in use\n"
    "\n"
    "Options:\n"
    "  -h, --help             show this help; after a command, that command's help\n"
    "  --version              show the version\n"
    "\n"
    "'pelmar help COMMAND' and 'pelmar COMMAND --help' describe one command.\n";

// A linear search that returns a pointer into the static table, so the caller must not free it. An
// unknown name, an empty one included, gives nullptr, and both callers in main test for that
// before they use the row. A prefix such as "comp" matches nothing, because whole names are
// compared.
const Command* findCommand(const QString& name) {
    for (const Command& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Serves both for the program's first argument and for the first one after a command; each
// spelling must match whole and in lower case.
bool isHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

/// A command's own help is asked for by -h first, or by --help anywhere among its options
/// (before a "--", after which every argument is the command's own).
bool asksCommandHelp(const QStringList& args) {
    // The emptiness test has to come first, since first() must not be called on an empty list.
    // Only here does -h count: "find -h" shows the help, while in "find P: *.src -h" the -h goes
    // on to the command as an argument.
    if (!args.isEmpty() && isHelp(args.first()))
        return true;
    for (const QString& a : args) {
        // The order of the arguments decides: "scan ITEM --help -- x" asks for help, but in "scan
        // -- --help" the loop stops at the "--" and the word after it stays an argument for the
        // command.
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--help"))
            return true;
    }
    return false;
}

} // namespace

// Each check that settles the request returns at once, so the order of the checks matters: the
// options answered here must be tried before the refusal of a leading "-", and that refusal before
// the table lookup, so that a mistyped option is reported as an option and not as a command.
// Returning early loses no output, since the QTextStream destructors write what is still buffered.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelmar Editor"));
    // QStringLiteral accepts nothing but a literal, so PELMAR_VERSION must be a macro that expands
    // to a quoted string.
    QCoreApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Names keep their bytes, one that is not UTF-8 too.
    QStringList args = NativeName::arguments(argc, argv);
    if (args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    const QString first = args.takeFirst();
    if (isHelp(first)) {
        out << kUsage;
        return 0;
    }
    if (first == QLatin1String("--version")) {
        out << "pelmar (Pelmar Editor) " << PELMAR_VERSION << '\n';
        return 0;
    }
    // "help" is no row of the table, so it has to be caught before the lookup. With no name after
    // it, the overall help is shown.
    if (first == QLatin1String("help")) {
        if (args.isEmpty()) {
            out << kUsage;
            return 0;
        }
        // Just the first name after "help" is read: "help plot send" shows the help of plot and
        // ignores send.
        if (const Command* c = findCommand(args.first())) {
            out << c->help;
            return 0;
        }
        err << "pelmar: no command '" << args.first() << "' (see pelmar --help)\n";
        return 2;
    }
    // No option but those handled above may stand before the command, so "--json machines" is
    // refused here while "machines --json" goes on to the command.
    if (first.startsWith(QLatin1Char('-'))) {
        err << "pelmar: unknown option '" << first << "' (see pelmar --help)\n";
        return 2;
    }
    const Command* command = findCommand(first);
    if (!command) {
        err << "pelmar: unknown command '" << first << "' (see pelmar --help)\n";
        return 2;
    }
    // Comes after the lookup because it needs the row's text, and before the settings are opened,
    // so asking for help does not depend on them.
    if (asksCommandHelp(args)) {
        out << command->help;
        return 0;
    }
    // One store in one mode serves whichever command runs, so a command that needed another mode
    // would have to be given it here.
    SettingsStore settings(SettingsStore::defaultFilePath(), SettingsStore::Mode::ReadOnly);
    // Filled by position, so the values must keep the order CliContext expects. All four are
    // locals of main made before ctx and so destroyed after it, which keeps them valid while the
    // command runs. args no longer holds the command name, which takeFirst removed.
    CliContext ctx{args, out, err, settings};
    const int code = command->run(ctx);
    // Writes the command's output before its messages when both are still buffered; the
    // destructors, which run in reverse order of declaration, would write err first.
    out.flush();
    err.flush();
    return code;
}
