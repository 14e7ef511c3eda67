/*
 * Reads the argument list into an action, a list of files and an error line, and supplies the help
 * and version texts. Parsing neither prints nor exits: the caller acts on the result. The
 * toolkit's options are declared to the parser but their values are not passed on, so they are
 * neither refused as unknown nor mistaken for files. When parsing fails, the helpers reword the
 * parser's message into a single line that names the option as the user typed it.
 */
#include "shell/EditorCommandLine.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

/// The toolkit's own options, taken out of the line by the application object: they are
/// known here so that the line can be read before that object exists.
void addToolkitOptions(QCommandLineParser& parser) {
    // These take the next argument as their value: in "-style fusion a.txt" only a.txt is a file.
    // Listed among the flags below, "style" would leave "fusion" as a file to open.
    const char* withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "qmljsdebugger", "name",    "title"};
    const char* flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        // The non-empty value name is what makes the parser expect a value; the flags below are
        // made without one.
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : flags) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

/// "Unknown option 'x'." as the rest of a line that begins with the program's name.
QString asLineEnd(QString text) {
    // "Missing value after '-style'." becomes "missing value after '-style'", ready to stand
    // between the program's name and the hint about --help.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return text.replace(QLatin1Char('\n'), QLatin1String("; "));
}

/// The unknown option NAME as it was typed, with its dashes ("--bogus", "-x"); empty when no
/// argument before "--" names it.
QString asTyped(const QStringList& arguments, const QString& name) {
    if (name.isEmpty())
        return {};
    // Starts at 1 to pass over the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--"))
            break;
        if (!arg.startsWith(QLatin1Char('-')))
            continue;
        // The value is cut off before comparing: "--bogus=3" gives "--bogus", and without its two
        // dashes "bogus", the form in which the parser reports it.
        const QString typed = arg.section(QLatin1Char('='), 0, 0);
        qsizetype dashes = 0;
        while (dashes < typed.size() && typed.at(dashes) == QLatin1Char('-'))
            ++dashes;
        if (typed.mid(dashes) == name)
            return typed;
    }
    return {};
}

} // namespace

EditorCommandLine EditorCommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-style" and the like are words, as the toolkit writes them, not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show the help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    addToolkitOptions(parser);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files to open."),
                                 QStringLiteral("[FILE...]"));
    EditorCommandLine line;
    // The parser expects the program's name first, so an empty list gets one and ends as Open with
    // no files.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("pelmar-editor")}
                                          : arguments)) {
        line.action = Action::Error;
        // value(0) is empty when the failure is not an unknown option, for example a missing
        // value. asTyped then returns an empty text and the parser's own message is used.
        const QString unknown = asTyped(arguments, parser.unknownOptionNames().value(0));
        line.error = QStringLiteral("pelmar-editor: ") +
                     (unknown.isEmpty() ? asLineEnd(parser.errorText())
                                        : QStringLiteral("unknown option '%1'").arg(unknown)) +
                     QStringLiteral(" (see pelmar-editor --help)");
        return line;
    }
    // Help wins when both options are given. Files are collected in either case, so the caller
    // must look at action first.
    if (parser.isSet(help))
        line.action = Action::Help;
    else if (parser.isSet(version))
        line.action = Action::Version;
    line.files = parser.positionalArguments();
    return line;
}

QString EditorCommandLine::helpText() {
    return QStringLiteral(
        "Usage: pelmar-editor [OPTION...] [FILE...]\n"
        "Edit CNC part programs in the Compac II language and their tape files.\n"
        "\n"
        "Each FILE opens in a tab of its own. While the editor runs, a new start hands its\n"
        "files to the running window.\n"
        "\n"
        "Options:\n"
        "  -h, --help       show this help and exit\n"
        "  -v, --version    show the version and the program's folder and exit\n"
        "  --               take every later argument as a file\n"
        "\n"
        "The options of the Qt toolkit (-platform, -style, -display...) are taken too.\n");
}

QString EditorCommandLine::versionText(const QString& programFolder) {
    // PELMAR_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    return QStringLiteral("pelmar-editor (Pelmar Editor) " PELMAR_VERSION "\n") +
           QStringLiteral("Program folder: ") + QDir::toNativeSeparators(programFolder) +
           QLatin1Char('\n');
}
