/*
 * Works a page for editing search items through mouse, keys and menu actions, and checks that the
 * list behind it follows. The page edits the test's own list directly, so a test reads the list
 * for the result and the page for the selected row, the fields and the current item. After a click
 * or a drag those three have to mean the same row, because Edit and Delete act on the current
 * item. A fresh built-in list and a new page are set up before each test or data row.
 */
#include "options/ui/SearchItemsPage.h"
#include "options/ui/SearchItemsView.h"
#include "searchlist/SearchItemList.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Puts name, order and check mark into one list of strings: a checked item gives "Base", an
// unchecked one "Base-". A single comparison then shows a moved row and a changed mark alike.
QStringList namesOf(const SearchItemList& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << ChooserName(list.text(i)) + (list.isChecked(i) ? QString() : QStringLiteral("-"));
    return out;
}

} // namespace

/// The Search page of the options dialog over a live list of its own.
class tst_SearchItemsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and data row, and the page is built on the list just refilled. If the
    // wait at the end fails, Qt Test doesn't run the test that follows.
    void init() {
        list = SearchItemList::builtIn();
        page = std::make_unique<SearchItemsPage>(list);
        page->resize(420, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // The page goes before init assigns the list again, so it doesn't have its list replaced
    // underneath it.
    void cleanup() { page.reset(); }

    void theControls() {
        QStringList entries;
        for (QAction* a : page->PopupMenu1->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries,
                 (QStringList{"New", "Delete", "-", "Sorted", "Check All", "Uncheck All"}));
        QVERIFY(page->Sorted1->isCheckable() && !page->Sorted1->isChecked());
        QVERIFY(page->AddButton->isHidden() && page->ChangeButton->isHidden());
        QCOMPARE(page->AddButton->toolTip(), QStringLiteral("Add to List"));
        QCOMPARE(page->ChangeButton->text(), QStringLiteral("Edit"));
        QCOMPARE(page->CheckBox5->text(), QStringLiteral("Single Click on Found Items."));
    }

    void clickFillsTheFieldsAndHidesTheButtons() {
        // Changing a field brings the Add button up. The click on a row changes the fields too,
        // but has to leave both buttons hidden.
        page->Edit4->setText(QStringLiteral("x"));
        QVERIFY(page->AddButton->isVisible());
        clickRow(8);
        QCOMPARE(page->Edit2->text(), QStringLiteral("Circles"));
        QCOMPARE(page->Edit3->text(), QStringLiteral("DCIR"));
        QCOMPARE(page->Edit4->text(), QStringLiteral("DC"));
        QCOMPARE(page->Edit5->text(), QStringLiteral("C"));
        QVERIFY(page->CheckBox1->isChecked());
        QVERIFY(!page->CheckBox2->isChecked());
        QVERIFY(page->AddButton->isHidden() && page->ChangeButton->isHidden());
        QCOMPARE(page->editor().current(), 8);
        // The keyboard moves the selection as a click does.
        QTest::keyClick(page->ListBox1, Qt::Key_Down);
        QCOMPARE(page->Edit2->text(), ChooserName(list.text(9)));
        QCOMPARE(page->editor().current(), 9);
        // A right click, which opens the menu, selects its row as a click does, so that
        // Delete takes the row the user sees selected.
        const QString next = list.text(4);
        clickRow(3, Qt::RightButton);
        QCOMPARE(page->selectedRow(), 3);
        QCOMPARE(page->Edit2->text(), QStringLiteral("Base"));
        QCOMPARE(page->editor().current(), 3);
        page->Delete1->trigger();
        QCOMPARE(list.text(3), next);
    }

    void patternsTurnUpperCaseAsTyped_data() {
        QTest::addColumn<int>("field");
        QTest::newRow("Find this") << 3;
        QTest::newRow("or this") << 4;
        QTest::newRow("or") << 5;
    }
    void patternsTurnUpperCaseAsTyped() {
        QFETCH(int, field);
        QLineEdit* edit = field == 3 ? page->Edit3 : field == 4 ? page->Edit4 : page->Edit5;
        QTest::keyClicks(edit, QStringLiteral("dcir"));
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("DCIXR"));
        QVERIFY(page->AddButton->isVisible() && page->ChangeButton->isVisible());
        QTest::keyClicks(page->Edit2, QStringLiteral("name"));
        QCOMPARE(page->Edit2->text(), QStringLiteral("name"));
    }

    void editReplacesInPlaceAndChecks() {
        QVERIFY(!list.isChecked(3));
        clickRow(3);
        page->Edit3->setText(QStringLiteral("BAS"));
        page->ChangeButton->click();
        // The two empty patterns leave double blanks between the tildes. Edit also checks the
        // item, which was unchecked before.
        QCOMPARE(list.text(3), QStringLiteral("Base = BAS ~  ~  ~ false ~ false"));
        QVERIFY(list.isChecked(3));
        QCOMPARE(page->selectedRow(), 3);
        QCOMPARE(list.count(), 37);
    }

    void editWithAnEmptyNameDeletes() {
        const QString next = list.text(4);
        clickRow(3);
        page->Edit2->clear();
        page->ChangeButton->click();
        QCOMPARE(list.count(), 36);
        QCOMPARE(list.text(3), next);
        // The item is gone from the list, but the fields are not cleared.
        QCOMPARE(page->Edit3->text(), QStringLiteral("BASE"));
    }

    void addWhileSortedThenEdit() {
        page->Sorted1->trigger();
        QVERIFY(page->Sorted1->isChecked() && page->listSorted());
        page->Edit2->setText(QStringLiteral("Drills"));
        page->Edit3->setText(QStringLiteral("DRL"));
        page->AddButton->click();
        // Sorting decides where the new item goes, so its row is asked for and not assumed. The
        // comparisons below read the rows on both sides, so the name has to fall inside the list
        // and not at either end.
        const int row = page->selectedRow();
        QCOMPARE(ChooserName(list.text(row)), QStringLiteral("Drills"));
        QVERIFY(list.isChecked(row));
        QVERIFY(list.text(row - 1).compare(list.text(row), Qt::CaseInsensitive) < 0);
        QVERIFY(list.text(row + 1).compare(list.text(row), Qt::CaseInsensitive) > 0);
        page->Edit3->setText(QStringLiteral("DRILL"));
        page->ChangeButton->click();
        QCOMPARE(list.text(row), QStringLiteral("Drills = DRILL ~  ~  ~ false ~ false"));
        // The 37 built-in items and the one added; the edit changed that one in place.
        QCOMPARE(list.count(), 38);
    }

    void deleteSelectsTheRowBefore() {
        clickRow(2);
        page->Delete1->trigger();
        QCOMPARE(page->selectedRow(), 1);
        QCOMPARE(page->Edit2->text(), ChooserName(list.text(1)));
        QCOMPARE(page->editor().current(), 1);
        clickRow(0);
        page->Delete1->trigger();
        // No row comes before row 0, so nothing is selected. Two of the 37 items are gone by now.
        QCOMPARE(page->selectedRow(), -1);
        QCOMPARE(list.count(), 35);
        QVERIFY(page->AddButton->isHidden());
    }

    void checkAllAndUncheckAll() {
        page->SelectAll1->trigger();
        for (int i = 0; i < list.count(); ++i)
            QVERIFY(list.isChecked(i));
        // The action before it has checked the items, so this one has a mark to clear in every
        // row.
        page->ClearAll1->trigger();
        for (int i = 0; i < list.count(); ++i)
            QVERIFY(!list.isChecked(i));
    }

    void dragRowTwoOntoRowFive() {
        const QStringList before = namesOf(list);
        // Switches sorting on and off again, which keeps the sorted order. The names in before
        // were read earlier, so the expected order holds because the built-in list is in name
        // order already.
        page->Sorted1->trigger();
        page->Sorted1->trigger();
        const QPoint from =
            page->ListBox1->visualRect(page->ListBox1->model()->index(1, 0)).center();
        const QPoint to = page->ListBox1->visualRect(page->ListBox1->model()->index(4, 0)).center();
        QWidget* port = page->ListBox1->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        // The short first move starts the drag and the second carries the row to its target.
        // dragging() has to be read while the button is still down.
        QTest::mouseMove(port, from + QPoint(0, 6));
        QTest::mouseMove(port, to);
        QVERIFY(page->ListBox1->dragging());
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QStringList expected = before;
        // QStringList::move takes the entry out and puts it back at the new index: a b c d e
        // becomes a c d e b.
        expected.move(1, 4);
        QCOMPARE(namesOf(list), expected);
        QCOMPARE(page->selectedRow(), 4);
        QVERIFY(!page->listSorted());
        QVERIFY(!page->Sorted1->isChecked());
    }

    // After a drag, whether or not its row was clicked first, the fields, the current item
    // and the selection are the dragged row, and Edit changes that row and no other.
    void afterADragEditChangesTheDraggedRow_data() {
        QTest::addColumn<bool>("clickedFirst");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::newRow("pressed and dragged down") << false << 1 << 4;
        QTest::newRow("clicked, then dragged down") << true << 1 << 4;
        QTest::newRow("clicked, then dragged up") << true << 6 << 2;
    }
    void afterADragEditChangesTheDraggedRow() {
        QFETCH(bool, clickedFirst);
        QFETCH(int, from);
        QFETCH(int, onto);
        QStringList expected = namesOf(list);
        const QString dragged = ChooserName(list.text(from));
        if (clickedFirst)
            clickRow(from);
        // The point is 10 pixels in from the right edge and 6 up from the bottom, so a first move
        // of 6 pixels down still ends within the same row.
        const QPoint at = page->ListBox1->visualRect(page->ListBox1->model()->index(from, 0))
                              .adjusted(0, 0, -10, 0)
                              .bottomRight() -
                          QPoint(0, 6);
        const QPoint to = page->ListBox1->visualRect(page->ListBox1->model()->index(onto, 0))
                              .adjusted(0, 0, -10, 0)
                              .bottomRight() -
                          QPoint(0, 6);
        QWidget* port = page->ListBox1->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, at);
        // The first move goes the way of the drag: down for rows 1 to 4, up for rows 6 to 2.
        QTest::mouseMove(port, at + QPoint(0, to.y() > at.y() ? 6 : -6));
        QTest::mouseMove(port, to);
        QVERIFY(page->ListBox1->dragging());
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        expected.move(from, onto);
        QCOMPARE(namesOf(list), expected);
        QCOMPARE(page->Edit2->text(), dragged);
        QCOMPARE(page->editor().current(), onto);
        QCOMPARE(page->selectedRow(), onto);

        page->Edit2->setText(QStringLiteral("Renamed"));
        page->ChangeButton->click();
        // There is no trailing "-", whatever the mark was before, because Edit checks the item it
        // changes.
        expected[onto] = QStringLiteral("Renamed");
        QCOMPARE(namesOf(list), expected);
        QCOMPARE(page->selectedRow(), onto);
    }

    void sortedOnAndOffKeepsOrderAndCheckMarks() {
        // Takes the first item to row 20 so that sorting has something to put right. The list is
        // changed behind the page's back, so the page has to reload.
        list.move(0, 20);
        page->reload();
        QStringList byName = namesOf(list);
        std::sort(byName.begin(), byName.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        page->Sorted1->trigger();
        QCOMPARE(namesOf(list), byName);
        // Switching sorting off leaves the rows where they are; the item doesn't go back to row
        // 20.
        page->Sorted1->trigger();
        QVERIFY(!page->listSorted());
        QCOMPARE(namesOf(list), byName);
    }

    void editAndDeleteWithoutACurrentItemDoNothing() {
        // No row was clicked, so there is no current item even though the name field is filled.
        // The list has to stay equal to a fresh built-in one.
        page->Edit2->setText(QStringLiteral("X"));
        page->ChangeButton->click();
        page->Delete1->trigger();
        QCOMPARE(list, SearchItemList::builtIn());
    }

private:
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // widget. It lands at half height, 10 pixels in from the row's right edge, and the row has to
    // be scrolled into view.
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton) {
        const QRect r = page->ListBox1->visualRect(page->ListBox1->model()->index(row, 0));
        QTest::mouseClick(page->ListBox1->viewport(), button, {},
                          QPoint(r.right() - 10, r.center().y()));
    }

    // Declared before page and so destroyed after it, since the page works on this object.
    SearchItemList list;
    std::unique_ptr<SearchItemsPage> page;
};

QTEST_MAIN(tst_SearchItemsPage)
#include "tst_SearchItemsPage.moc"
