/*
 * Runs the associated-files lookup from the command line. Arguments are sorted into options and
 * files; each file is then read, decoded and passed to ReferenceResolver, and its tree is printed
 * as indented text or gathered into one JSON document. A file that cannot be read is reported and
 * skipped, and the rest still run. The exit status is 2 for wrong usage or an unreadable file,
 * otherwise 1 when hasMissing finds a gap in some tree, otherwise 0.
 */
#include "associated/ReferenceResolver.h"
#include "cli/Commands.h"
#include "platform/HostPaths.h"
#include "platform/PathRules.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <optional>

namespace {

const char* kUsage = "usage: pelmar associated [--json] FILE...\n";

QString roleName(AssociatedIcon icon) {
    // There is no default case, so a compiler can warn when a new role is added without a name
    // here.
    switch (icon) {
    case AssociatedIcon::Initial:
        return QStringLiteral("initial");
    case AssociatedIcon::Group:
        return QStringLiteral("group");
    case AssociatedIcon::Present:
        return QStringLiteral("present");
    case AssociatedIcon::Missing:
        return QStringLiteral("missing");
    case AssociatedIcon::Marked:
        return QStringLiteral("marked");
    case AssociatedIcon::NotAvailable:
        return QStringLiteral("not available");
    case AssociatedIcon::Root:
        return QStringLiteral("root");
    case AssociatedIcon::Summary:
        return QStringLiteral("summary");
    }
    return {};
}

/// Valid UTF-8 as such, anything else as Windows-1252 (Latin-1 where that is unknown).
QString decode(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a lazy result, and storing it in a QString is what runs the conversion. That
    // must happen before hasError is asked; with auto the check would come too early.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

/// True when a model file, a use file or the ".src" companion is missing or marked.
bool hasMissing(const AssociatedTree& tree) {
    for (const AssociatedNode& group : tree) {
        // Groups are recognised by their title, so the titles must be the resolver's own
        // constants. The reduced tree has none of these groups and so never counts as missing
        // anything.
        const bool common = group.text == ReferenceResolver::CommonGroup;
        if (!common && group.text != ReferenceResolver::ModelGroup &&
            group.text != ReferenceResolver::UseGroup)
            continue;
        for (size_t i = 0; i < group.children.size(); ++i) {
            // Of the companions only the first, the "src" one, is judged; an absent "lst", "lis"
            // or "tap" does not affect the exit status.
            if (common && i > 0)
                break;
            if (group.children[i].icon != AssociatedIcon::Present)
                return true;
        }
    }
    return false;
}

void printText(QTextStream& out, const AssociatedTree& nodes, int depth) {
    for (const AssociatedNode& node : nodes) {
        // Two spaces per level: a group stands at the margin and its files are indented by two.
        // Only file entries get a state word after the name.
        out << QString(depth * 2, u' ') << node.text;
        if (isFileEntry(node))
            out << "  " << roleName(node.icon);
        out << '\n';
        printText(out, node.children, depth + 1);
    }
}

QJsonArray toJson(const AssociatedTree& nodes) {
    QJsonArray array;
    for (const AssociatedNode& node : nodes) {
        QJsonObject o{{QStringLiteral("text"), node.text},
                      {QStringLiteral("role"), roleName(node.icon)},
                      {QStringLiteral("slot"), int(node.icon)},
                      {QStringLiteral("bold"), node.bold}};
        // "state" repeats the role, but only for entries that name a file, so a reader of the JSON
        // can pick out the files by its presence.
        if (isFileEntry(node))
            o.insert(QStringLiteral("state"), roleName(node.icon));
        o.insert(QStringLiteral("children"), toJson(node.children));
        array.append(o);
    }
    return array;
}

} // namespace

int runAssociatedCommand(CliContext& ctx) {
    bool json = false;
    bool optionsDone = false;
    QStringList files;
    for (const QString& arg : ctx.args) {
        // Options may stand before, between or after the files until "--" ends them; after it,
        // even "--json" is a file name. A lone "-" is also taken as a file name.
        if (!optionsDone && arg == QLatin1String("--json")) {
            json = true;
        } else if (!optionsDone && arg == QLatin1String("--")) {
            optionsDone = true;
        } else if (!optionsDone && arg.startsWith(u'-') && arg.size() > 1) {
            ctx.err << "pelmar associated: unknown option '" << arg
                    << "' (see pelmar associated --help)\n";
            return 2;
        } else {
            files << arg;
        }
    }
    if (files.isEmpty()) {
        ctx.err << kUsage;
        return 2;
    }

    const HostPaths paths(&ctx.settings);
    // One lookup serves all the files of the run.
    HostPaths::Lookup lookup(paths);
    auto exists = [&lookup](const QString& file) { return lookup.fileExists(file); };
    bool unreadable = false;
    bool missing = false;
    QJsonArray results;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& arg = files[i];
        // A path written with a drive letter stays in that form, so that the entries do too.
        const QString docPath = PathRules::hasDrive(arg) ? arg : QFileInfo(arg).absoluteFilePath();
        const QString hostPath = PathRules::hasDrive(arg) ? paths.toHost(arg) : arg;
        // An empty host path means the drive has no folder assigned. The message names the drive
        // by the first two characters, so d:\part.src is reported as "D:".
        if (hostPath.isEmpty()) {
            ctx.err << "pelmar associated: cannot read '" << arg << "': drive "
                    << arg.left(2).toUpper() << " is not mapped to a folder\n";
            unreadable = true;
            continue;
        }
        // A folder, a FIFO or a device is refused without waiting on it.
        RegularFile file(hostPath);
        QByteArray bytes;
        if (!file.readAll(bytes)) {
            ctx.err << "pelmar associated: cannot read '" << arg << "': " << file.errorString()
                    << '\n';
            unreadable = true;
            continue;
        }
        const QString text = decode(bytes);
        const AssociatedTree tree = ReferenceResolver::resolve(docPath, text, exists);
        const bool fails = hasMissing(tree);
        missing = missing || fails;
        if (json) {
            // Files that could not be read have no object here; they show up only in the error
            // output and in the exit status.
            results.append(QJsonObject{{QStringLiteral("file"), docPath},
                                       {QStringLiteral("missing"), fails},
                                       {QStringLiteral("tree"), toJson(tree)}});
        } else {
            // The heading appears only when several files were given. i counts arguments,
            // including skipped ones, so the blank line comes before every heading but that of the
            // first argument.
            if (files.size() > 1)
                ctx.out << (i > 0 ? "\n" : "") << docPath << ":\n";
            printText(ctx.out, tree, 0);
        }
    }
    // Written once after the loop, so the output is a single valid document, with an empty "files"
    // array when no file could be read.
    if (json)
        ctx.out << QJsonDocument(QJsonObject{{QStringLiteral("files"), results}}).toJson();
    // Tested before missing, because the result is incomplete when a file could not be read.
    if (unreadable)
        return 2;
    return missing ? 1 : 0;
}
