/*
 * Runs pelmar scan on files in a temporary tree and checks its exit code, output lines and error
 * text. The command takes an item, by name or position, and then files; it prints the nodes and a
 * count line for each file. Code 0 stands for a finished scan, with or without hits, and code 2
 * for arguments or files it refuses, which leave the output empty. The item list comes from the
 * settings, which init makes anew, so a test that needs its own list has to store it before the
 * run.
 */
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchItemStore.h"
#include "settings/SettingsStore.h"

#include "support/CliRunner.h"
#include "support/FifoGuard.h"
#include "support/TempTree.h"
#include "support/TestSettings.h"

#include <QtTest>

#include <sys/resource.h>

namespace {

/// Runs pelmar scan; with a memory limit, so that a read without end fails at once.
CliRun runScan(const QStringList& args, rlim_t addressSpace = RLIM_INFINITY) {
    return runPelmar(QStringLiteral("scan"), args, {}, [addressSpace] {
        rlimit limit{};
        // setrlimit sets the soft and the hard limit together, so the current pair is read first
        // and only the soft one is replaced.
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = addressSpace;
        setrlimit(RLIMIT_AS, &limit);
    });
}

} // namespace

class tst_ScanCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void listsTheNodesAndTheCountLine_data();
    void listsTheNodesAndTheCountLine();
    void severalFilesAndEncodings();
    void lineNumbersOfEveryWidth();
    void storedListIsUsedAndLeftAlone();
    void twoDashesEndTheOptions_data();
    void twoDashesEndTheOptions();
    void badArguments_data();
    void badArguments();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();

private:
    QString writeFile(const QString& name, const QByteArray& bytes) {
        return m_dir->write(name, bytes);
    }
    // A test stores its own item list in this home's settingsFile() before it runs the command.
    std::unique_ptr<TestSettingsHome> m_home;
    std::unique_ptr<TempTree> m_dir;
};

// Qt Test calls init before each test function and each data row, so files and settings of one run
// do not reach the next.
void tst_ScanCommand::init() {
    m_home = std::make_unique<TestSettingsHome>();
    m_dir = std::make_unique<TempTree>();
}

void tst_ScanCommand::listsTheNodesAndTheCountLine_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("out");
    // The name is found without regard to case, and the count line shows it as the list spells it.
    QTest::newRow("name in other case")
        << "circles"
        << QStringList{"2       : DCIR 5 = 0,0, .5", "4       : C7=1", "Circles Found 2 times"};
    // A number picks the item by its position in the list, counted from 0. One hit gives "time",
    // two give "times".
    QTest::newRow("position") << "33"
                              << QStringList{"3       : ATCHG,T1", "Tool Changes Found 1 time"};
    // The check mark does not limit the command: Base is unchecked in the built-in list and can
    // still be scanned for. Finding nothing is no error.
    QTest::newRow("unchecked item, nothing found") << "Base" << QStringList{"Base Not Found"};
}

void tst_ScanCommand::listsTheNodesAndTheCountLine() {
    QFETCH(QString, item);
    const QString file =
        writeFile(QStringLiteral("A.SRC"), "x\r\ndcir 5 = 0,0, .5\r\natchg,t1\r\nc7=1\r\n");
    const CliRun r = runScan({item, file});
    QCOMPARE(r.code, 0);
    QTEST(r.lines, "out");
    QCOMPARE(r.err, QString());
}

void tst_ScanCommand::severalFilesAndEncodings() {
    // The literal is split because the d and c of dc1 are hex digits and would otherwise join the
    // escape \xBF.
    const QString utf8 = writeFile(QStringLiteral("U.SRC"), "\xEF\xBB\xBF"
                                                            "dc1 \xC3\xA9t\xC3\xA9\n");
    const QString cp1252 = writeFile(QStringLiteral("W.SRC"), "dc2 \xE9t\xE9\r\n");
    const CliRun r = runScan({QStringLiteral("Circles"), utf8, cp1252});
    QCOMPARE(r.code, 0);
    // With more than one file, each file's part opens with its path and a colon; a single file
    // gets no such line. The encoding is decided per file, so both texts come out alike.
    const QStringList expected{
        utf8 + ":",   QStringLiteral("1       : DC1 \u00e9T\u00e9"), "Circles Found 1 time",
        cp1252 + ":", QStringLiteral("1       : DC2 \u00e9T\u00e9"), "Circles Found 1 time"};
    QCOMPARE(r.lines, expected);
}

// The spacer after the number narrows as the number grows; an empty file has no hit.
void tst_ScanCommand::lineNumbersOfEveryWidth() {
    // These lines lie on both sides of each change in width, and the last one is also the last
    // line of the file. Seven entries give the count of 7 below.
    const QList<int> hits{9, 10, 99, 100, 999, 1000, 12345};
    QByteArray text;
    for (int line = 1; line <= 12345; ++line)
        text += hits.contains(line) ? "c1\r\n" : "x\r\n";
    const QString file = writeFile(QStringLiteral("N.SRC"), text);
    const QString empty = writeFile(QStringLiteral("E.SRC"), QByteArray());
    const CliRun r = runScan({QStringLiteral("Circles"), file, empty});
    QCOMPARE(r.code, 0);
    const QStringList expected{file + ":",    "9       : C1",     "10     : C1",
                               "99     : C1", "100   : C1",       "999   : C1",
                               "1000 : C1",   "12345 : C1",       "Circles Found 7 times",
                               empty + ":",   "Circles Not Found"};
    QCOMPARE(r.lines, expected);
}

