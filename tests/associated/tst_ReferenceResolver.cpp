/*
 * Checks the tree that ReferenceResolver builds from a document's path and text. Each data row
 * gives a path, a text and the names that count as existing; a callback answers the existence
 * questions, so no row needs a real file. dump() flattens the tree to one string per node for
 * comparison with the list from fullTree() or kReduced. Two further tests record what the callback
 * is asked, and the last one covers the tree shown before a rebuild.
 */
#include "associated/ReferenceResolver.h"

#include <QSet>
#include <QtTest>

namespace {

// One line per entry: two blanks per level, the text, the icon slot, "*" for bold.
void dump(const AssociatedTree& nodes, int depth, QStringList& out) {
    // A node goes out before its children, so the flat list pins order and nesting together: a
    // bold group at depth 0 reads "Use files [2]*" and a file below it "  C:\JOBS\A.use [4]".
    for (const AssociatedNode& n : nodes) {
        out << QString(depth * 2, u' ') + n.text + QStringLiteral(" [%1]").arg(int(n.icon)) +
                   (n.bold ? QStringLiteral("*") : QString());
        dump(n.children, depth + 1, out);
    }
}

QStringList dump(const AssociatedTree& tree) {
    QStringList out;
    dump(tree, 0, out);
    return out;
}

// Builds the expected dump of a full tree from its three entry lists. The count rows come from the
// list sizes, so a data row states only entries, each with its icon number: 3 for present, 4 for
// missing, 5 for marked with $ and not found. Entries are passed without the two-blank indent,
// which is added here.
QStringList fullTree(const QStringList& common, const QStringList& models,
                     const QStringList& uses) {
    QStringList out{QStringLiteral("Associated FileList [8]"),
                    QStringLiteral("  %1 File(s) with same name. [12]").arg(common.size()),
                    QStringLiteral("  %1 Model file(s) called in. [12]").arg(models.size()),
                    QStringLiteral("  %1 Use file(s) called in. [12]").arg(uses.size())};
    out << QStringLiteral("Common Files [2]*");
    for (const QString& s : common)
        out << QStringLiteral("  ") + s;
    out << QStringLiteral("Model files [2]*");
    for (const QString& s : models)
        out << QStringLiteral("  ") + s;
    out << QStringLiteral("Use files [2]*");
    for (const QString& s : uses)
        out << QStringLiteral("  ") + s;
    return out;
}

const QStringList kPart1Missing{
    QStringLiteral("C:\\JOBS\\PART1.src [4]"), QStringLiteral("C:\\JOBS\\PART1.lst [4]"),
    QStringLiteral("C:\\JOBS\\PART1.lis [4]"), QStringLiteral("C:\\JOBS\\PART1.tap [4]")};

const QStringList kReduced{QStringLiteral("Associated Files [8]"),
                           QStringLiteral("  Not Availible [6]")};

} // namespace

class tst_ReferenceResolver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trees_data();
    void trees();
    void everyLineTestedOnce();
    void manyStatementsOnOneLine();
    void initialContent();
};

