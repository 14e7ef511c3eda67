// The install tree and the Debian package, made from the build tree the tests run in.

#include "support/SourceTree.h"
#include "support/TempTree.h"

#include <QDirIterator>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The result of one external program. The code stays at -1 when the program did not start or did
// not finish, and err then holds the reason.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs a program to its end and returns both output streams. Failures are reported in the result
// and not raised here, so each caller must check the code or the output itself.
Run run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    // A missing program ends here, and its name goes into err so that the failing test says which
    // tool is wanted.
    if (!p.waitForStarted(10000)) {
        r.err = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    // Four minutes leave room for the slow callers, such as building the package. After kill() the
    // second wait lets the process really end before the QProcess object is destroyed.
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        r.err = program + QStringLiteral(": did not finish");
        return r;
    }
    // The exit code means nothing after a crash, so -2 stands for one and cannot be taken for
    // success.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QStringList kIconSizes = {"16", "22", "24", "32", "48", "64", "128", "256"};
// These paths have no leading slash, so they serve both under the temporary install root and
// against the package's file listing.
const QString kMetainfo =
    QStringLiteral("usr/share/metainfo/org.example.pelmar_editor.metainfo.xml");
const QString kDesktop = QStringLiteral("usr/share/applications/pelmar-editor.desktop");
const QString kMime = QStringLiteral("usr/share/mime/packages/pelmar-editor.xml");
const QString kCompletion = QStringLiteral("usr/share/bash-completion/completions/pelmar");

/// Every file the install lays out, and nothing else.
QStringList expectedFiles() {
    QStringList files = {
        "usr/bin/pelmar",
        "usr/bin/pelmar-editor",
        "usr/share/pelmar-editor/readme.txt",
        "usr/share/pelmar-editor/Pelmarhelp.hlp",
        kDesktop,
        kMetainfo,
        kMime,
        "usr/share/icons/hicolor/scalable/apps/pelmar-editor.svg",
        "usr/share/man/man1/pelmar.1.gz",
        "usr/share/man/man1/pelmar-editor.1.gz",
        kCompletion,
    };
    // Both %1 markers are replaced by the one argument: size 16 gives the folder 16x16.
    for (const QString& size : kIconSizes)
        files << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/pelmar-editor.png").arg(size);
    // Sorted because the lists it is compared with are sorted too; QCOMPARE on lists depends on
    // the order.
    files.sort();
    return files;
}

// Lists files by their path below root. Hidden files are included, so a stray dot file shows up as
// a difference; directories are not listed, so an empty one goes unnoticed.
QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

