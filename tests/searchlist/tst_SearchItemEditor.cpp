/*
 * Exercises editing a search list: choosing a row, then adding, changing, deleting, sorting,
 * dragging and checking rows. Each test builds a SearchItemList and hands it to a
 * SearchItemEditor, which works on that same list, so the outcome is read from the list as well as
 * from the return values. The editor keeps a current row, set by click and add and carried along
 * by drop. Both change and deleteCurrent act on that row, so a test has to establish it first.
 */
#include "searchlist/SearchItemEditor.h"
#include "searchlist/SearchItemList.h"

#include <QtTest>

namespace {

/// "text:1" is a checked row, "text:0" an unchecked one.
SearchItemList listOf(const QStringList& rows) {
    SearchItemList list;
    // The text runs to the first colon and the mark is read from the end, so a row's text must not
    // contain a colon itself: "a:b:1" would become a checked "a". A row with another ending than
    // ":1" comes out unchecked.
    for (const QString& r : rows)
        list.append(r.section(QLatin1Char(':'), 0, 0), r.endsWith(QLatin1String(":1")));
    return list;
}

QStringList rowsOf(const SearchItemList& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.text(i) + (list.isChecked(i) ? QStringLiteral(":1") : QStringLiteral(":0"));
    return out;
}

// Fills only the name and the first pattern. The rest keeps its defaults, which the stored text
// shows as empty patterns and two times false: "Arcs" with "X" gives "Arcs = X ~  ~  ~ false ~
// false".
SearchItem fields(const QString& name, const QString& first = {}) {
    SearchItem item;
    item.name = name;
    item.patterns[0] = first;
    return item;
}

} // namespace

class tst_SearchItemEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickGivesTheFields();
    void addAppendsOrTakesItsSortedPlace_data();
    void addAppendsOrTakesItsSortedPlace();
    void changeReplacesInPlaceAndChecks();
    void changeWithEmptyNameDeletes();
    void deleteSelectsTheRowBefore_data();
    void deleteSelectsTheRowBefore();
    void withoutACurrentRowNothingHappens_data();
    void withoutACurrentRowNothingHappens();
    void sortingKeepsCheckMarksAndOffKeepsOrder();
    void dropMovesTheRow_data();
    void dropMovesTheRow();
    void theCurrentItemFollowsADrop_data();
    void theCurrentItemFollowsADrop();
    void checkAll();
};

void tst_SearchItemEditor::clickGivesTheFields() {
    SearchItemList list = SearchItemList::builtIn();
    SearchItemEditor editor(list);
    const SearchItem item = editor.click(8);
    QCOMPARE(editor.current(), 8);
    QCOMPARE(item.name, QStringLiteral("Circles"));
    QCOMPARE(item.patterns, (std::array<QString, 3>{"DCIR", "DC", "C"}));
    QVERIFY(item.withNumber);
    QVERIFY(!item.anywhere);
}

void tst_SearchItemEditor::addAppendsOrTakesItsSortedPlace_data() {
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::newRow("unsorted: at the end") << false << "Arcs" << 3;
    // An order by character code would put "bores" behind "Points", at row 3, since small letters
    // follow capitals there. Row 1, between Arcs and Circles, needs an order that ignores case.
    QTest::newRow("sorted: its place, case ignored") << true << "bores" << 1;
    QTest::newRow("sorted: before all") << true << "#" << 0;
    QTest::newRow("sorted: after all") << true << "zz" << 3;
    // add takes a nameless item as a row of its own, whereas change treats an empty name as a
    // request to delete.
    QTest::newRow("empty name accepted") << false << "" << 3;
}

void tst_SearchItemEditor::addAppendsOrTakesItsSortedPlace() {
    QFETCH(bool, sorted);
    QFETCH(QString, name);
    QFETCH(int, row);
    SearchItemList list =
        listOf({"Arcs = A ~  ~  ~ false ~ false:0", "Circles = C ~  ~  ~ false ~ false:0",
                "Points = P ~  ~  ~ false ~ false:1"});
    SearchItemEditor editor(list);
    editor.setSorted(sorted);
    QCOMPARE(editor.add(fields(name, QStringLiteral("X"))), row);
    QCOMPARE(editor.current(), row);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.text(row), name + QStringLiteral(" = X ~  ~  ~ false ~ false"));
    // Points is the one checked row beforehand, and it is never at the row tested here, so the
    // mark seen was set by add.
    QVERIFY(list.isChecked(row));

    // The Edit that follows changes the new row.
    QCOMPARE(editor.change(fields(QStringLiteral("Probes"), QStringLiteral("PROBE"))).row, row);
    // change leaves the row where it is even while sorting is on: in the "#" case Probes stays at
    // row 0, ahead of Arcs.
    QCOMPARE(list.text(row), QStringLiteral("Probes = PROBE ~  ~  ~ false ~ false"));
}