// The existing column holds names exactly as the resolver passes them to the callback, letter case
// and a leading $ included, because the lookup in trees() is an exact match.
void tst_ReferenceResolver::trees_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("expected");

    const QString part1 = QStringLiteral("C:\\JOBS\\PART1.src");
    const QStringList none;

    QTest::newRow("tap document gets the reduced tree")
        << QStringLiteral("C:\\JOBS\\PART1.tap") << QStringLiteral("USE(TOOLS)") << none
        << kReduced;
    QTest::newRow("untitled document gets the reduced tree")
        << QStringLiteral("untitled1") << QStringLiteral("USE(TOOLS)") << none << kReduced;
    QTest::newRow("txt document gets the reduced tree")
        << QStringLiteral("C:\\NOTES.TXT") << QString() << none << kReduced;
    QTest::newRow("no statements: empty groups and their counts")
        << part1 << QStringLiteral("N10 G0 X0\r\nN20 M30\r\n") << none
        << fullTree(kPart1Missing, {}, {});
    // Companion names are the path without its extension plus a lower-case one, so PART1.SRC asks
    // for PART1.src and finds it in the set. An upper-case name in the set would not match.
    QTest::newRow("upper-case SRC: companions with lower-case extensions, own file present")
        << QStringLiteral("C:\\JOBS\\PART1.SRC") << QString()
        << QStringList{QStringLiteral("C:\\JOBS\\PART1.src"), QStringLiteral("C:\\JOBS\\PART1.tap")}
        << fullTree({QStringLiteral("C:\\JOBS\\PART1.src [3]"),
                     QStringLiteral("C:\\JOBS\\PART1.lst [4]"),
                     QStringLiteral("C:\\JOBS\\PART1.lis [4]"),
                     QStringLiteral("C:\\JOBS\\PART1.tap [3]")},
                    {}, {});
    QTest::newRow("use document is not among its own companions")
        << QStringLiteral("C:\\JOBS\\TOOLS.USE") << QString()
        << QStringList{QStringLiteral("C:\\JOBS\\TOOLS.USE")}
        << fullTree({QStringLiteral("C:\\JOBS\\TOOLS.src [4]"),
                     QStringLiteral("C:\\JOBS\\TOOLS.lst [4]"),
                     QStringLiteral("C:\\JOBS\\TOOLS.lis [4]"),
                     QStringLiteral("C:\\JOBS\\TOOLS.tap [4]")},
                    {}, {});
    QTest::newRow("lis and lst documents get the full tree")
        << QStringLiteral("C:\\JOBS\\PART1.Lis") << QStringLiteral("USE(A)\nuse(b)") << none
        << fullTree(kPart1Missing, {},
                    {QStringLiteral("C:\\JOBS\\A.use [4]"), QStringLiteral("C:\\JOBS\\b.use [4]")});
    // A bare name gets the document's folder and .use, while a drive path with an extension is
    // kept whole. A $ in front of the statement moves to the front of the full path; that text is
    // not in the set, so the icon is 5 although the same path without $ is present.
    QTest::newRow("worked examples of use statements")
        << part1 << QStringLiteral("USE(TOOLS)\r\nUSE(D:\\LIB\\TOOLS.USE)\r\n$USE(TOOLS)\r\n")
        << QStringList{QStringLiteral("C:\\JOBS\\TOOLS.use")}
        << fullTree(kPart1Missing, {},
                    {QStringLiteral("C:\\JOBS\\TOOLS.use [3]"),
                     QStringLiteral("D:\\LIB\\TOOLS.USE [4]"),
                     QStringLiteral("$C:\\JOBS\\TOOLS.use [5]")});
    // Only a name whose second and third characters are ":\" is a drive path; a drive
    // letter and colon alone, or a drive path of another form, go under the document's folder.
    QTest::newRow("drive without backslash is no drive path")
        << part1 << QStringLiteral("USE(C:TOOLS)\nUSE(D:/LIB/T.USE)\nUSE(\\\\SRV\\T.USE)") << none
        << fullTree(kPart1Missing, {},
                    {QStringLiteral("C:\\JOBS\\C:TOOLS.use [4]"),
                     QStringLiteral("C:\\JOBS\\D:/LIB/T.USE [4]"),
                     QStringLiteral("C:\\JOBS\\\\\\SRV\\T.USE [4]")});
    // The lookup uses the entry's whole text, $ included: $C:\JOBS\B.use is in the set, so icon 3
    // wins over the mark's 5. The blanks in front of $USE do not hide the mark.
    QTest::newRow("a marked entry whose exact text exists is present")
        << part1 << QStringLiteral("USE(A)\n  $USE(B)\nUSE(C)")
        << QStringList{QStringLiteral("$C:\\JOBS\\B.use")}
        << fullTree(kPart1Missing, {},
                    {QStringLiteral("C:\\JOBS\\A.use [4]"), QStringLiteral("$C:\\JOBS\\B.use [3]"),
                     QStringLiteral("C:\\JOBS\\C.use [4]")});
    QTest::newRow("two statements on a line give two entries parsed from the first")
        << part1 << QStringLiteral("USE(A) USE(B)") << none
        << fullTree(kPart1Missing, {},
                    {QStringLiteral("C:\\JOBS\\A.use [4]"), QStringLiteral("C:\\JOBS\\A.use [4]")});
    // Folder and file name are joined as they stand, so the backslash between them comes from
    // DIRPTH. BRACKET gets .ddd, BRACKET.DDD keeps its own extension, and without DIRPTH the name
    // stays bare instead of going under the document's folder.
    QTest::newRow("worked examples of model statements")
        << part1
        << QStringLiteral("GEMFIL(DIRPTH(C:\\MODELS\\),FILE(BRACKET))\n"
                          "GEMFIL(DIRPTH(C:\\MODELS\\),FILE(BRACKET.DDD))\n"
                          "GEMFIL(FILE(BRACKET))\n")
        << QStringList{QStringLiteral("C:\\MODELS\\BRACKET.DDD")}
        << fullTree(kPart1Missing,
                    {QStringLiteral("C:\\MODELS\\BRACKET.ddd [4]"),
                     QStringLiteral("C:\\MODELS\\BRACKET.DDD [3]"),
                     QStringLiteral("BRACKET.ddd [4]")},
                    {});
    // The expected text takes the folder from index 6 of the line and the file name from index 4.
    // Those are the places that a failed search's -1 gives once the lengths of DIRPTH( and FILE(,
    // 7 and 5, are added. A change in how absent keywords are handled shows up here.
    QTest::newRow("lower-case gemfil found, its inner keywords not")
        << part1 << QStringLiteral("gemfil(dirpth(c:\\m\\),file(x))") << none
        << fullTree(kPart1Missing,
                    {QStringLiteral("(dirpth(c:\\m\\il(dirpth(c:\\m\\),file(x.ddd [4]")}, {});
    // The icon follows a $ in front of the statement, not a $ in the resulting text.
    // $GEMFIL(FILE(B)) and GEMFIL(FILE($C)) both give a text that starts with $, yet $B.ddd has
    // icon 5 and $C.ddd has icon 4.
    QTest::newRow("marked model entry; empty folder is never marked")
        << part1
        << QStringLiteral("$GEMFIL(DIRPTH(C:\\M\\),FILE(A))\n$GEMFIL(FILE(B))\nGEMFIL(FILE($C))")
        << none
        << fullTree(kPart1Missing,
                    {QStringLiteral("$C:\\M\\A.ddd [5]"), QStringLiteral("$B.ddd [5]"),
                     QStringLiteral("$C.ddd [4]")},
                    {});
    QTest::newRow("keyword at the end of a longer word, blanks trimmed")
        << part1 << QStringLiteral("\t  REUSE( X )  \t\r\nXGEMFIL(DIRPTH( D:\\ \\),FILE( Y.Z ))")
        << none
        << fullTree(kPart1Missing, {QStringLiteral("D:\\ \\Y.Z [4]")},
                    {QStringLiteral("C:\\JOBS\\X.use [4]")});
    // The use names expected here are what lies between a line's first ( and its first ). In
    // X)USE(A the ) comes first, so the name is empty and only .use is left; in (A)USE(B the name
    // is A, although the statement itself holds B.
    QTest::newRow("statement lines lacking their parts still give entries")
        << part1 << QStringLiteral("USE(\nX)USE(A\nGEMFIL(\n(A)USE(B") << none
        << fullTree(kPart1Missing, {QStringLiteral(".ddd [4]")},
                    {QStringLiteral("C:\\JOBS\\.use [4]"), QStringLiteral("C:\\JOBS\\.use [4]"),
                     QStringLiteral("C:\\JOBS\\A.use [4]")});
    QTest::newRow("POSIX folder of the document")
        << QStringLiteral("/home/pp/jobs/part1.src") << QStringLiteral("USE(TOOLS)\nUSE(C:\\T.USE)")
        << none
        << fullTree(
               {QStringLiteral("/home/pp/jobs/part1.src [4]"),
                QStringLiteral("/home/pp/jobs/part1.lst [4]"),
                QStringLiteral("/home/pp/jobs/part1.lis [4]"),
                QStringLiteral("/home/pp/jobs/part1.tap [4]")},
               {},
               {QStringLiteral("/home/pp/jobs/TOOLS.use [4]"), QStringLiteral("C:\\T.USE [4]")});
