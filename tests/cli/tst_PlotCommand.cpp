/*
 * Runs the plot command on small tapes and checks its three forms of output: JSON, statistics and
 * an SVG picture. Each test writes its tape into a temporary folder, runs the command and compares
 * the result with values worked out by hand from the tape. Further tests cover settings that
 * change how a tape is read, and command lines or files that are refused. Exit status 0 means a
 * clean run, 1 a run with diagnostics and 2 that nothing could be plotted.
 */
#include "settings/SettingsStore.h"
#include "support/CliRunner.h"
#include "support/TestSettings.h"
#include "tape/TapeMachineStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

class tst_PlotCommand : public QObject {
    Q_OBJECT
    TestSettingsHome m_home;
    QTemporaryDir m_dir;

    // Returns the full path, which the tests pass to the command and expect back unchanged in its
    // output. An existing file of that name is overwritten, and a failed write ends the whole run.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Builds the expected array from doubles, the type JSON numbers are read as. The comparison is
    // exact, with no tolerance, so the command has to print values such as 25.4 without rounding
    // noise.
    static QJsonArray array(std::initializer_list<double> values) {
        QJsonArray a;
        for (double v : values)
            a.append(v);
        return a;
    }

private Q_SLOTS:
    // The JSON object as the issue gives it: an inch program in millimetres, lines from 1,
    // centre and plane on arcs only, a cycle expanded.
    void jsonHoldsTheRun() {
        const QString tape = write(QStringLiteral("inch.tap"),
                                   "%\nO12 (PART)\nT4 M6 (DRILL 1/4)\nG20 G0 X1 Y1 Z.5\n"
                                   "G2 X2 Y0 I1 J0 F10\nG99 G81 X3 Y0 Z-.25 R.1 F5\nG80\nM30\n%\n");
        const CliRun r = runPelmar(QStringLiteral("plot"), {QStringLiteral("--json"), tape});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(o.value("file").toString(), tape);
        QCOMPARE(o.value("units").toString(), QStringLiteral("mm"));
        const QJsonArray moves = o.value("moves").toArray();
        QCOMPARE(moves.size(), 6);
        const QJsonObject first = moves[0].toObject();
        QCOMPARE(first.value("line").toInt(), 4);
        QCOMPARE(first.value("kind").toString(), QStringLiteral("rapid"));
        // X1 Y1 Z.5 in inches: 1 * 25.4 = 25.4 and 0.5 * 25.4 = 12.7. The three axes of a block
        // make one move.
        QCOMPARE(first.value("to").toArray(), array({25.4, 25.4, 12.7}));
        QVERIFY(!first.contains("center") && !first.contains("plane"));
        const QJsonObject arc = moves[1].toObject();
        QCOMPARE(arc.value("line").toInt(), 5);
        QCOMPARE(arc.value("kind").toString(), QStringLiteral("arc-cw"));
        QCOMPARE(arc.value("to").toArray(), array({50.8, 0, 12.7}));
        QCOMPARE(arc.value("center").toArray(), array({50.8, 25.4, 12.7}));
        QCOMPARE(arc.value("plane").toString(), QStringLiteral("XY"));
        // The feed is converted like the lengths: 10 inches a minute * 25.4 = 254 mm a minute.
        QCOMPARE(arc.value("feed").toDouble(), 254.0);
        // The hole: over it, down to R, feed to Z, back to R (G99).
        QStringList kinds;
        for (int i = 2; i < 6; ++i)
            kinds << moves[i].toObject().value("kind").toString();
        QCOMPARE(kinds, (QStringList{"rapid", "rapid", "feed", "rapid"}));
        // Index 4 is the feed to the bottom of the hole: Z-.25 * 25.4 = -6.35.
        QCOMPARE(moves[4].toObject().value("to").toArray(), array({76.2, 0, -6.35}));
        // G99 ends the cycle at the R level, 0.1 * 25.4 = 2.54, and not at the height of 12.7 from
        // which the cycle began.
        QCOMPARE(moves[5].toObject().value("to").toArray(), array({76.2, 0, 2.54}));
        // The arc from (1, 1) about (2, 1) to (2, 0) clockwise bulges up to y = 2 and out to x = 3.
        const QJsonObject range = o.value("range").toObject();
        QCOMPARE(range.value("x").toArray(), array({0, 76.2}));
        // No block ends above Y1, which is 25.4, so 50.8 is reached only if the range follows the
        // curve and not just its end points. The 0 in X is the starting point of the tape.
        QCOMPARE(range.value("y").toArray(), array({0, 50.8}));
        QCOMPARE(range.value("z").toArray(), array({-6.35, 12.7}));
        const QJsonArray tools = o.value("tools").toArray();
        QCOMPARE(tools.size(), 1);
        QCOMPARE(tools[0].toObject().value("tool").toInt(), 4);
        QCOMPARE(tools[0].toObject().value("line").toInt(), 3);
        // The comment comes from the tool change block itself; the one after the program number
        // must not be taken for it.
        QCOMPARE(tools[0].toObject().value("comment").toString(), QStringLiteral("DRILL 1/4"));
        QVERIFY(o.value("time_s").toDouble() > 0);
        QCOMPARE(o.value("diagnostics").toArray().size(), 0);
    }

