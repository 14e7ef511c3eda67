/*
 * Tests the way from a result node back to its line in the editor. resultLineNumber reads the
 * number at the front of the node text, and goToResultLine focuses the editor, selects that line
 * and scrolls it into view. An in-memory editor with numbered lines records the selection, first
 * visible line and focus calls.
 */
#include "searchlist/ResultNavigation.h"

#include "support/MemoryEditor.h"

#include <QtTest>

namespace {

QByteArray numberedLines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "LINE " + QByteArray::number(i) + "\r\n";
    return text;
}

} // namespace

class tst_ResultNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineNumberOfNode_data();
    void lineNumberOfNode();
    void jumpSelectsLineAndScrolls_data();
    void jumpSelectsLineAndScrolls();
    void jumpToMissingLineDoesNothing();
};

void tst_ResultNavigation::lineNumberOfNode_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("line");
    QTest::newRow("one digit") << "7       : DCIR 5" << 7;
    QTest::newRow("five digits") << "12345 : GOTO 10" << 12345;
    QTest::newRow("digits in the text are ignored") << "42     : C5" << 42;
    // The result 0 means no line: the 5 behind the colon does not count, and in the next row the
    // number does not fit an int.
    QTest::newRow("no digits") << "X : 5" << 0;
    QTest::newRow("too large") << "99999999999 : C" << 0;
}

void tst_ResultNavigation::lineNumberOfNode() {
    QFETCH(QString, node);
    QTEST(resultLineNumber(node), "line");
}

void tst_ResultNavigation::jumpSelectsLineAndScrolls_data() {
    QTest::addColumn<int>("firstBefore");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("firstAfter");
    // The window shows 30 lines.
    QTest::newRow("line 1 stays at the top") << 0 << 1 << 0;
    QTest::newRow("12 below the top stays") << 0 << 13 << 0;
    QTest::newRow("25 below the top stays") << 0 << 26 << 0;
    QTest::newRow("near the top moves down 12") << 100 << 106 << 88;
    QTest::newRow("above the window comes into view, then down 12") << 100 << 51 << 38;
    // Index 99 first becomes the last of 30 visible lines, with 70 at the top; 15 more gives 85.
    QTest::newRow("below the window moves up 15") << 0 << 100 << 85;
    QTest::newRow("five-digit line") << 0 << 12345 << 12330;
}

void tst_ResultNavigation::jumpSelectsLineAndScrolls() {
    QFETCH(int, firstBefore);
    QFETCH(int, line);
    MemoryEditor editor(numberedLines(20000));
    editor.first = firstBefore;
    QVERIFY(goToResultLine(editor, line));
    QCOMPARE(editor.focusCalls, 1);
    QCOMPARE(editor.selectedText(), QStringLiteral("LINE ") + QString::number(line));
    // Result lines count from 1, editor lines from 0.
    QCOMPARE(editor.selectionStart(), editor.lineStart(line - 1));
    QTEST(editor.firstVisibleLine(), "firstAfter");
}

void tst_ResultNavigation::jumpToMissingLineDoesNothing() {
    MemoryEditor editor(numberedLines(10));
    editor.setSelection(3, 2);
    QVERIFY(!goToResultLine(editor, 12));
    QVERIFY(!goToResultLine(editor, 0));
    QCOMPARE(editor.selectionStart(), 3);
    QCOMPARE(editor.focusCalls, 0);
}

QTEST_GUILESS_MAIN(tst_ResultNavigation)
#include "tst_ResultNavigation.moc"