#ifndef Q_OS_WIN
    // The document's path is the file system's: a backslash there belongs to the name.
    QTest::newRow("POSIX document with a backslash in its name")
        << QStringLiteral("/home/pp/jobs/we\\ird.src") << QStringLiteral("USE(TOOLS)") << none
        << fullTree({QStringLiteral("/home/pp/jobs/we\\ird.src [4]"),
                     QStringLiteral("/home/pp/jobs/we\\ird.lst [4]"),
                     QStringLiteral("/home/pp/jobs/we\\ird.lis [4]"),
                     QStringLiteral("/home/pp/jobs/we\\ird.tap [4]")},
                    {}, {QStringLiteral("/home/pp/jobs/TOOLS.use [4]")});
#endif
}

void tst_ReferenceResolver::trees() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, expected);
    const QSet<QString> files(existing.begin(), existing.end());
    const AssociatedTree tree =
        ReferenceResolver::resolve(path, text, [&](const QString& p) { return files.contains(p); });
    QCOMPARE(dump(tree), expected);
}

void tst_ReferenceResolver::everyLineTestedOnce() {
    // Nothing is cached between lines or rebuilds: each statement line asks the file system
    // again, a duplicate on another line too; the statements of one line share its answer.
    const QString text = QStringLiteral("USE(A) USE(B)\nGEMFIL(FILE(M))\nUSE(A)");
    // The questions come by group, not by line: the model file is asked for before both use files
    // although its line stands between them. The line USE(A) USE(B) asks for A.use once and never
    // for B.use.
    const QStringList once{QStringLiteral("C:\\J\\P.src"), QStringLiteral("C:\\J\\P.lst"),
                           QStringLiteral("C:\\J\\P.lis"), QStringLiteral("C:\\J\\P.tap"),
                           QStringLiteral("M.ddd"),        QStringLiteral("C:\\J\\A.use"),
                           QStringLiteral("C:\\J\\A.use")};
    QStringList asked;
    for (int rebuild = 0; rebuild < 2; ++rebuild)
        ReferenceResolver::resolve(QStringLiteral("C:\\J\\P.src"), text, [&](const QString& p) {
            asked << p;
            return false;
        });
    QCOMPARE(asked, once + once);
}

