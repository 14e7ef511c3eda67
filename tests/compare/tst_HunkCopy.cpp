/*
 * Checks that copying one hunk from one text to the other gives the expected bytes and can be
 * undone in one step. Each row's texts are compared first, the target is loaded into a
 * MemoryEditor, and HunkCopy::apply() edits it using the hunk and both line tables. The rows
 * differ mainly in direction and in how the target's lines end.
 */
#include "compare/BlockCompare.h"
#include "compare/HunkCopy.h"
#include "support/MemoryEditor.h"

#include <QTest>

class tst_HunkCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first hunk of a plain compare of left and right, copied one way: the target then
    // reads as written here, and one Undo gives its old text back.
    void aHunkReplacesTheOtherSidesLines_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("toRight");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("changed block, to the right")
            << QByteArray("A\nX1\nB\n") << QByteArray("A\nX2\nB\n") << true
            << QByteArray("A\nX1\nB\n");
        QTest::newRow("changed block, to the left")
            << QByteArray("A\nX1\nB\n") << QByteArray("A\nX2\nX3\nB\n") << false
            << QByteArray("A\nX2\nX3\nB\n");
        QTest::newRow("a block only the left has, to the right: inserted")
            << QByteArray("A\nX1\nB\n") << QByteArray("A\nB\n") << true << QByteArray("A\nX1\nB\n");
        QTest::newRow("a block only the left has, to the left: removed")
            << QByteArray("A\nX1\nB\n") << QByteArray("A\nB\n") << false << QByteArray("A\nB\n");
        QTest::newRow("CR LF target keeps its line ends")
            << QByteArray("A\nX1\nX2\nB\n") << QByteArray("A\r\nY\r\nB\r\n") << true
            << QByteArray("A\r\nX1\r\nX2\r\nB\r\n");
        // In this row and the next two the target has no final line end and must stay that way.
        // Appending C needs a line end put before it, not after; removing C must also take the
        // line end that stood before it.
        QTest::newRow("appended after a last line without a line end")
            << QByteArray("A\nB\nC\n") << QByteArray("A\nB") << true << QByteArray("A\nB\nC");
        QTest::newRow("last line replaced, still without a line end")
            << QByteArray("A\nC\n") << QByteArray("A\nB") << true << QByteArray("A\nC");
        QTest::newRow("last line removed from a text without a final line end")
            << QByteArray("A\nB\n") << QByteArray("A\nB\nC") << true << QByteArray("A\nB");
        // With no line of its own to follow, the target takes the final line end too.
        QTest::newRow("into an empty document")
            << QByteArray("A\nB\n") << QByteArray() << true << QByteArray("A\nB\n");
        QTest::newRow("everything removed")
            << QByteArray() << QByteArray("A\nB\n") << true << QByteArray();
    }
    void aHunkReplacesTheOtherSidesLines() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(bool, toRight);
        QFETCH(QByteArray, after);
        const TextLines l(left), r(right);
        const CompareResult result = BlockCompare(CompareOptions()).run(l, r);
        // Checked before front() is used below, which needs a hunk to be there.
        QCOMPARE(result.hunks.size(), size_t(1));
        const QByteArray& target = toRight ? right : left;
        MemoryEditor editor(target);
        // The target decides, not the source; an empty target gets a plain line feed.
        const QByteArray lineEnd = target.contains("\r\n") ? "\r\n" : "\n";
        // The target's line table comes first, then the source's, so the two swap with the
        // direction.
        HunkCopy::apply(editor, toRight ? r : l, toRight ? l : r, result.hunks.front(), toRight,
                        lineEnd);
        QCOMPARE(editor.text().toLatin1(), after);
        QCOMPARE(editor.undoSteps(), 1);
        editor.undo();
        QCOMPARE(editor.text().toLatin1(), target);
    }
};

QTEST_GUILESS_MAIN(tst_HunkCopy)
#include "tst_HunkCopy.moc"
