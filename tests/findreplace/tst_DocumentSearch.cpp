/*
 * Runs find and replace over an in-memory editor, with text and selection written as one marked
 * string. load parses the string into the editor, a search or a replace runs on it, and marked
 * turns the result back into a string, so one comparison checks text, caret and selection
 * together. The local replace wrapper adds a count of the notFound calls, which stand for error
 * sounds. The data rows fix the search rules; the later tests look at what a run does to the
 * editor around its changes: undo steps, redraw, failure, and a host that ends the run early.
 */
#include "findreplace/DocumentSearch.h"
#include "findreplace/MarkedText.h"
#include "support/MemoryEditor.h"

#include <QtTest>

using Scope = DocumentSearch::Scope;
using Pace = DocumentSearch::Pace;

namespace {

// The selection is given in offsets into the text without its marks: "a [foo] b" becomes "a foo b"
// with start 2 and length 3.
void load(MemoryEditor& editor, const QString& marked) {
    const MarkedText m = MarkedText::parse(marked);
    editor.setText(m.text);
    editor.setSelection(m.start, m.length);
}

QString marked(const MemoryEditor& editor) {
    return MarkedText::of(editor);
}

struct Run {
    int errorSounds = 0;
    DocumentSearch::Outcome outcome;
};

// Counts the notFound calls of a single run. Inside the test class the member function replace
// hides this one, so the tests there call it as ::replace.
Run replace(MemoryEditor& editor, const FindRequest& request, const QString& with, Scope scope) {
    Run run;
    DocumentSearch::Hooks hooks;
    hooks.notFound = [&run] { ++run.errorSounds; };
    run.outcome = DocumentSearch::replace(editor, request, with, scope, hooks);
    return run;
}

} // namespace

class tst_DocumentSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findNext_data();
    void findNext();
    void replace_data();
    void replace();
    void replaceAllWholeWordRightAfterReplacement_data();
    void replaceAllWholeWordRightAfterReplacement();
    void replaceAllSearchesOnlyForward();
    void replaceIsOneUndoStep_data();
    void replaceIsOneUndoStep();
    void runRestoresEditorWhenReplaceFails();
    void hostEndsRun_data();
    void hostEndsRun();
};

void tst_DocumentSearch::findNext_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("after");

    QTest::newRow("from the caret") << "ab |foo foo"
                                    << "foo" << false << false << "ab [foo] foo";
    QTest::newRow("after a match continues past it") << "[foo] foo"
                                                     << "foo" << false << false << "foo [foo]";
    // The text is "aaaa" with the first two characters selected. Searching goes on from the end of
    // the selection at 2, so the overlapping match at 1 is passed over.
    QTest::newRow("match beginning inside the selection is skipped")
        << "[aa]aa"
        << "aa" << false << false << "aa[aa]";
    // In "xababa" the only match starts at 2, inside the selection that runs from 1 to 5. From 5
    // on only "a" is left, so the selection stays as it was.
    QTest::newRow("match only inside the selection is not found")
        << "x[abab]a"
        << "bab" << false << false << "x[abab]a";
    QTest::newRow("no wrap to matches before the selection")
        << "foo foo [x] bar"
        << "foo" << false << false << "foo foo [x] bar";
    QTest::newRow("nothing after a caret at the end") << "foo|"
                                                      << "foo" << false << false << "foo|";
    QTest::newRow("match case off takes any case") << "|x FOO foo"
                                                   << "foo" << false << false << "x [FOO] foo";
    QTest::newRow("match case on takes the exact case") << "|x FOO foo"
                                                        << "foo" << true << false << "x FOO [foo]";
    QTest::newRow("whole word skips a word's part")
        << "|foobar food foo"
        << "foo" << false << true << "foobar food [foo]";
    QTest::newRow("whole word: underscore and digits are word characters")
        << "|foo_1 foo1 (foo)"
        << "foo" << false << true << "foo_1 foo1 ([foo])";
    QTest::newRow("without whole word a part matches") << "|foobar foo"
                                                       << "foo" << false << false << "[foo]bar foo";
    QTest::newRow("on a later line") << "|G1\r\nX1 Y2\r\nX1"
                                     << "X1" << false << false << "G1\r\n[X1] Y2\r\nX1";
    QTest::newRow("empty find text finds nothing") << "|abc"
                                                   << "" << false << false << "|abc";
}

void tst_DocumentSearch::findNext() {
    QFETCH(QString, before);
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, after);

    MemoryEditor editor;
    load(editor, before);
    const bool found = DocumentSearch::findNext(editor, {find, matchCase, wholeWord});
    QCOMPARE(marked(editor), after);
    // A hit moves the selection in all of these rows, so an unchanged marked string means that
    // nothing was found and findNext has to return false.
    QCOMPARE(found, before != after);
}