void tst_ReferenceResolver::manyStatementsOnOneLine() {
    // A line packed with statements gives one entry per statement, each read from the line's
    // first; the lines around it keep their own entries.
    constexpr int perLine = 40000;
    QString text = QStringLiteral("USE(FIRST)\r\n$USE(T1)");
    for (int i = 1; i < perLine; ++i)
        text += QStringLiteral(" USE(X%1)").arg(i);
    text += QStringLiteral("\r\nGEMFIL(FILE(M)) GEMFIL(FILE(N))\nUSE(LAST)");
    QStringList asked;
    const AssociatedTree tree =
        ReferenceResolver::resolve(QStringLiteral("C:\\J\\P.src"), text, [&](const QString& p) {
            asked << p;
            // Only the marked name exists, so the Present icon on each packed entry below shows
            // that the first statement's text, mark and answer were shared by the whole line.
            return p == QLatin1String("$C:\\J\\T1.use");
        });
    QCOMPARE(tree.size(), size_t(4));
    const std::vector<AssociatedNode>& uses = tree[3].children;
    // The 40000 statements of the packed line plus FIRST and LAST make 40002. FIRST has index 0,
    // so the packed entries fill 1 to 40000.
    QCOMPARE(uses.size(), size_t(perLine + 2));
    QCOMPARE(uses.front().text, QStringLiteral("C:\\J\\FIRST.use"));
    QCOMPARE(uses.back().text, QStringLiteral("C:\\J\\LAST.use"));
    for (size_t i = 1; i <= size_t(perLine); ++i) {
        QCOMPARE(uses[i].text, QStringLiteral("$C:\\J\\T1.use"));
        QCOMPARE(uses[i].icon, AssociatedIcon::Present);
    }
    QCOMPARE(tree[0].children[2].text,
             QStringLiteral("%1 Use file(s) called in.").arg(perLine + 2));
    const std::vector<AssociatedNode>& models = tree[2].children;
    QCOMPARE(models.size(), size_t(2));
    QCOMPARE(models[0].text, QStringLiteral("M.ddd"));
    QCOMPARE(models[1].text, QStringLiteral("M.ddd"));
    // Each statement line is tested for existence once: the companions, the model line, and
    // the three use lines.
    QCOMPARE(asked.size(), 4 + 1 + 3);
}

// Before a rebuild the tree has three childless groups and no title row. The caption Model Files
// differs from the full tree's Model files, and nothing is bold, so a dump tells the two states
// apart.
void tst_ReferenceResolver::initialContent() {
    const AssociatedTree tree = ReferenceResolver::initialTree();
    QCOMPARE(dump(tree),
             (QStringList{QStringLiteral("Common Files [1]"), QStringLiteral("Model Files [1]"),
                          QStringLiteral("Use Files [1]")}));
    QCOMPARE(tree[0].selectedIcon, AssociatedIcon::Marked);
    QVERIFY(!tree[1].selectedIcon && !tree[2].selectedIcon);
}

QTEST_GUILESS_MAIN(tst_ReferenceResolver)
#include "tst_ReferenceResolver.moc"
