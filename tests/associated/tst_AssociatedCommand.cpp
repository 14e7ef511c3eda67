/*
 * Runs the associated command as a user would, against small files in a temporary home, and
 * compares its exit code, text output, JSON and error messages. Code 0 means nothing counted as
 * missing, 1 that something was, and 2 that a file could not be read or the arguments were wrong.
 * A function with a _data partner runs once per row and makes its own home folder each time, so
 * files and settings do not carry over.
 */
#include "settings/SettingsStore.h"
#include "support/CliRunner.h"
#include "support/FifoGuard.h"
#include "support/TempTree.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class tst_AssociatedCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exitCodes_data();
    void exitCodes();
    void printsTheTree();
    void json();
    void unreadableMessages_data();
    void unreadableMessages();
    void aFifoIsRefusedWithoutWaiting();
};

// Opening a FIFO for reading normally blocks until another process opens it for writing, so the
// command has to recognise the pipe before it reads. The last check makes sure the refusal came by
// itself and not because the guard ended a wait.
void tst_AssociatedCommand::aFifoIsRefusedWithoutWaiting() {
    TestSettingsHome home;
    const QString pipe = home.path() + QStringLiteral("/P.src");
    FifoGuard fifo(pipe);
    QVERIFY(fifo.made());
    const CliRun r = runPelmar(QStringLiteral("associated"), {pipe}, home.path());
    QCOMPARE(r.code, 2);
    QCOMPARE(r.err, QStringLiteral("pelmar associated: cannot read '") + pipe +
                        QStringLiteral("': It is not a regular file.\n"));
    QVERIFY(!fifo.hadToUnblock());
}

// files: name=content pairs written into a fresh folder before the run ("@" for a folder).
void tst_AssociatedCommand::exitCodes_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");

    // A single entry: PART1.src with two lines, which call in a use file TOOLS and a model file M.
    // The rows below supply both companions or leave one out.
    const QString src = QStringLiteral("PART1.src=USE(TOOLS)\nGEMFIL(FILE(M))");
    QTest::newRow("all present, companions in other cases")
        << QStringList{src, "Tools.USE=", "m.DDD="} << QStringList{"PART1.src"} << 0;
    QTest::newRow("missing use file")
        << QStringList{src, "m.ddd="} << QStringList{"PART1.src"} << 1;
    QTest::newRow("missing model file")
        << QStringList{src, "tools.use="} << QStringList{"PART1.src"} << 1;
    // T.use exists, yet the $ before the statement is enough for code 1.
    QTest::newRow("marked use file counts as missing")
        << QStringList{"P.src=$USE(T)", "T.use="} << QStringList{"P.src"} << 1;
    // P.lis and P.tap do not exist either, but their absence leaves the code at 0.
    QTest::newRow("only the src companion counts among the common files")
        << QStringList{"P.lst=", "P.src="} << QStringList{"P.lst"} << 0;
    QTest::newRow("missing src companion of a listing")
        << QStringList{"P.lst="} << QStringList{"P.lst"} << 1;
    // exitCodes() maps drive D to the work folder, so D:\LIB\X leads to lib/x.use there, with
    // letter case ignored.
    QTest::newRow("use file through the drive table")
        << QStringList{"P.src=USE(D:\\LIB\\X)", "lib/x.use="} << QStringList{"P.src"} << 0;
    QTest::newRow("program named with a drive letter")
        << QStringList{"jobs/P.SRC=USE(A)", "jobs/a.use="} << QStringList{"D:\\JOBS\\p.src"} << 0;
    QTest::newRow("reduced tree has nothing to miss")
        << QStringList{"P.tap=USE(NONE)"} << QStringList{"P.tap"} << 0;
    QTest::newRow("one of several files fails")
        << QStringList{"A.src=", "B.src=USE(X)"} << QStringList{"A.src", "B.src"} << 1;
    // A.src alone would give 0; the unreadable second file decides the code.
    QTest::newRow("unreadable file")
        << QStringList{"A.src="} << QStringList{"A.src", "none.src"} << 2;
    // The entry puts a file x inside dir.src, which makes dir.src a folder despite its extension.
    QTest::newRow("folder is unreadable")
        << QStringList{"dir.src/x="} << QStringList{"dir.src"} << 2;
    QTest::newRow("no file") << QStringList{} << QStringList{"--json"} << 2;
    QTest::newRow("unknown option") << QStringList{"A.src="} << QStringList{"-x", "A.src"} << 2;
}