/// The width and height a PNG file's header gives.
QSize pngSize(const QByteArray& bytes) {
    // A PNG starts with 8 signature bytes, then the IHDR chunk: 4 bytes of length, the type at 12,
    // the width at 16 and the height at 20. The first 24 bytes are therefore enough. Anything else
    // gives an invalid size, which equals no icon size.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
        return {};
    // Reads four bytes, highest first: 00 00 01 00 gives 256. The casts to uchar keep bytes of
    // 0x80 and above from being extended as negative numbers.
    auto be32 = [&](int at) {
        return int((uchar(bytes[at]) << 24) | (uchar(bytes[at + 1]) << 16) |
                   (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

/// The values of one key of the desktop entry's main group.
QStringList desktopList(const QByteArray& entry, const QByteArray& key) {
    // Takes the first line that starts with the key and "=", so a translated key such as
    // "GenericName[de]=" does not match. A value without semicolons comes back as a list of one,
    // the empty piece after a closing semicolon is dropped, and a missing key gives an empty list.
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).split(u';', Qt::SkipEmptyParts);
    return {};
}

/// The text of every element of that name.
QStringList xmlTexts(const QByteArray& xml, const QString& element, const QString& attribute = {}) {
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // With an attribute name the attribute's value is taken, otherwise the element's text.
        // readElementText() also moves the reader past the end tag. Malformed XML ends the loop,
        // and what was gathered until then is returned.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
            out << (attribute.isEmpty() ? r.readElementText()
                                        : r.attributes().value(attribute).toString());
    }
    return out;
}

} // namespace

// The install is made once, before the first test, and the tests then read that one tree. A test
// that needs to write makes a temporary folder of its own.
class tst_Install : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before all the other functions and skips them if it fails, so they can
    // take the installed tree for granted.
    void initTestCase() {
        QVERIFY(m_dest.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DESTDIR is put in front of the prefix, so the files land in usr/ below the temporary
        // root while the install itself still sees /usr as its prefix. The machine's own /usr is
        // not touched.
        env.insert(QStringLiteral("DESTDIR"), m_dest.root());
        const Run r = run(QStringLiteral(PELMAR_CMAKE_COMMAND),
                          {"--install", PELMAR_BUILD_DIR, "--prefix", "/usr"}, env);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    }

    void everyFileIsInItsPlace() {
        // Compares the whole lists, so a file too many fails just as a missing one does.
        QCOMPARE(filesUnder(m_dest.root()), expectedFiles());
        for (const char* program : {"usr/bin/pelmar", "usr/bin/pelmar-editor"})
            QVERIFY(QFileInfo(m_dest.path(QLatin1String(program))).isExecutable());
        for (const char* name : {"readme.txt", "Pelmarhelp.hlp"}) {
            const QString source = sourceFile(QStringLiteral("resources/") + QLatin1String(name));
            // Checked first, so that a missing source is reported by name and not as a difference
            // in content.
            QVERIFY2(QFile::exists(source), missingSourceFile(source).constData());
            QCOMPARE(m_dest.read(QStringLiteral("usr/share/pelmar-editor/") + name),
                     TempTree().read(source));
        }
    }

    void theIconsHaveTheSizesOfTheirFolders() {
        // The folder name gives the expected size: the icon in 48x48 must be 48 pixels wide and
        // high by its own header.
        for (const QString& size : kIconSizes) {
            const QSize got = pngSize(m_dest.read(
                QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/pelmar-editor.png").arg(size)));
            QCOMPARE(got, QSize(size.toInt(), size.toInt()));
        }
        QVERIFY(
            m_dest.read(QStringLiteral("usr/share/icons/hicolor/scalable/apps/pelmar-editor.svg"))
                .contains("<svg"));
    }

    void theDesktopEntryAndTheMetainfoAreValid() {
        const Run desktop = run(QStringLiteral("desktop-file-validate"), {m_dest.path(kDesktop)});
        // The validator must also be silent, because it can print warnings and still exit with 0.
        // The metainfo checker below reports even on success, so only its exit code counts.
        QVERIFY2(desktop.code == 0 && desktop.out.isEmpty() && desktop.err.isEmpty(),
                 qPrintable(desktop.err + desktop.out));
        // The option --no-net keeps the check from depending on a network connection.
        const Run meta = run(QStringLiteral("appstreamcli"),
                             {"validate", "--no-net", "--pedantic", m_dest.path(kMetainfo)});
        QVERIFY2(meta.code == 0, qPrintable(meta.out + meta.err));
    }

    void theDesktopEntryNamesWhatIsInstalled() {
        const QByteArray entry = m_dest.read(kDesktop);
        QCOMPARE(desktopList(entry, "Exec"), QStringList{"pelmar-editor %F"});
        QCOMPARE(desktopList(entry, "GenericName"), QStringList{"CNC Program Editor"});
        QVERIFY(QFileInfo::exists(m_dest.path(QStringLiteral("usr/bin/pelmar-editor"))));
        // A missing Icon key gives an empty name here, and the check for the file then fails.
        const QString icon = desktopList(entry, "Icon").value(0);
        QVERIFY(QFileInfo::exists(
            m_dest.path(QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + icon + ".svg")));
        // The desktop entry, the metainfo and the file types name the same types.
        QStringList declared =
            xmlTexts(m_dest.read(kMime), QStringLiteral("mime-type"), QStringLiteral("type"));
        // All three lists are sorted before they are compared, because each file may name the
        // types in its own order.
        declared.sort();
        // The fixed count keeps three empty lists from passing as equal.
        QCOMPARE(declared.size(), 5);
        QStringList inEntry = desktopList(entry, "MimeType");
        inEntry.sort();
        QCOMPARE(inEntry, declared);
        QStringList inMetainfo = xmlTexts(m_dest.read(kMetainfo), QStringLiteral("mediatype"));
        inMetainfo.sort();
        QCOMPARE(inMetainfo, declared);
        QVERIFY(xmlTexts(m_dest.read(kMetainfo), QStringLiteral("launchable"))
                    .contains(QStringLiteral("pelmar-editor.desktop")));
        // The metainfo must list exactly one release, and its version must be that of the build.
        QCOMPARE(
            xmlTexts(m_dest.read(kMetainfo), QStringLiteral("release"), QStringLiteral("version")),
            QStringList{PELMAR_VERSION});
    }

    void theFileTypesGoIntoTheMimeDatabase() {
        // The database is built in a folder of its own, as the system's would be.
        TempTree data;
        const QString mime = data.path(QStringLiteral("mime"));
        // update-mime-database reads the type descriptions from the packages folder below the
        // folder it is given, so the file has to lie there.
        data.write(QStringLiteral("mime/packages/pelmar-editor.xml"), m_dest.read(kMime));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_DIRS"), data.root());
        const Run r = run(QStringLiteral("update-mime-database"), {mime}, env);
        // Anything on the error stream counts as a failure, even with exit code 0, so warnings
        // about the XML are caught.
        QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(r.out + r.err));
        // The desktop's own reading of the database: this one over the system's.
        qputenv("XDG_DATA_DIRS", (data.root() + QStringLiteral(":/usr/share")).toLocal8Bit());
        // Made after XDG_DATA_DIRS is set, since Qt finds the MIME folders through that variable.
        // The system's folder stays in the list to supply the general types.
        const QMimeDatabase db;
        const struct {
            const char* type;
            const char* extension;
        } types[] = {{"text/x-compac-ii-source", "src"},
                     {"text/x-compac-ii-use", "use"},
                     {"text/x-compac-ii-list", "lst"},
                     {"text/x-compac-ii-listing", "lis"},
                     {"text/x-nc-tape", "tap"}};
        for (const auto& t : types) {
            const QString ext = QLatin1String(t.extension);
            // Each extension is tried in lower and upper case: "part.src" and "PART.SRC" must give
            // the same type. No such files exist, so the match is made by name alone.
            for (const QString& name : {"part." + ext, "PART." + ext.toUpper()}) {
                const QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
                QCOMPARE(type.name(), QLatin1String(t.type));
                // Descending from text/plain lets programs that handle plain text open these types
                // too.
                QVERIFY(type.inherits(QStringLiteral("text/plain")));
                QVERIFY(!type.comment().isEmpty());
            }
        }
    }

    // Starts both programs from the temporary tree, which shows that they run from a place other
    // than /usr.
    void theInstalledProgramsRunAndFindTheirFiles() {
        const Run cli = run(m_dest.path(QStringLiteral("usr/bin/pelmar")), {"--version"});
        QCOMPARE(cli.code, 0);
        QCOMPARE(cli.out, QStringLiteral("pelmar (Pelmar Editor) " PELMAR_VERSION "\n"));
        const Run editor = run(m_dest.path(QStringLiteral("usr/bin/pelmar-editor")), {"--version"});
        QCOMPARE(editor.code, 0);
        // The editor takes its read-me and help file from bin/../share/pelmar-editor.
        QCOMPARE(editor.out, QStringLiteral("pelmar-editor (Pelmar Editor) " PELMAR_VERSION "\n"
                                            "Program folder: ") +
                                 m_dest.path(QStringLiteral("usr/share/pelmar-editor")) + "\n");
    }

    // Each row names a page and the phrases its formatted text must contain, including the
    // reference to the other page.
    void theManualPagesShowWithoutWarnings_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("pelmar")
            << "pelmar"
            << QStringList{"scan",        "associated",      "find", "help", "--version",
                           "EXIT STATUS", "pelmar-editor(1)"};
        QTest::newRow("pelmar-editor")
            << "pelmar-editor"
            << QStringList{"--help", "--version", "readme.txt", "Pelmarhelp.hlp", "pelmar(1)"};
    }
    void theManualPagesShowWithoutWarnings() {
        QFETCH(QString, page);
        QFETCH(QStringList, mentions);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width and locale keep the line breaks and characters the same on each machine.
        // With MAN_KEEP_FORMATTING empty, man leaves out the bold and underline codes when its
        // output is not a terminal, so plain text can be searched.
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const Run r = run(QStringLiteral("man"),
                          {"--warnings", "-l",
                           m_dest.path(QStringLiteral("usr/share/man/man1/%1.1.gz").arg(page))},
                          env);
        // With --warnings the formatter's complaints come on the error stream, so that stream has
        // to be empty.
        QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(r.err));
        // Checks the layout as well as the words: the heading NAME, then the page's name indented
        // by seven spaces and followed by a dash.
        QVERIFY(r.out.contains(QStringLiteral("NAME\n       ") + page + QStringLiteral(" - ")));
        QVERIFY(r.out.contains(QStringLiteral("Pelmar Editor " PELMAR_VERSION)));
        for (const QString& m : mentions)
            QVERIFY2(r.out.contains(m), qPrintable(m));
    }

    void theShellCompletesCommandsAndItems_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("completions");
        QTest::newRow("command") << "pelmar as" << QStringList{"associated"};
        QTest::newRow("option") << "pelmar --v" << QStringList{"--version"};
        QTest::newRow("renumber option")
            << "pelmar renumber --s" << QStringList{"--start", "--step"};
        QTest::newRow("renumber kinds") << "pelmar renumber --a" << QStringList{"--also"};
        // The part before the comma comes back with the completion, because the shell replaces the
        // whole word.
        QTest::newRow("renumber's second kind")
            << "pelmar renumber --also comments,e" << QStringList{"comments,empty"};
        // The space at the end matters: it means that a new, still empty word is being completed,
        // so every command is offered.
        QTest::newRow("help on a command")
            << "pelmar help " << QStringList{"scan",     "associated", "find",        "send",
                                             "receive",  "plot",       "compare",     "transform",
                                             "renumber", "spaces",     "blockdelete", "machines"};
        QTest::newRow("machines option") << "pelmar machines --j" << QStringList{"--json"};
        QTest::newRow("plot option") << "pelmar plot --ma" << QStringList{"--machine"};
        QTest::newRow("compare option") << "pelmar compare --by" << QStringList{"--by-value"};
        QTest::newRow("send option") << "pelmar send --fl" << QStringList{"--flow"};
        QTest::newRow("flow control") << "pelmar receive --flow x" << QStringList{"xonxoff"};
        // The result holds a backslash before the space, so that the shell keeps the item's name
        // together as one word.
        QTest::newRow("search item in any case")
            << "pelmar scan tool" << QStringList{"Tool\\ Changes"};
        QTest::newRow("find option") << "pelmar find --su" << QStringList{"--subdirs"};
    }
    void theShellCompletesCommandsAndItems() {
        QFETCH(QString, line);
        QFETCH(QStringList, completions);
        const QString system = QStringLiteral("/usr/share/bash-completion/bash_completion");
        QVERIFY2(QFileInfo::exists(system), "bash-completion is not installed: run scripts/setup");
        // The words of the line, the last one being completed (empty after a space).
        const QString script =
            QStringLiteral("source %1; source %2; COMP_LINE=\"$1\"; COMP_POINT=${#COMP_LINE};"
                           " read -ra COMP_WORDS <<<\"$COMP_LINE\";"
                           " [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('');"
                           " COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _pelmar;"
                           " printf '%s\\n' \"${COMPREPLY[@]}\"")
                .arg(system, m_dest.path(kCompletion));
        // The installed programs come first in PATH, so a call to pelmar from the completion finds
        // this build and not one already on the machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), m_dest.path(QStringLiteral("usr/bin")) + u':' +
                                               env.value(QStringLiteral("PATH")));
        // The items listed are the built-in ones, not those of the user running the tests.
        TempTree home;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.root());
        env.insert(QStringLiteral("HOME"), home.root());
        // After the script, "bash" becomes $0 and the line becomes $1. The line is passed as an
        // argument and not pasted into the script, so its spaces and quotes need no escaping.
        const Run r = run(QStringLiteral("bash"), {"-c", script, "bash", line}, env);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Empty pieces are skipped because printf prints one blank line when there is no
        // completion. The order of the answers is compared as well.
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts), completions);
    }

    void theDebianPackageHoldsTheSameFilesAndItsFields() {
        TempTree pack;
        // Builds the package into a temporary folder, which keeps the build tree free of it and
        // lets the search below expect exactly one .deb file.
        const Run r = run(
            QStringLiteral(PELMAR_CPACK_COMMAND),
            {"--config", PELMAR_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", pack.root()});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        const QStringList debs = QDir(pack.root()).entryList({"*.deb"}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        const QString deb = pack.path(debs.first());
        QVERIFY2(debs.first().startsWith(QStringLiteral("pelmar-editor_" PELMAR_VERSION "_")),
                 qPrintable(debs.first()));

        // Asks dpkg-deb for one control field at a time and trims the newline it adds. A failed
        // call gives no output, so the comparison with the expected text fails.
        auto field = [&](const char* name) {
            return run(QStringLiteral("dpkg-deb"), {"--field", deb, QLatin1String(name)})
                .out.trimmed();
        };
        QCOMPARE(field("Package"), QStringLiteral("pelmar-editor"));
        QCOMPARE(field("Version"), QStringLiteral(PELMAR_VERSION));
        QCOMPARE(field("Section"), QStringLiteral("editors"));
        QCOMPARE(field("Priority"), QStringLiteral("optional"));
        // The expected architecture is asked of the machine's own dpkg, so the test is not tied to
        // one processor type.
        QCOMPARE(field("Architecture"),
                 run(QStringLiteral("dpkg"), {"--print-architecture"}).out.trimmed());
        // The project, not a person.
        QVERIFY2(field("Maintainer").startsWith(QStringLiteral("The Pelmar Editor Project <")),
                 qPrintable(field("Maintainer")));
        const QString summary =
            QStringLiteral("source-code editor for Compac II CNC part programs");
        const QString description = field("Description");
        // The first line of the field is the summary, and the lines of the long text start with a
        // space. The count makes sure that the long text does not repeat the summary.
        QVERIFY2(description.startsWith(summary + "\n Pelmar Editor opens") &&
                     description.count(summary) == 1,
                 qPrintable(description));
        // Depends comes from the libraries the programs link. QScintilla is linked in, built
        // with our patch, so no shared copy of it is wanted.
        const QString depends = field("Depends");
        for (const char* library : {"libc6", "libqt6core6", "libqt6widgets6"})
            QVERIFY2(depends.contains(QLatin1String(library)), qPrintable(depends));
        QVERIFY2(!depends.contains(QStringLiteral("qscintilla")), qPrintable(depends));
        // At least one dependency must carry a minimum version, not just a library name.
        QVERIFY2(depends.contains(QStringLiteral("(>=")), qPrintable(depends));

        const Run contents = run(QStringLiteral("dpkg-deb"), {"--contents", deb});
        QCOMPARE(contents.code, 0);
        QStringList files;
        // The listing looks like that of tar: lines that start with "-" are plain files, while
        // directories start with "d" and are passed over. What follows the first "./" is the path
        // in the form expectedFiles() uses.
        for (const QString& line : contents.out.split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(u'-'))
                files << line.section(QStringLiteral("./"), 1);
        files.sort();
        QCOMPARE(files, expectedFiles());
    }

private:
    // Root of the installed tree, filled by initTestCase(); it lives as long as the test object.
    TempTree m_dest;
};

// No window is opened in this process, so a core application is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(tst_Install)
#include "tst_Install.moc"