void tst_DocumentSearch::replace_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<Scope>("scope");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("errorSounds");

    QTest::newRow("replace the selected match, select the next")
        << "[foo] foo foo"
        << "foo"
        << "bar" << false << Scope::Once << "bar [foo] foo" << 0;
    QTest::newRow("replace from the caret takes the next match")
        << "foo |x foo foo"
        << "foo"
        << "bar" << false << Scope::Once << "foo x bar [foo]" << 0;
    QTest::newRow("replace the last match, then the error sound")
        << "a [foo]"
        << "foo"
        << "bar" << false << Scope::Once << "a bar|" << 1;
    // With match case off the selected FOO would match too, but as it differs from the find text
    // in case, a later match goes first. The one sound comes from looking for a further match
    // after the replacement.
    QTest::newRow("case-only selection with a later match: the later one is replaced")
        << "[FOO] foo"
        << "foo"
        << "bar" << false << Scope::Once << "FOO bar|" << 1;
    // Here the search for a later match fails, which gives the first sound; then the selection
    // itself is replaced, and the search for the next match gives the second.
    QTest::newRow("case-only selection with no later match: it is replaced")
        << "x [FOO] y"
        << "foo"
        << "bar" << false << Scope::Once << "x bar| y" << 2;
    QTest::newRow("case-only selection with match case on: unchanged")
        << "x [FOO] y"
        << "foo"
        << "bar" << true << Scope::Once << "x [FOO] y" << 2;
    QTest::newRow("non-equal selection, no later match: Replace changes nothing")
        << "foo [fo]"
        << "foo"
        << "bar" << false << Scope::Once << "foo [fo]" << 2;
    QTest::newRow("non-equal selection, no later match: Replace All changes nothing")
        << "foo [fo]"
        << "foo"
        << "bar" << false << Scope::All << "foo [fo]" << 2;
    QTest::newRow("Replace All from the selected match on, never before it")
        << "foo [foo] foo\r\nfoo"
        << "foo"
        << "bar" << false << Scope::All << "foo bar bar\r\nbar|" << 2;
    QTest::newRow("Replace All from the caret on, never before it")
        << "foo |x foo foo"
        << "foo"
        << "bar" << false << Scope::All << "foo x bar bar|" << 2;
    // The brackets in the expected text are characters of the replace text, not marks; the only
    // mark is the caret at the end. This works because the expected string is compared and never
    // parsed. Each search must go on behind the inserted text, or the foo inside it would be found
    // again without end.
    QTest::newRow("Replace All with a replace text containing the find text ends")
        << "|foo foo"
        << "foo"
        << "[foo]" << false << Scope::All << "[foo] [foo]|" << 2;
    QTest::newRow("Replace All with match case off replaces every case")
        << "|Foo fOO"
        << "foo"
        << "x" << false << Scope::All << "x x|" << 2;
    QTest::newRow("Replace All on no match changes nothing")
        << "|abc abc"
        << "foo"
        << "bar" << false << Scope::All << "|abc abc" << 2;
    QTest::newRow("empty find text changes nothing") << "|abc"
                                                     << ""
                                                     << "bar" << false << Scope::All << "|abc" << 1;
}

void tst_DocumentSearch::replace() {
    QFETCH(QString, before);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(bool, matchCase);
    QFETCH(Scope, scope);
    QFETCH(QString, after);
    QFETCH(int, errorSounds);

    MemoryEditor editor;
    load(editor, before);
    const Run run = ::replace(editor, {find, matchCase, false}, with, scope);
    QCOMPARE(marked(editor), after);
    QCOMPARE(run.errorSounds, errorSounds);
}

// Whether a whole word begins right at the end of a replacement depends on the replace text
// just inserted there, not on the find text it replaced.
void tst_DocumentSearch::replaceAllWholeWordRightAfterReplacement_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("replacements");

    // The find text ends in a hyphen and the replacement in b, so after the first replacement the
    // second "-a-" follows a word character and no longer counts as a whole word.
    QTest::newRow("inserted word character: no word begins there") << "| -a--a- "
                                                                   << "-a-"
                                                                   << "b"
                                                                   << " b|-a- " << 1;
    // The reverse: the find text ends in a letter and the replacement in a hyphen, so the second
    // "-a" counts as a whole word only once "b-" stands before it. Judging by the replaced text
    // would give the wrong count in both rows, 2 and 1.
    QTest::newRow("inserted non-word character: a word begins there") << "| -a-a"
                                                                      << "-a"
                                                                      << "b-"
                                                                      << " b-b-|" << 2;
}