void tst_AssociatedCommand::exitCodes() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    TestSettingsHome home;
    const QString folder = home.path() + QStringLiteral("/work");
    QDir().mkpath(folder);
    for (const QString& entry : files) {
        // The first '=' ends the name and the rest is content: "m.ddd=" gives an empty m.ddd.
        const qsizetype eq = entry.indexOf(u'=');
        writeFile(folder + u'/' + entry.left(eq), entry.mid(eq + 1).toUtf8());
    }
    {
        SettingsStore settings(home.settingsFile());
        settings.WriteText(QStringLiteral("Drives"), QStringLiteral("D"), folder);
    }
    const CliRun r = runPelmar(QStringLiteral("associated"), args, folder);
    QVERIFY2(r.code == code, qPrintable(r.out + r.err));
}

void tst_AssociatedCommand::printsTheTree() {
    TestSettingsHome home;
    writeFile(home.path() + QStringLiteral("/P.src"), "USE(A)\r\n$USE(B)\r\n");
    writeFile(home.path() + QStringLiteral("/a.use"));
    const CliRun r =
        runPelmar(QStringLiteral("associated"), {QStringLiteral("P.src")}, home.path());
    // A.use is found, so the 1 comes from the marked B.use.
    QCOMPARE(r.code, 1);
    const QString d = QDir(home.path()).absolutePath() + u'/';
    // The counts include missing and marked entries. A.use is shown as the statement spells it,
    // although the file on disk is a.use, and the empty last string is what split() leaves after
    // the final newline.
    QCOMPARE(
        r.out.split(u'\n'),
        (QStringList{"Associated FileList", "  4 File(s) with same name.",
                     "  0 Model file(s) called in.", "  2 Use file(s) called in.", "Common Files",
                     "  " + d + "P.src  present", "  " + d + "P.lst  missing",
                     "  " + d + "P.lis  missing", "  " + d + "P.tap  missing", "Model files",
                     "Use files", "  " + d + "A.use  present", "  $" + d + "B.use  marked", ""}));
}

void tst_AssociatedCommand::json() {
    TestSettingsHome home;
    writeFile(home.path() + QStringLiteral("/P.src"), "USE(A)");
    const CliRun r = runPelmar(QStringLiteral("associated"),
                               {QStringLiteral("--json"), QStringLiteral("P.src")}, home.path());
    QCOMPARE(r.code, 1);
    const QJsonObject file = QJsonDocument::fromJson(r.out.toUtf8())["files"][0].toObject();
    QCOMPARE(file["missing"].toBool(), true);
    const QJsonArray tree = file["tree"].toArray();
    // The heading with the counts, then the common, model and use groups, so tree[3] holds the use
    // files.
    QCOMPARE(tree.size(), 4);
    QCOMPARE(tree[0]["text"].toString(), QStringLiteral("Associated FileList"));
    QCOMPARE(tree[0]["slot"].toInt(), 8);
    QCOMPARE(tree[3]["bold"].toBool(), true);
    const QJsonObject use = tree[3]["children"][0].toObject();
    QCOMPARE(use["text"].toString(), QDir(home.path()).absolutePath() + "/A.use");
    QCOMPARE(use["state"].toString(), QStringLiteral("missing"));
    QCOMPARE(use["slot"].toInt(), 4);
}

void tst_AssociatedCommand::unreadableMessages_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("message");
    // The argument is quoted as typed, while the reason names the drive in upper case.
    QTest::newRow("drive without a folder")
        << QStringLiteral("q:\\JOBS\\P.src")
        << QStringLiteral("pelmar associated: cannot read 'q:\\JOBS\\P.src': drive Q: is not "
                          "mapped to a folder\n");
    QTest::newRow("missing file") << QStringLiteral("none.src")
                                  << QStringLiteral(
                                         "pelmar associated: cannot read 'none.src': No such file "
                                         "or directory\n");
}

void tst_AssociatedCommand::unreadableMessages() {
    // Only our own one-line message reaches the user, nothing from the libraries beneath.
    QFETCH(QString, arg);
    QFETCH(QString, message);
    TestSettingsHome home;
    const CliRun r = runPelmar(QStringLiteral("associated"), {arg}, home.path());
    QCOMPARE(r.code, 2);
    QCOMPARE(r.err, message);
    QCOMPARE(r.out, QString());
}

QTEST_GUILESS_MAIN(tst_AssociatedCommand)
#include "tst_AssociatedCommand.moc"
