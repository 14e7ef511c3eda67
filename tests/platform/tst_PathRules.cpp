/*
 * Tests path handling that works on text alone, with no file made or read. folder, fileName and
 * extension accept both slashes and a drive colon, whatever system the test runs on. hostFolder
 * and hostFileName follow the rules of the running system, and absoluteAt joins a relative path to
 * a base folder. Tables of paths and expected results drive the three tests.
 */
#include "platform/PathRules.h"

#include <QtTest>

class tst_PathRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void hostSplit_data();
    void hostSplit();
    void absoluteAt_data();
    void absoluteAt();
};

void tst_PathRules::split_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");

    // The folder keeps its closing separator, so in each row folder and name put together give the
    // path again.
    QTest::newRow("windows path") << "C:\\JOBS\\PART1.src"
                                  << "C:\\JOBS\\"
                                  << "PART1.src"
                                  << ".src";
    // The extension includes its dot and keeps its case; nothing is folded to small letters.
    QTest::newRow("posix path") << "/home/pp/part1.SRC"
                                << "/home/pp/"
                                << "part1.SRC"
                                << ".SRC";
    // The cut comes after whichever separator stands last, here the backslash before c.d, while
    // the slash stays inside the folder.
    QTest::newRow("mixed separators, last one counts") << "C:\\a/b\\c.d"
                                                       << "C:\\a/b\\"
                                                       << "c.d"
                                                       << ".d";
    // A colon ends the folder only as the second character, after a single drive letter. The path
    // names no root, so the folder is just "D:".
    QTest::newRow("drive colon alone") << "D:TOOLS.use"
                                       << "D:"
                                       << "TOOLS.use"
                                       << ".use";
    // Here the colon is the third character, so the whole text is the name.
    QTest::newRow("colon past the drive is no separator") << "ab:c.d"
                                                          << ""
                                                          << "ab:c.d"
                                                          << ".d";
    // The extension is looked for in the name only. A search over the whole path would find the
    // dot of V1.2 and return ".2\TOOLS".
    QTest::newRow("dot in the folder is no extension") << "C:\\V1.2\\TOOLS"
                                                       << "C:\\V1.2\\"
                                                       << "TOOLS"
                                                       << "";
    QTest::newRow("last dot of the name") << "a.b.ddd"
                                          << ""
                                          << "a.b.ddd"
                                          << ".ddd";
    // A lone dot is still an extension, so hasExtension is true although nothing follows the dot.
    QTest::newRow("trailing dot") << "C:\\JOBS\\PART1."
                                  << "C:\\JOBS\\"
                                  << "PART1."
                                  << ".";
    // A dot at the start counts like any other, so the name and the extension are the same text.
    QTest::newRow("name that is all extension") << ".src"
                                                << ""
                                                << ".src"
                                                << ".src";
    QTest::newRow("all extension after a folder") << "C:\\JOBS\\.use"
                                                  << "C:\\JOBS\\"
                                                  << ".use"
                                                  << ".use";
    QTest::newRow("all extension after a drive colon") << "D:.ddd"
                                                       << "D:"
                                                       << ".ddd"
                                                       << ".ddd";
    // A path that ends in a separator is all folder, and with an empty name there is no extension
    // either.
    QTest::newRow("no name") << "C:\\JOBS\\"
                             << "C:\\JOBS\\"
                             << ""
                             << "";
    QTest::newRow("untitled") << "untitled3"
                              << ""
                              << "untitled3"
                              << "";
}

void tst_PathRules::split() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(PathRules::folder(path), folder);
    QCOMPARE(PathRules::fileName(path), name);
    QCOMPARE(PathRules::extension(path), extension);
    // hasExtension has no column of its own: it must be true exactly when the expected extension
    // is not empty.
    QCOMPARE(PathRules::hasExtension(path), !extension.isEmpty());
}

// A path the file system gave splits only at "/": a backslash is part of a name there.
void tst_PathRules::hostSplit_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("backslash in the name") << "/d/docs/we\\ird.src"
                                           << "/d/docs/"
                                           << "we\\ird.src";
    QTest::newRow("backslash in a folder") << "/d/a\\b/c.src"
                                           << "/d/a\\b/"
                                           << "c.src";
    // There is no slash in it, so neither the drive colon nor the backslashes cut anything and the
    // folder is empty.
    QTest::newRow("drive-like name") << "C:\\JOBS\\P.SRC"
                                     << ""
                                     << "C:\\JOBS\\P.SRC";
    QTest::newRow("a name alone") << "untitled3"
                                  << ""
                                  << "untitled3";
    // The only slash is also the closing separator, so the root is a folder with an empty name.
    QTest::newRow("the root") << "/"
                              << "/"
                              << "";
}

void tst_PathRules::hostSplit() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
#ifdef Q_OS_WIN
    // QSKIP returns from the function, so on Windows the comparisons below are not run for any
    // row.
    QSKIP("both separators are the host's on Windows");
#endif
    QCOMPARE(PathRules::hostFolder(path), folder);
    QCOMPARE(PathRules::hostFileName(path), name);
}

void tst_PathRules::absoluteAt_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << "part1.src"
                               << "/home/u/jobs/part1.src";
    QTest::newRow("sub folder") << "sub/part1.src"
                                << "/home/u/jobs/sub/part1.src";
    // Joined, this is /home/u/jobs/./../other/p.src; the dot drops out and ".." removes jobs.
    QTest::newRow("dot segments") << "./../other/p.src"
                                  << "/home/u/other/p.src";
    QTest::newRow("absolute host path") << "/tmp/p.src"
                                        << "/tmp/p.src";
    // Recognised as absolute on any system and returned with its backslashes, where joining would
    // give /home/u/jobs/C:\PARTS\P.SRC.
    QTest::newRow("drive path") << "C:\\PARTS\\P.SRC"
                                << "C:\\PARTS\\P.SRC";
    // A leading backslash is enough to count as absolute; no drive letter is added.
    QTest::newRow("root of the current drive") << "\\PARTS\\P.SRC"
                                               << "\\PARTS\\P.SRC";
    // An empty path stays empty and does not turn into the base folder, so a caller can still tell
    // that there was no path.
    QTest::newRow("empty") << ""
                           << "";
}

void tst_PathRules::absoluteAt() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // The base has no closing slash, so absoluteAt has to supply the separator itself.
    QCOMPARE(PathRules::absoluteAt(path, QStringLiteral("/home/u/jobs")), expected);
}

QTEST_GUILESS_MAIN(tst_PathRules)
#include "tst_PathRules.moc"
