/*
 * Runs the renumber, spaces and blockdelete commands, which edit the bytes of one file and send
 * the result to standard output, leaving the file itself as it was. Each command gives parse a
 * handler for its own options, then gives editFile a callback that turns the text into edits.
 * Handler and parse share the argument index, so a handler that takes a value must leave the index
 * on that value. Failures return 2 with a message on standard error, and they are found before any
 * edited text goes out.
 */
#include "cli/Commands.h"

#include "platform/RegularFile.h"
#include "settings/SettingsStore.h"
#include "tape/TapeBlockDelete.h"
#include "tape/TapeMachineStore.h"
#include "tape/TapeNcSettings.h"
#include "tape/TapeRenumber.h"
#include "tape/TapeSpacing.h"

#include <QIODevice>

#include <functional>
#include <new>
#include <optional>

namespace {

/// Reads FILE, hands its bytes (without a UTF-8 byte-order mark, which is put back) to edit and
/// writes the result to standard output. The bytes are edited as they are, so the encoding
/// and the line ends stay. edit returns an error in one line, or an empty text.
int editFile(CliContext& ctx, const char* command, const QString& path,
             const std::function<QString(QByteArrayView, ByteEdits&)>& edit) {
    RegularFile file(path);
    QByteArray bytes;
    if (!file.isOpen() || !file.readAll(bytes)) {
        ctx.err << "pelmar " << command << ": cannot read '" << path << "': " << file.errorString()
                << '\n';
        return 2;
    }
    try {
        // With the mark, a 10-byte file gives mark = 3 and a text of 7 bytes; without it, mark = 0
        // and the text is the whole file. The view points into bytes, so bytes must stay unchanged
        // and alive until the result is built.
        const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        const QByteArrayView text = QByteArrayView(bytes).sliced(mark);
        ByteEdits edits;
        // An error from the callback ends the command here, and whatever it put into edits is
        // dropped.
        const QString error = edit(text, edits);
        if (!error.isEmpty()) {
            ctx.err << "pelmar " << command << ": " << path << ": " << error << '\n';
            return 2;
        }
        // The edits are applied to the same view the callback saw, so positions count from after
        // the mark. The whole result is built before the first byte is written; running out of
        // memory up to here leaves no partial program on the output.
        QByteArray out = edits.appliedTo(text);
        if (mark)
            out.prepend(bytes.first(mark));
        // The bytes go to the device past the stream's buffer, so text already in that buffer has
        // to leave first to keep its place. Without a device, Latin-1 turns each byte into one
        // character, so no byte is rejected or merged as it would be in a UTF-8 reading.
        ctx.out.flush();
        if (QIODevice* device = ctx.out.device())
            device->write(out);
        else
            ctx.out << QString::fromLatin1(out);
    } catch (const std::bad_alloc&) {
        ctx.err << "pelmar " << command << ": cannot edit '" << path
                << "': " << RegularFile::noMemoryText() << '\n';
        return 2;
    }
    return 0;
}

// For mistakes in the command line itself, hence the pointer to the command's help; trouble with
// the file's contents is told by editFile instead.
int wrongLine(CliContext& ctx, const char* command, const QString& text) {
    ctx.err << "pelmar " << command << ": " << text << " (see pelmar " << command << " --help)\n";
    return 2;
}

/// The number after an option, within its bounds.
std::optional<int> optionNumber(const QStringList& args, int& i, int low, int high) {
    if (i + 1 >= args.size())
        return std::nullopt;
    bool ok = false;
    // The index moves onto the value even when the value is then refused. Both bounds are allowed
    // values: with low 1, "0" converts but is refused, and "1" passes.
    const int v = args[++i].toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

/// Splits the arguments into the options (by the handler, which returns false for one it does
/// not know) and the one FILE; an error in one line, or empty.
QString parse(const QStringList& args, QString& path,
              const std::function<bool(const QStringList&, int&, QString&)>& option) {
    bool optionsEnd = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Only the first "--" is taken as the end of the options; a second one is a FILE name. A
        // lone "-" is also a FILE name, because an option needs more than one character. Options
        // may stand before or after FILE.
        if (!optionsEnd && a == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            // A handler that returns false with this still empty does not know the option; one
            // that fills it knew the option but found its value missing or wrong.
            QString error;
            if (!option(args, i, error))
                return error.isEmpty() ? QStringLiteral("unknown option '%1'").arg(a) : error;
        } else if (path.isEmpty()) {
            path = a;
        } else {
            return QStringLiteral("one FILE only, '%1' is another").arg(a);
        }
    }
    return path.isEmpty() ? QStringLiteral("no FILE given") : QString();
}

} // namespace

namespace {

/// The lines "--also" numbers, from its list ("comments,empty"); false for a word it does not
/// know.
bool alsoNumber(const QString& list, TapeRenumber::Options& o) {
    // Splitting an empty list gives one empty word, which is refused, as is the gap in
    // "comments,,empty". Flags are only switched on, so a repeated --also adds to the earlier
    // ones.
    for (const QString& kind : list.split(QLatin1Char(','))) {
        if (kind == QLatin1String("comments"))
            o.numberComments = true;
        else if (kind == QLatin1String("empty"))
            o.numberEmpty = true;
        else if (kind == QLatin1String("assignments"))
            o.numberAssignments = true;
        else if (kind == QLatin1String("programs"))
            o.numberPrograms = true;
        else
            return false;
    }
    return true;
}

/// How the machine of that name (or the one chosen last, or the defaults when none is) reads
/// ";"; nullopt, told on standard error, when no machine has the name.
std::optional<TapeDialect> machineDialect(CliContext& ctx, const char* command, QString name) {
    // From here on an empty name means that no machine was chosen at all, which gives the
    // defaults. A name that is not empty must be found in the store, even when it came from the
    // settings.
    if (name.isEmpty())
        name = TapeMachineStore::current(ctx.settings);
    if (name.isEmpty())
        return TapeMachine().dialect();
    if (const auto stored = TapeMachineStore::read(ctx.settings, name))
        return stored->dialect();
    const QStringList names = TapeMachineStore::names(ctx.settings);
    ctx.err << "pelmar " << command << ": no machine '" << name << "' ("
            << (names.isEmpty() ? QStringLiteral("none is stored")
                                : QStringLiteral("stored: ") + names.join(QStringLiteral(", ")))
            << ")\n";
    return std::nullopt;
}

} // namespace

