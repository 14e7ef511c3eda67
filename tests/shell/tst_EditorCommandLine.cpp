/*
 * Checks how the editor reads its command line, at two levels. The parser is called directly with
 * argument lists, and the built program is run through runEditor() to see its output and exit
 * code. Those runs get no display, because help, version and option errors have to be answered
 * before a window is needed. Test functions whose names end in _data supply the rows for the test
 * of the same name.
 */
#include "shell/EditorCommandLine.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

using Action = EditorCommandLine::Action;
// Needed at global scope so that QFETCH can take an Action out of a data row.
Q_DECLARE_METATYPE(EditorCommandLine::Action)

namespace {

// What one run of the editor left behind, split into lines.
struct Run {
    // Stays -1 when the program did not start or did not end in time, and becomes -2 when it
    // crashed; neither can be mistaken for a real exit code of 0 or 2.
    int code = -1;
    QStringList out;
    QStringList err;
};

/// Runs the built editor with no display at all: what it answers without a window must not
/// need one.
Run runEditor(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must not inherit a display or a platform choice from the session running the
    // tests, or a needless window would go unnoticed.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELMAR_EDITOR_PATH), args);
    Run r;
    if (!p.waitForFinished(10000)) {
        p.kill();
        // Waits for the killed process to be gone before its QProcess is destroyed.
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    // Empty parts are dropped so that the final line break does not count as a line. Blank lines
    // in the output vanish too, so the indexes used below count only lines with text.
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}

} // namespace

class tst_EditorCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLineIsRead_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("files");
        using L = QStringList;
        QTest::newRow("nothing") << L{} << Action::Open << L{};
        QTest::newRow("files in order")
            << L{"b.src", "a.src", "c.tap"} << Action::Open << L{"b.src", "a.src", "c.tap"};
        QTest::newRow("--help") << L{"--help"} << Action::Help << L{};
        // Asking for help does not discard the files; they are still listed.
        QTest::newRow("-h among files") << L{"a.src", "-h"} << Action::Help << L{"a.src"};
        QTest::newRow("--version") << L{"--version"} << Action::Version << L{};
        QTest::newRow("-v") << L{"-v"} << Action::Version << L{};
        // For the error rows the file column is not compared, only the message.
        QTest::newRow("unknown long option") << L{"--bogus", "a.src"} << Action::Error << L{};
        QTest::newRow("unknown word option") << L{"-bogus"} << Action::Error << L{};
        // After the double dash everything is a file name, even --help.
        QTest::newRow("-- makes a dash name a file")
            << L{"--", "-odd.src", "--help"} << Action::Open << L{"-odd.src", "--help"};
        // The parser has to know that -platform takes the next argument as its value; otherwise
        // offscreen would be listed as a file.
        QTest::newRow("toolkit options are not files")
            << L{"-platform", "offscreen", "-style=fusion", "-reverse", "a.src"} << Action::Open
            << L{"a.src"};
    }
    void theLineIsRead() {
        QFETCH(QStringList, args);
        QFETCH(Action, action);
        QFETCH(QStringList, files);
        // The first entry is the program's own name, as in argv, and must not turn up among the
        // files.
        const EditorCommandLine line =
            EditorCommandLine::parse(QStringList{QStringLiteral("pelmar-editor")} + args);
        QCOMPARE(line.action, action);
        if (action == Action::Error) {
            QVERIFY(line.error.startsWith(QStringLiteral("pelmar-editor: ")));
            QVERIFY(!line.error.contains(u'\n'));
            // Both error rows use an option containing this word, so one check shows that the
            // message names it.
            QVERIFY2(line.error.contains(QStringLiteral("bogus")), qPrintable(line.error));
        } else {
            QCOMPARE(line.files, files);
        }
    }

    void theVersionIsTheBuildsOwn() {
        const QString text = EditorCommandLine::versionText(QStringLiteral("/opt/pe"));
        // PELMAR_VERSION is a string literal that the compiler joins to its neighbours, so the
        // expected text follows the build.
        QCOMPARE(text, QStringLiteral("pelmar-editor (Pelmar Editor) " PELMAR_VERSION "\n"
                                      "Program folder: /opt/pe\n"));
    }

    // The built program, with no display to open a window on.
    void helpAndVersionGoToStandardOutput_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << "--help"
                                << "Usage: pelmar-editor [OPTION...] [FILE...]";
        QTest::newRow("-h") << "-h"
                            << "Usage: pelmar-editor [OPTION...] [FILE...]";
        QTest::newRow("--version") << "--version"
                                   << "pelmar-editor (Pelmar Editor) " PELMAR_VERSION;
    }
    void helpAndVersionGoToStandardOutput() {
        QFETCH(QString, option);
        QFETCH(QString, firstLine);
        const Run r = runEditor({option});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err.join(u'\n')));
        QVERIFY(!r.out.isEmpty());
        QCOMPARE(r.out.first(), firstLine);
    }

    void anUnknownOptionIsOneLineAndExitTwo_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("named");
        QTest::newRow("long") << QStringLiteral("--bogus") << QStringLiteral("--bogus");
        // Only the part before the equals sign is named in the message.
        QTest::newRow("with a value") << QStringLiteral("--bogus=1") << QStringLiteral("--bogus");
        QTest::newRow("one dash") << QStringLiteral("-x") << QStringLiteral("-x");
    }
    void anUnknownOptionIsOneLineAndExitTwo() {
        // The option is named as it was typed, dashes and all.
        QFETCH(QString, option);
        QFETCH(QString, named);
        // The file after the option must not rescue the run: it still ends with code 2 and prints
        // nothing to standard output.
        const Run r = runEditor({option, QStringLiteral("a.src")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QStringList{QStringLiteral("pelmar-editor: unknown option '") + named +
                                    QStringLiteral("' (see pelmar-editor --help)")});
    }

    void theBuildTreeIsTheProgramFolder() {
        // The build lays the read-me and the help file beside the editor.
        const Run r = runEditor({QStringLiteral("--version")});
        // value(1) gives an empty string when the second line is missing, so a failed run ends in
        // a failed comparison and not in an access out of range.
        QCOMPARE(r.out.value(1), QStringLiteral("Program folder: ") +
                                     QFileInfo(QStringLiteral(PELMAR_EDITOR_PATH)).absolutePath());
    }
};

QTEST_GUILESS_MAIN(tst_EditorCommandLine)
#include "tst_EditorCommandLine.moc"