void tst_SearchItemEditor::changeReplacesInPlaceAndChecks() {
    SearchItemList list = listOf({"b:1", "a:0", "c:1"});
    SearchItemEditor editor(list);
    editor.click(1);
    const auto change = editor.change(fields(QStringLiteral("zz"), QStringLiteral("Z")));
    QCOMPARE(change.kind, SearchItemEditor::Change::Kind::Replaced);
    QCOMPARE(rowsOf(list), (QStringList{"b:1", "zz = Z ~  ~  ~ false ~ false:1", "c:1"}));
}

void tst_SearchItemEditor::changeWithEmptyNameDeletes() {
    SearchItemList list = listOf({"a:1", "b:0", "c:1"});
    SearchItemEditor editor(list);
    editor.click(1);
    QCOMPARE(editor.change(fields(QString(), QStringLiteral("B"))).kind,
             SearchItemEditor::Change::Kind::Deleted);
    QCOMPARE(rowsOf(list), (QStringList{"a:1", "c:1"}));
    // The number stays 1, which now means "c", so a further edit would hit that row.
    QCOMPARE(editor.current(), 1);
}

void tst_SearchItemEditor::deleteSelectsTheRowBefore_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("select");
    QTest::addColumn<QStringList>("left");
    // -1 means that no row is to be selected after a delete that took place. It differs from
    // nullopt, which means that nothing was deleted.
    QTest::newRow("first row: none selected") << 0 << -1 << QStringList{"b:0", "c:1"};
    QTest::newRow("middle row") << 1 << 0 << QStringList{"a:1", "c:1"};
    QTest::newRow("last row") << 2 << 1 << QStringList{"a:1", "b:0"};
}

void tst_SearchItemEditor::deleteSelectsTheRowBefore() {
    QFETCH(int, row);
    QFETCH(int, select);
    QFETCH(QStringList, left);
    SearchItemList list = listOf({"a:1", "b:0", "c:1"});
    SearchItemEditor editor(list);
    editor.click(row);
    QCOMPARE(editor.deleteCurrent(), std::optional<int>(select));
    QCOMPARE(rowsOf(list), left);
}

void tst_SearchItemEditor::withoutACurrentRowNothingHappens_data() {
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("deletesBefore");
    QTest::newRow("nothing clicked since start") << -1 << 0;
    // With row 2 of three clicked, one delete leaves rows 0 and 1 while the current row stays 2.
    // The row that deleteCurrent returns for selection does not become the current one by itself.
    QTest::newRow("current beyond the last row") << 2 << 1;
}

void tst_SearchItemEditor::withoutACurrentRowNothingHappens() {
    QFETCH(int, clicked);
    QFETCH(int, deletesBefore);
    SearchItemList list = listOf({"a:1", "b:0", "c:1"});
    SearchItemEditor editor(list);
    if (clicked >= 0)
        editor.click(clicked);
    for (int i = 0; i < deletesBefore; ++i)
        QVERIFY(editor.deleteCurrent());
    const QStringList before = rowsOf(list);
    QCOMPARE(editor.deleteCurrent(), std::nullopt);
    QCOMPARE(editor.change(fields(QStringLiteral("x"))).kind, SearchItemEditor::Change::Kind::None);
    QCOMPARE(editor.change(fields(QString())).kind, SearchItemEditor::Change::Kind::None);
    QCOMPARE(rowsOf(list), before);
}

void tst_SearchItemEditor::sortingKeepsCheckMarksAndOffKeepsOrder() {
    // Points is checked at row 0 and ends at row 3, so a mark left behind at its old row number
    // would show. The small "arcs" coming first also needs an order that ignores case.
    SearchItemList list = listOf({"Points:1", "arcs:0", "Circles:1", "Bores:0"});
    SearchItemEditor editor(list);
    editor.setSorted(true);
    const QStringList sorted{"arcs:0", "Bores:0", "Circles:1", "Points:1"};
    QCOMPARE(rowsOf(list), sorted);
    editor.setSorted(false);
    QCOMPARE(rowsOf(list), sorted);
    QVERIFY(!editor.sorted());
}