int runRenumberCommand(CliContext& ctx) {
    TapeRenumber::Options o;
    // Wrapping comes from the stored settings; no option below changes it.
    o.wrap = TapeNcSettings::read(ctx.settings).wrapNumbers;
    QString path;
    QString machineName;
    const QString error = parse(
        ctx.args, path, [&o, &machineName](const QStringList& args, int& i, QString& problem) {
            const QString& a = args[i];
            // The reference a still names the option after optionNumber has moved i to the value,
            // so the message shows "--step" and not the number that followed it.
            auto number = [&](int& into, int low, int high) {
                const auto v = optionNumber(args, i, low, high);
                if (!v)
                    problem =
                        QStringLiteral("%1 takes a number from %2 to %3").arg(a).arg(low).arg(high);
                else
                    into = *v;
                return bool(v);
            };
            if (a == QLatin1String("--start"))
                return number(o.start, 0, TapeRenumber::kMaxNumber);
            // The step starts at 1, since a step of 0 would not advance the numbers.
            if (a == QLatin1String("--step"))
                return number(o.step, 1, TapeRenumber::kMaxNumber);
            if (a == QLatin1String("--digits"))
                return number(o.digits, 0, 9);
            if (a == QLatin1String("--also")) {
                if (i + 1 >= args.size() || !alsoNumber(args[++i], o)) {
                    problem = QStringLiteral("--also takes a list of comments, empty, assignments "
                                             "and programs");
                    return false;
                }
            } else if (a == QLatin1String("--machine")) {
                // An empty name is refused here because machineDialect would take it as no name
                // given and quietly use the current machine.
                if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                    problem = QStringLiteral("--machine takes a machine's name");
                    return false;
                }
                machineName = args[++i];
            } else if (a == QLatin1String("--only-numbered")) {
                o.onlyNumbered = true;
            } else if (a == QLatin1String("--remove")) {
                o.remove = true;
            } else {
                return false;
            }
            return true;
        });
    if (!error.isEmpty())
        return wrongLine(ctx, "renumber", error);
    // Settled before the file is read, so an unknown machine name is reported without touching
    // FILE.
    const std::optional<TapeDialect> dialect = machineDialect(ctx, "renumber", machineName);
    if (!dialect)
        return 2;
    return editFile(ctx, "renumber", path, [&](QByteArrayView text, ByteEdits& edits) {
        // Warnings are printed whether or not the run also failed. The edits are moved out first
        // and the error returned after; editFile looks at the error before it uses the edits.
        TapeRenumber::Result r = TapeRenumber::run(text, o, *dialect);
        for (const QString& warning : r.warnings)
            ctx.err << "pelmar renumber: " << path << ": " << warning << '\n';
        edits = std::move(r.edits);
        return r.error;
    });
}

int runSpacesCommand(CliContext& ctx) {
    // Three states are needed: empty means neither option was given, true is --insert and false is
    // --remove. If both are given, the last one counts.
    std::optional<bool> insert;
    QString path;
    const QString error =
        parse(ctx.args, path, [&insert](const QStringList& args, int& i, QString&) {
            if (args[i] == QLatin1String("--insert") || args[i] == QLatin1String("--remove")) {
                insert = args[i] == QLatin1String("--insert");
                return true;
            }
            return false;
        });
    if (!error.isEmpty())
        return wrongLine(ctx, "spaces", error);
    // This tests whether a choice was made, not which one; the value itself is read with *insert
    // further down.
    if (!insert)
        return wrongLine(ctx, "spaces", QStringLiteral("--insert or --remove is needed"));
    return editFile(ctx, "spaces", path, [&](QByteArrayView text, ByteEdits& edits) {
        edits = *insert ? TapeSpacing::insertBlanks(text) : TapeSpacing::removeBlanks(text);
        return QString();
    });
}

int runBlockDeleteCommand(CliContext& ctx) {
    // Has no value until one of the three options is seen, so the command cannot fall back on a
    // default change. A later option replaces an earlier one.
    std::optional<TapeBlockDelete::Change> change;
    QString path;
    const QString error =
        parse(ctx.args, path, [&change](const QStringList& args, int& i, QString&) {
            if (args[i] == QLatin1String("--add"))
                change = TapeBlockDelete::Change::Add;
            else if (args[i] == QLatin1String("--remove"))
                change = TapeBlockDelete::Change::Remove;
            else if (args[i] == QLatin1String("--toggle"))
                change = TapeBlockDelete::Change::Toggle;
            else
                return false;
            return true;
        });
    if (!error.isEmpty())
        return wrongLine(ctx, "blockdelete", error);
    if (!change)
        return wrongLine(ctx, "blockdelete",
                         QStringLiteral("--add, --remove or --toggle is needed"));
    // The callback returns an empty text, as this edit reports no error of its own; the change is
    // known to be set by now.
    return editFile(ctx, "blockdelete", path, [&](QByteArrayView text, ByteEdits& edits) {
        edits = TapeBlockDelete::apply(text, *change);
        return QString();
    });
}