    // Diagnostics give exit 1 and stand in every form with their line.
    void diagnosticsGiveOne() {
        const QString tape =
            write(QStringLiteral("faults.tap"), "G0 X10\nG2 X0 Y10 F100\nM98 P77\n");
        const CliRun json = runPelmar(QStringLiteral("plot"), {QStringLiteral("--json"), tape});
        QCOMPARE(json.code, 1);
        const QJsonArray d =
            QJsonDocument::fromJson(json.out.toUtf8()).object().value("diagnostics").toArray();
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].toObject().value("line").toInt(), 2);
        QCOMPARE(d[0].toObject().value("message").toString(),
                 QStringLiteral("arc without I, J, K or R"));
        QCOMPARE(d[1].toObject().value("message").toString(),
                 QStringLiteral("M98 calls O0077, which is not in the tape"));
        const CliRun stats = runPelmar(QStringLiteral("plot"), {QStringLiteral("--stats"), tape});
        QCOMPARE(stats.code, 1);
        QVERIFY(stats.lines.contains(QStringLiteral("diagnostics: 2")));
        QVERIFY(stats.lines.contains(QStringLiteral("  line 2: arc without I, J, K or R")));
        const QString svg = m_dir.filePath(QStringLiteral("faults.svg"));
        const CliRun picture =
            runPelmar(QStringLiteral("plot"), {QStringLiteral("--svg"), svg, tape});
        QCOMPARE(picture.code, 1);
        // With --svg the picture goes to its own file, which leaves standard output for the
        // diagnostics, each led by the tape's path and line number.
        QCOMPARE(picture.lines.first(), tape + QStringLiteral(":2: arc without I, J, K or R"));
    }

    // The text form: range, tools, feeds, speeds and time.
    void statsTellWhatTheTapeHolds() {
        const QString tape = write(QStringLiteral("stats.tap"),
                                   "T1 M6 (FACE MILL)\nS1200 M3\nG0 X0 Y0 Z5\nG1 Z-1 F100\n"
                                   "G1 X100 F200\nM30\n");
        // No form is named, so this also fixes the text form as the default.
        const CliRun r = runPelmar(QStringLiteral("plot"), {tape});
        QCOMPARE(r.code, 0);
        // The time adds 6 mm from Z5 to Z-1 at 100 mm/min, 3.6 s, and 100 mm at 200 mm/min, 30 s,
        // which makes 33.6 s. The short rapid is too quick to change the tenth. The form in
        // minutes is rounded to whole seconds, 0:34.
        QCOMPARE(r.lines,
                 (QStringList{"file: " + tape, "units: mm", "moves: 3 (rapid 1, feed 2, arc 0)",
                              "range X: 0 .. 100", "range Y: 0 .. 0", "range Z: -1 .. 5",
                              "tools: 1", "  T1 line 1  FACE MILL", "feeds (mm/min): 100 200",
                              "spindle speeds: 1200", "time: 0:34 (33.6 s)", "diagnostics: 0"}));
    }

    // The picture: the path seen from above, rapids dashed.
    void svgDrawsThePath() {
        const QString tape = write(QStringLiteral("pic.tap"), "G0 X10\nG1 Y10 F100\n");
        const QString svg = m_dir.filePath(QStringLiteral("pic.svg"));
        const CliRun r = runPelmar(QStringLiteral("plot"), {QStringLiteral("--svg"), svg, tape});
        QCOMPARE(r.code, 0);
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith("<?xml"));
        // The rapid from the origin to X10 has a path of its own, since the dashes apply to a
        // whole path element.
        QVERIFY(text.contains("stroke-dasharray=\"4 3\" vector-effect=\"non-scaling-stroke\" "
                              "d=\"M0,0 L10,0\""));
        // Y10 on the tape is -10 in the picture, because Y grows downwards in SVG.
        QVERIFY(text.contains("d=\"M10,0 L10,-10\""));
    }

    // The switches of the machine: block delete, and a stored machine by its name.
    void readsTheTapeForTheMachine() {
        // Each machine setting reads this tape differently: the slash asks for block delete, the
        // semicolon starts a comment or ends the block, and the numbers have no point.
        const QString tape = write(QStringLiteral("machine.tap"), "/G0 X5\nG0 Y1000;X3\n");
        // Returns only the moves. Output that is not JSON gives an empty array, which the size
        // checks after each call would catch.
        auto moves = [&](const QStringList& args) {
            const CliRun r =
                runPelmar(QStringLiteral("plot"), QStringList{"--json"} + args + QStringList{tape});
            return QJsonDocument::fromJson(r.out.toUtf8()).object().value("moves").toArray();
        };
        // Two moves by default: the slash block is run, and X3 after the semicolon is a comment.
        QCOMPARE(moves({}).size(), 2);
        // Block delete drops the first line and leaves the move to Y1000.
        QCOMPARE(moves({QStringLiteral("--block-delete")}).size(), 1);
        {
            SettingsStore store(m_home.settingsFile());
            TapeMachine old;
            old.name = QStringLiteral("Old Mill");
            old.leastIncrement = true;
            old.semicolonComment = false;
            QVERIFY(TapeMachineStore::write(store, old));
            // The command reads the settings from the file, so the machine has to be written out
            // before the next run.
            QVERIFY(store.flush());
        }
        const QJsonArray old = moves({QStringLiteral("--machine"), QStringLiteral("old mill")});
        // The semicolon now ends a block, so X3 becomes a third move, with G0 still in force from
        // the block before it.
        QCOMPARE(old.size(), 3);
        // In least increments of 0.001 mm, X5 is 0.005 and Y1000 is 1; X3 in the next move is
        // 0.003. The name was given in lower case and still found its machine.
        QCOMPARE(old[1].toObject().value("to").toArray(), array({0.005, 1, 0}));
        QCOMPARE(old[2].toObject().value("to").toArray(), array({0.003, 1, 0}));
    }

    // A wrong command line or an unreadable tape: exit 2, one line on standard error.
    void refusesWhatItCannotRun_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("no tape") << QStringList{} << "usage: pelmar plot";
        // b.tap is never created, yet the usage line is expected, so the number of tapes is
        // checked before any is read.
        QTest::newRow("two tapes") << QStringList{"a.tap", "b.tap"} << "usage: pelmar plot";
        QTest::newRow("two forms") << QStringList{"--json", "--stats", "a.tap"}
                                   << "pelmar plot: give one of --json, --svg FILE and --stats";
        QTest::newRow("unknown option")
            << QStringList{"--fast", "a.tap"} << "pelmar plot: unknown option '--fast'";
        QTest::newRow("--svg without its file")
            << QStringList{"--svg"} << "pelmar plot: --svg needs a value";
        QTest::newRow("missing file")
            << QStringList{"missing.tap"} << "pelmar plot: cannot read 'missing.tap'";
        QTest::newRow("a folder") << QStringList{"."} << "pelmar plot: cannot read '.'";
        QTest::newRow("unknown machine")
            << QStringList{"--machine", "Router", "a.tap"} << "pelmar plot: no machine 'Router'";
    }
    void refusesWhatItCannotRun() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // Exists for every row, so those that name a.tap fail for their options and not for a
        // missing file.
        write(QStringLiteral("a.tap"), "G0 X1\n");
        const CliRun r = runPelmar(QStringLiteral("plot"), args, m_dir.path());
        QCOMPARE(r.code, 2);
        QCOMPARE(r.errors.size(), 1);
        // Rows give only the start of the message, so the rest of a usage line or the system's
        // reason for a failed read may vary. The size check above makes first() valid.
        QVERIFY2(r.errors.first().startsWith(error), qPrintable(r.errors.first()));
        QCOMPARE(r.out, QString());
    }

    void unwritablePictureIsRefused() {
        const QString tape = write(QStringLiteral("w.tap"), "G0 X1\n");
        // The tape can be read and the arguments are in order; only the missing folders stand in
        // the way of the picture. That gives 2, not the 1 kept for diagnostics.
        const CliRun r =
            runPelmar(QStringLiteral("plot"),
                      {QStringLiteral("--svg"), m_dir.filePath("no/such/dir/x.svg"), tape});
        QCOMPARE(r.code, 2);
        QVERIFY(r.errors.first().startsWith(QStringLiteral("pelmar plot: cannot write")));
    }
};

QTEST_GUILESS_MAIN(tst_PlotCommand)
#include "tst_PlotCommand.moc"