void tst_SearchItemEditor::dropMovesTheRow_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QStringList>("rows");
    // onto is the row number the moved row ends up with, in both directions. Taking r2 out of row
    // 1 shifts r3, r4 and r5 up by one, so at row 4 it stands behind r5; r5 moved from 4 to 1
    // stands before r2.
    QTest::newRow("row 2 onto row 5")
        << 1 << 4 << QStringList{"r1:1", "r3:1", "r4:0", "r5:1", "r2:0", "r6:1"};
    QTest::newRow("row 5 onto row 2")
        << 4 << 1 << QStringList{"r1:1", "r5:1", "r2:0", "r3:1", "r4:0", "r6:1"};
    QTest::newRow("below the last row")
        << 0 << -1 << QStringList{"r2:0", "r3:1", "r4:0", "r5:1", "r6:1", "r1:1"};
    QTest::newRow("onto itself") << 2 << 2
                                 << QStringList{"r1:1", "r2:0", "r3:1", "r4:0", "r5:1", "r6:1"};
}

void tst_SearchItemEditor::dropMovesTheRow() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QStringList, rows);
    SearchItemList list = listOf({"r1:1", "r2:0", "r3:1", "r4:0", "r5:1", "r6:1"});
    SearchItemEditor editor(list);
    // The rows are in order already, so this moves nothing. It sets the flag that the drop has to
    // clear, even when a row is dropped onto itself.
    editor.setSorted(true);
    editor.drop(from, onto);
    QCOMPARE(rowsOf(list), rows);
    QVERIFY(!editor.sorted());
}

// Whatever row moves, the current item stays the item it was, and Edit changes that one.
void tst_SearchItemEditor::theCurrentItemFollowsADrop_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QString>("item"); // the current item's text
    QTest::newRow("the dragged row, down") << 1 << 1 << 4 << QStringLiteral("r2");
    QTest::newRow("the dragged row, up") << 4 << 4 << 1 << QStringLiteral("r5");
    // Rows between source and target shift by one against the drag: r4 goes from 3 to 2 here, and
    // r3 goes from 2 to 3 in the next case.
    QTest::newRow("a row the drag passes, down") << 3 << 1 << 4 << QStringLiteral("r4");
    QTest::newRow("a row the drag passes, up") << 2 << 4 << 1 << QStringLiteral("r3");
    QTest::newRow("a row before both") << 0 << 2 << 5 << QStringLiteral("r1");
    QTest::newRow("a row after both") << 5 << 1 << 3 << QStringLiteral("r6");
    // Taking out row 0 moves r6 from 5 to 4, though r6 itself was not dragged.
    QTest::newRow("the last row, dragged below it") << 5 << 0 << -1 << QStringLiteral("r6");
}

void tst_SearchItemEditor::theCurrentItemFollowsADrop() {
    QFETCH(int, current);
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QString, item);
    SearchItemList list = listOf({"r1:1", "r2:0", "r3:1", "r4:0", "r5:1", "r6:1"});
    SearchItemEditor editor(list);
    editor.click(current);
    editor.drop(from, onto);
    QVERIFY(editor.hasCurrentRow());
    QCOMPARE(list.text(editor.current()), item);
    // Copied before the edit and without the current row, to show afterwards that no other row was
    // touched.
    const QStringList others = [&] {
        QStringList out = rowsOf(list);
        out.removeAt(editor.current());
        return out;
    }();
    SearchItem changed;
    changed.name = QStringLiteral("changed");
    QCOMPARE(editor.change(changed).kind, SearchItemEditor::Change::Kind::Replaced);
    QCOMPARE(ChooserName(list.text(editor.current())), QStringLiteral("changed"));
    QStringList after = rowsOf(list);
    after.removeAt(editor.current());
    QCOMPARE(after, others);
}

void tst_SearchItemEditor::checkAll() {
    SearchItemList list = listOf({"a:1", "b:0"});
    SearchItemEditor editor(list);
    editor.setAllChecked(true);
    QCOMPARE(rowsOf(list), (QStringList{"a:1", "b:1"}));
    editor.setAllChecked(false);
    QCOMPARE(rowsOf(list), (QStringList{"a:0", "b:0"}));
}

QTEST_GUILESS_MAIN(tst_SearchItemEditor)
#include "tst_SearchItemEditor.moc"