void tst_ScanCommand::storedListIsUsedAndLeftAlone() {
    SearchItemList stored;
    stored.append(QStringLiteral("Feeds = F ~  ~  ~ true ~ true"), true);
    stored.append(QStringLiteral("Blank"), false);
    {
        // The block ends the store's life before the file is read, so nothing it does at its end
        // can fall between the two reads that are compared.
        SettingsStore store(m_home->settingsFile());
        SaveSearchItems(store, stored);
    }
    QFile settingsFile(m_home->settingsFile());
    QVERIFY(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray before = settingsFile.readAll();
    settingsFile.close();

    const CliRun items = runScan({QStringLiteral("--items")});
    QCOMPARE(items.code, 0);
    // Each line gives the position, the check mark and the item's full text.
    QCOMPARE(items.lines, (QStringList{"0 [x] Feeds = F ~  ~  ~ true ~ true", "1 [ ] Blank"}));

    const QString file = writeFile(QStringLiteral("B.SRC"), "x f5\r\ncircle\r\n");
    const CliRun scan = runScan({QStringLiteral("feeds"), file});
    QCOMPARE(scan.lines, (QStringList{"1       : X F5", "Feeds Found 1 time"}));
    // The stored list replaces the built-in one, so Circles is now an unknown item.
    QCOMPARE(runScan({QStringLiteral("Circles"), file}).code, 2);

    QVERIFY(settingsFile.open(QIODevice::ReadOnly));
    // Equal bytes after three runs show that the command does not write the settings back.
    QCOMPARE(settingsFile.readAll(), before);
}

// "--" ends the options, as for the other commands: after it an item or a file may begin
// with "--".
void tst_ScanCommand::twoDashesEndTheOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("before the item") << QStringList{"--", "Circles", "FILE"} << 0;
    QTest::newRow("before the files") << QStringList{"Circles", "--", "FILE"} << 0;
    QTest::newRow("a file named like an option") << QStringList{"Circles", "--", "--x.src"} << 0;
    // Without the dashes this would list the items and return 0. After them it is looked up as a
    // name, and no file follows either.
    QTest::newRow("--items after them is an item's name") << QStringList{"--", "--items"} << 2;
    QTest::newRow("an option after them is an item's name")
        << QStringList{"--", "--bogus", "FILE"} << 2;
}

void tst_ScanCommand::twoDashesEndTheOptions() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const QString file = writeFile(QStringLiteral("A.SRC"), "c1\r\n");
    writeFile(QStringLiteral("--x.src"), "c1\r\n");
    args.replaceInStrings(QStringLiteral("FILE"), file);
    // Called directly and not through runScan, which passes no directory: the relative name
    // --x.src has to be found in the temporary tree.
    const CliRun r = runPelmar(QStringLiteral("scan"), args, m_dir->root());
    QCOMPARE(r.code, code);
    // A single file has no path line, so one hit makes two lines.
    if (code == 0)
        QCOMPARE(r.lines.size(), 2); // the circle and the count line
    else
        QCOMPARE(r.errors.size(), 1);
}

void tst_ScanCommand::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--items with a file") << QStringList{"--items", "FILE"};
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("no file") << QStringList{"Circles"};
    QTest::newRow("unknown item") << QStringList{"Arcs", "FILE"};
    // The built-in list has positions 0 to 36, so 37 is the first one outside it.
    QTest::newRow("position out of range") << QStringList{"37", "FILE"};
    // The readable file comes first, yet no output is expected: one bad file must stop the command
    // before it prints hits from another.
    QTest::newRow("unreadable file") << QStringList{"Circles", "FILE", "missing.src"};
}

void tst_ScanCommand::badArguments() {
    QFETCH(QStringList, args);
    const QString file = writeFile(QStringLiteral("A.SRC"), "c1\r\n");
    // The table uses placeholders because Qt Test fills it before init has made the tree for the
    // row, so the real paths are known only here.
    for (QString& a : args) {
        if (a == QLatin1String("FILE"))
            a = file;
        else if (a == QLatin1String("missing.src"))
            a = m_dir->path(a);
    }
    const CliRun r = runScan(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.lines.isEmpty());
    // One newline means the error is a single line, without a usage text after it.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
}

void tst_ScanCommand::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("FIFO") << QStringLiteral("pipe.src");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
}

// A FIFO would keep the open waiting, /dev/zero the read going until memory runs out.
void tst_ScanCommand::onlyRegularFilesAreRead() {
    QFETCH(QString, path);
    std::unique_ptr<FifoGuard> fifo;
    // A relative path names a FIFO to be made in the temporary tree; an absolute one is a device
    // that already exists.
    if (!path.startsWith(u'/')) {
        path = m_dir->path(path);
        fifo = std::make_unique<FifoGuard>(path);
        QVERIFY(fifo->made());
    }
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer reserves far more address space than any limit that would show the fault.
    const rlim_t limit = RLIM_INFINITY;
#else
    // The limit is 1 GiB, 1,073,741,824 bytes, which a read of /dev/zero without end would soon
    // reach.
    const rlim_t limit = rlim_t(1) << 30;
#endif
    const CliRun r = runScan({QStringLiteral("Circles"), path}, limit);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(QStringLiteral("not a regular file")), qPrintable(r.err));
    QVERIFY(r.lines.isEmpty());
    // The device row has no guard, so this check bears on the FIFO row alone.
    QVERIFY(!fifo || !fifo->hadToUnblock());
}

QTEST_GUILESS_MAIN(tst_ScanCommand)
#include "tst_ScanCommand.moc"