void tst_DocumentSearch::replaceAllWholeWordRightAfterReplacement() {
    QFETCH(QString, before);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, after);
    QFETCH(int, replacements);

    MemoryEditor editor;
    load(editor, before);
    const Run run = ::replace(editor, {find, false, true}, with, Scope::All);
    QCOMPARE(marked(editor), after);
    QCOMPARE(run.outcome.replacements, replacements);
    QCOMPARE(run.errorSounds, 2);
    editor.undo();
    QCOMPARE(editor.text(), MarkedText::parse(before).text);
}

// The replacement holds the find text twice, so 50 lines give exactly 50 replacements only if
// inserted text is never searched again. findFroms keeps the start of each search; a start lower
// than the one before would mean going back over text already handled.
void tst_DocumentSearch::replaceAllSearchesOnlyForward() {
    MemoryEditor editor(QStringLiteral("G1 X1\r\n").repeated(50));
    const Run run = ::replace(editor, {QStringLiteral("X1"), false, false}, QStringLiteral("X1 X1"),
                              Scope::All);
    QCOMPARE(run.outcome.replacements, 50);
    QCOMPARE(editor.text(), QStringLiteral("G1 X1 X1\r\n").repeated(50));
    for (int i = 1; i < editor.findFroms.size(); ++i)
        QVERIFY2(editor.findFroms[i] >= editor.findFroms[i - 1], "a search went back");
}

void tst_DocumentSearch::replaceIsOneUndoStep_data() {
    QTest::addColumn<Scope>("scope");
    QTest::newRow("Replace") << Scope::Once;
    QTest::newRow("Replace All") << Scope::All;
}

void tst_DocumentSearch::replaceIsOneUndoStep() {
    QFETCH(Scope, scope);
    const QString original = QStringLiteral("foo foo\r\nfoo");
    MemoryEditor editor(original);
    ::replace(editor, {QStringLiteral("foo"), false, false}, QStringLiteral("bar"), scope);
    QVERIFY(editor.text() != original);
    QCOMPARE(editor.undoSteps(), 1);
    editor.undo();
    QCOMPARE(editor.text(), original);
}

// The editor's exception has to reach the caller, but by then the undo group must be closed and
// redraw on again. The text must show no part of the failed run.
void tst_DocumentSearch::runRestoresEditorWhenReplaceFails() {
    MemoryEditor editor(QStringLiteral("foo foo foo"));
    editor.throwOnReplace = 0;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             ::replace(editor, {QStringLiteral("foo"), false, false},
                                       QStringLiteral("bar"), Scope::All));
    QCOMPARE(editor.groupDepth, 0);
    QVERIFY(editor.redrawOn);
    QCOMPARE(editor.redrawOffCount, 1);
    QCOMPARE(editor.text(), QStringLiteral("foo foo foo"));
}

void tst_DocumentSearch::hostEndsRun_data() {
    QTest::addColumn<Pace>("pace");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("touchedAfter");
    QTest::newRow("shutting down: stop, restore, find next")
        << Pace::Stop << "bar [foo] foo" << true;
    QTest::newRow("editor gone: leave it alone") << Pace::EditorGone << "[foo] foo foo" << false;
}

// The between hook is asked once, after the first match has been counted but before the text is
// changed: with EditorGone the outcome still says 1 replacement while the text is untouched. On
// Stop the pending replacement is written, redraw is switched on again and the next match is
// selected. On EditorGone the run must not touch the editor again, as it may no longer exist, so
// redraw is not switched back on.
void tst_DocumentSearch::hostEndsRun() {
    QFETCH(Pace, pace);
    QFETCH(QString, after);
    QFETCH(bool, touchedAfter);

    MemoryEditor editor(QStringLiteral("foo foo foo"));
    int calls = 0;
    DocumentSearch::Hooks hooks;
    hooks.between = [&] {
        ++calls;
        return pace;
    };
    const auto outcome = DocumentSearch::replace(editor, {QStringLiteral("foo"), false, false},
                                                 QStringLiteral("bar"), Scope::All, hooks);
    QCOMPARE(calls, 1);
    QCOMPARE(outcome.replacements, 1);
    QCOMPARE(marked(editor), after);
    QCOMPARE(editor.redrawOnCount, touchedAfter ? 1 : 0);
    QCOMPARE(outcome.editorGone, !touchedAfter);
}

QTEST_GUILESS_MAIN(tst_DocumentSearch)
#include "tst_DocumentSearch.moc"
