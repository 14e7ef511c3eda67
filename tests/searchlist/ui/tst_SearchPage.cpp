/*
 * Tests the search page as a widget, from its look to the jump into the editor. A pick in the
 * chooser or a later refresh scans the active document and fills the result tree and the details
 * list; a click, double click or Enter on a result can then select that line in the document. An
 * edit is only noted at first and is searched on the next mouse move over the results. Prompts and
 * printers are test objects that can be read afterwards, and the document is either a
 * ScintillaEditor or a MemoryEditor that counts focus calls.
 */
#include "documents/ui/ScintillaEditor.h"
#include "platform/ui/AppServices.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/ui/SearchPage.h"
#include "settings/SettingsStore.h"
#include "views/ui/BannerMenu.h"

#include "support/MemoryEditor.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const QString kPath = QStringLiteral("C:\\PARTS\\FLANGE.SRC");

const QByteArray kProgram = "INSRT,FLANGE\r\n"
                            "dcir 5 = 0,0, .5\r\n"
                            "   dcir2 = 1,1,.25\r\n"
                            "CUT,5\r\n"
                            "C7=XL1,YL2\r\n";

// Holds a page with its services. The order of the members matters: dir supplies the paths for
// settings and printers, services is made from the four objects before it, and page uses services.
// They are destroyed in reverse, so the page goes before its services and the directory goes last.
struct Fixture {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.reg"))};
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers{dir.filePath(QStringLiteral("out.pdf"))};
    AppServices services{settings, prompts, shell, printers};
    SearchPage page{services};
    // The page's own list, so that a test can change rows while the chooser still shows the
    // entries from before.
    SearchItemList& items = page.items();

    Fixture() {
        page.SetCombo();
        page.resize(300, 500);
    }
    // Picks the way a user does. findText wants the full entry, such as "8 Circles", and activated
    // is emitted by hand because Qt does not send it for an index set in code. A failed QVERIFY
    // leaves only this function, not the test that called it.
    void pick(const QString& entry) {
        const int i = page.chooser()->findText(entry);
        QVERIFY(i >= 0);
        page.chooser()->setCurrentIndex(i);
        Q_EMIT page.chooser()->activated(i);
    }
    QStringList resultTexts() const {
        QStringList texts;
        const QAbstractItemModel* m = page.resultsView()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            texts << m->index(i, 0).data().toString();
        return texts;
    }
    // Sends the event straight to the viewport, which is the widget that gets the mouse in a
    // scroll area. No button is down and the real pointer does not move.
    void moveMouseOverResults() {
        QWidget* viewport = page.resultsView()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 5), viewport->mapToGlobal(QPointF(10, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // The point is in viewport coordinates, as QTest::mouseClick on the viewport expects. Tests
    // that click show the page first, so that the tree is laid out.
    QPoint nodeCenter(int row) const {
        QTreeView* tree = page.resultsView();
        return tree->visualRect(tree->model()->index(row, 0)).center();
    }
};

} // namespace

class tst_SearchPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAsBuilt();
    void pickingAnItemListsItsLines();
    void refreshAfterEditRunsOnceOnMouseMove();
    void noDocumentAndStaleEntry();
    void jumpSelectsTheLineInTheEditor_data();
    void jumpSelectsTheLineInTheEditor();
    void clickModes_data();
    void clickModes();
    void rightClickSelectsAndOffersSearchPop();
    void enterOnAResultGoesToItsLine_data();
    void enterOnAResultGoesToItsLine();
    void everyResultNodeShowsTheFirstImage();
    void theBannerWordFitsThePopUpMenu();
    void blankDetailsLinesAreDrawnEmpty();
    void theDisabledChooserLooksDisabled();
    void printing_data();
    void printing();
};

void tst_SearchPage::controlsAsBuilt() {
    Fixture f;
    QComboBox* combo = f.page.chooser();
    QCOMPARE(combo->objectName(), QStringLiteral("ComboBox1"));
    QCOMPARE(f.page.detailsList()->objectName(), QStringLiteral("DetailsList"));
    QCOMPARE(f.page.resultsView()->objectName(), QStringLiteral("TreeView1"));
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->maxVisibleItems(), 30);
    QCOMPARE(combo->count(), 20);
    QCOMPARE(combo->itemText(4), QStringLiteral("8 Circles"));
    // The chooser holds 20 entries by now, yet none of them is picked for the user.
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->toolTip(), QStringLiteral("Search List Items"));
    QCOMPARE(combo->statusTip(), QStringLiteral("Go to Options page to setup search items."));
    QCOMPARE(f.page.detailsList()->height(), 105);
    QCOMPARE(f.page.detailsList()->toolTip(), QStringLiteral("Details"));
    QCOMPARE(f.page.resultsView()->toolTip(), QString());
    QCOMPARE(f.page.resultsView()->statusTip(), QStringLiteral("Line number and matches found."));
    QCOMPARE(f.page.resultsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!f.page.resultsView()->rootIsDecorated());
    QCOMPARE(f.page.resultsView()->palette().color(QPalette::Text), QColor(0, 0, 128));
    QCOMPARE(f.page.detailsList()->palette().color(QPalette::Text), QColor(128, 0, 0));
    QVERIFY(f.page.detailsList()->font().underline());
    QCOMPARE(combo->font().pointSize(), 10);

    // The layout gives the widgets their final places and heights only when the page is shown.
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QCOMPARE(combo->geometry().top(), f.page.detailsList()->geometry().top());
    QCOMPARE(combo->height(), 24);
    QCOMPARE(f.page.resultsView()->geometry().top(), 105);
    f.page.detailsList()->addItems({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(f.page.detailsList()->visualItemRect(f.page.detailsList()->item(1)).height(), 13);

    QStringList entries;
    for (QAction* a : f.page.searchPop()->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entries, (QStringList{"Edit", "-", "Print"}));
    QSignalSpy edit(&f.page, &SearchPage::editItemsRequested);
    f.page.searchPop()->actions().first()->trigger();
    QCOMPARE(edit.count(), 1);
}

void tst_SearchPage::pickingAnItemListsItsLines() {
    Fixture f;
    ScintillaEditor editor;
    editor.loadBytes(kProgram, ScintillaEditor::LineEnd::CrLf);
    QSignalSpy caption(&f.page, &SearchPage::captionChanged);
    f.page.setActiveDocument(&editor, kPath);

    // Nothing is picked yet: the caption is sent all the same, but there are no results and no
    // report.
    f.page.ComboBox1Change();
    QCOMPARE(caption.takeLast().first().toString(), QStringLiteral("Pelmar Editor :") + kPath);
    QVERIFY(f.page.detailsLines().isEmpty());
    QCOMPARE(f.resultTexts(), QStringList());

    f.pick(QStringLiteral("8 Circles"));
    QCOMPARE(f.resultTexts(), (QStringList{"2       : DCIR 5 = 0,0, .5",
                                           "3       : DCIR2 = 1,1,.25", "5       : C7=XL1,YL2"}));
    QCOMPARE(f.page.detailsLines(),
             (QStringList{"", "", "Results For:", "   " + kPath, "   ", "Circles Found 3 times"}));

    // After the chooser is refilled nothing is picked: the results stay, the report goes.
    f.page.SetCombo();
    f.page.ComboBox1Change();
    QCOMPARE(f.resultTexts().size(), 3);
    QVERIFY(f.page.detailsLines().isEmpty());
}

void tst_SearchPage::refreshAfterEditRunsOnceOnMouseMove() {
    Fixture f;
    ScintillaEditor editor;
    editor.loadBytes(kProgram, ScintillaEditor::LineEnd::CrLf);
    f.page.setActiveDocument(&editor, kPath);
    f.pick(QStringLiteral("8 Circles"));
    // A refresh with a document sends a caption, so this spy counts refreshes. It is made after
    // the pick to leave that one out.
    QSignalSpy refreshes(&f.page, &SearchPage::captionChanged);

    editor.setSelection(0, 0);
    // The selection at 0 is empty, so this inserts a new first line and shifts the others down by
    // one.
    editor.replaceSelection(QStringLiteral("dc9=1\r\n"));
    f.page.noteTextChanged();
    // Noting the change must not search: the three old results still stand.
    QCOMPARE(f.resultTexts().size(), 3);

    f.moveMouseOverResults();
    QCOMPARE(refreshes.count(), 1);
    QVERIFY(!f.page.textChanged());
    QCOMPARE(f.resultTexts().first(), QStringLiteral("1       : DC9=1"));
    QCOMPARE(f.page.detailsLines().last(), QStringLiteral("Circles Found 4 times"));

    // The first move cleared the flag, so further moves cost no search.
    f.moveMouseOverResults();
    f.moveMouseOverResults();
    QCOMPARE(refreshes.count(), 1);
}

void tst_SearchPage::noDocumentAndStaleEntry() {
    Fixture f;
    MemoryEditor editor(kProgram);
    f.page.setActiveDocument(&editor, kPath);
    f.pick(QStringLiteral("36 XFTM"));
    f.items.remove(36); // deleted in the options dialog, which was then cancelled
    // Row 36 is taken for a moment by another item and freed again. The list ends at row 35 when
    // the page is refreshed, while the chooser still has "36 XFTM" picked.
    f.items.append(QStringLiteral("Blank"), true);
    f.items.remove(36);
    f.page.ComboBox1Change();
    QCOMPARE(f.resultTexts(), QStringList());
    QCOMPARE(f.page.detailsLines().last(), QStringLiteral("XFTM Not Found"));

    f.pick(QStringLiteral("8 Circles"));
    QCOMPARE(f.resultTexts().size(), 3);
    QSignalSpy caption(&f.page, &SearchPage::captionChanged);
    f.page.setActiveDocument(nullptr, QString());
    f.page.ComboBox1Change();
    // Without a document no caption is sent, although the results and the report are emptied.
    QCOMPARE(caption.count(), 0);
    QCOMPARE(f.resultTexts(), QStringList());
    QVERIFY(f.page.detailsLines().isEmpty());
}

void tst_SearchPage::jumpSelectsTheLineInTheEditor_data() {
    QTest::addColumn<int>("line");
    QTest::newRow("line 1") << 1;
    QTest::newRow("line 40") << 40;
    QTest::newRow("five-digit line") << 12345;
}

void tst_SearchPage::jumpSelectsTheLineInTheEditor() {
    QFETCH(int, line);
    Fixture f;
    QByteArray text;
    // One line alone contains goto, so the result is at row 0 of the tree in each case. Its small
    // letters and the blanks in front differ from a node's text, which shows that the selection
    // comes from the document.
    for (int i = 1; i <= 20000; ++i)
        text += (i == line ? "  goto " : "x ") + QByteArray::number(i) + "\r\n";
    ScintillaEditor editor;
    editor.resize(400, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.loadBytes(text, ScintillaEditor::LineEnd::CrLf);
    f.page.setActiveDocument(&editor, kPath);
    f.pick(QStringLiteral("16 Goto"));
    QCOMPARE(f.resultTexts().size(), 1);

    f.page.TreeView1DblClick(); // nothing selected yet
    QCOMPARE(editor.selectionLength(), 0);

    QTreeView* tree = f.page.resultsView();
    tree->setCurrentIndex(tree->model()->index(0, 0));
    f.page.TreeView1DblClick();
    QCOMPARE(editor.selectedText(), QStringLiteral("  goto ") + QString::number(line));
    const int distance =
        editor.lineFromPosition(editor.selectionStart()) - editor.firstVisibleLine();
    if (line == 1)
        QCOMPARE(editor.firstVisibleLine(), 0);
    else
        QVERIFY2(distance >= 0 && distance <= 25, qPrintable(QString::number(distance)));
}

void tst_SearchPage::clickModes_data() {
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("afterClick");
    // The counts run on from the start of the test: in single-click mode the first click gives 1,
    // and the whole double-click sequence on the second node adds one jump, not two, which makes
    // 2.
    QTest::addColumn<int>("afterDoubleClick");
    QTest::newRow("double-click mode") << false << 0 << 1;
    QTest::newRow("single-click mode, a double click jumps once") << true << 1 << 2;
}

void tst_SearchPage::clickModes() {
    QFETCH(bool, single);
    Fixture f;
    MemoryEditor editor(kProgram);
    f.page.setActiveDocument(&editor, kPath);
    f.page.setSingleClickMode(single);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.pick(QStringLiteral("8 Circles"));

    QWidget* viewport = f.page.resultsView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.nodeCenter(0));
    QCOMPARE(f.page.resultsView()->currentIndex().row(), 0);
    QTEST(editor.focusCalls, "afterClick");

    // What a double click delivers: press and release, then the double click and release.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.nodeCenter(1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, f.nodeCenter(1));
    QTEST(editor.focusCalls, "afterDoubleClick");
    QCOMPARE(editor.selectedText(), QStringLiteral("   dcir2 = 1,1,.25"));

    // A click on the empty area below the nodes does nothing.
    const int before = editor.focusCalls;
    // Three nodes fill only the top of the tree, so a point 5 pixels above its lower edge hits
    // none.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 5));
    QCOMPARE(editor.focusCalls, before);
}

void tst_SearchPage::rightClickSelectsAndOffersSearchPop() {
    Fixture f;
    MemoryEditor editor(kProgram);
    f.page.setActiveDocument(&editor, kPath);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.pick(QStringLiteral("8 Circles"));
    QTreeView* tree = f.page.resultsView();
    // Emitted by hand with the position of node 2. The node has to be current on return, whereas
    // the menu is waited for, as it may open a little later.
    Q_EMIT tree->customContextMenuRequested(f.nodeCenter(2));
    QCOMPARE(tree->currentIndex().row(), 2);
    QVERIFY(tree->selectionModel()->isSelected(tree->currentIndex()));
    QTRY_VERIFY(f.page.searchPop()->isVisible());
    f.page.searchPop()->close();
}

void tst_SearchPage::enterOnAResultGoesToItsLine_data() {
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("key");
    QTest::newRow("double-click mode, Return") << false << int(Qt::Key_Return);
    // Qt has separate codes for the main Return key and the keypad's Enter, so handling one does
    // not cover the other.
    QTest::newRow("double-click mode, keypad Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("single-click mode, Return") << true << int(Qt::Key_Return);
}

void tst_SearchPage::enterOnAResultGoesToItsLine() {
    QFETCH(bool, single);
    QFETCH(int, key);
    Fixture f;
    MemoryEditor editor(kProgram);
    f.page.setActiveDocument(&editor, kPath);
    f.page.setSingleClickMode(single);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.pick(QStringLiteral("8 Circles"));
    QTreeView* tree = f.page.resultsView();
    // Making node 1 current must not jump by itself; the one focus call counted at the end belongs
    // to the key.
    tree->setCurrentIndex(tree->model()->index(1, 0));
    QTest::keyClick(tree, Qt::Key(key));
    QCOMPARE(editor.selectedText(), QStringLiteral("   dcir2 = 1,1,.25"));
    QCOMPARE(editor.focusCalls, 1);
}

void tst_SearchPage::everyResultNodeShowsTheFirstImage() {
    Fixture f;
    MemoryEditor editor(kProgram);
    f.page.setActiveDocument(&editor, kPath);
    f.pick(QStringLiteral("8 Circles"));
    const QAbstractItemModel* m = f.page.resultsView()->model();
    QVERIFY(m->rowCount() >= 2);
    const QIcon first = m->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    // Null icons would have equal keys and let the loop below pass, so the first one has to exist.
    QVERIFY(!first.isNull());
    // Copies of one QIcon share their cacheKey, so equal keys mean the same icon, not one that
    // only looks alike.
    for (int i = 0; i < m->rowCount(); ++i)
        QCOMPARE(m->index(i, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 first.cacheKey());
}

void tst_SearchPage::theBannerWordFitsThePopUpMenu() {
    Fixture f;
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    auto* pop = qobject_cast<BannerMenu*>(f.page.searchPop());
    QVERIFY(pop);
    pop->popup(f.page.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(pop->isVisible());
    // The word runs along the height of the menu, which must therefore be at least as long as the
    // word.
    QVERIFY2(pop->height() >= pop->bannerLength(),
             qPrintable(QStringLiteral("%1 < %2").arg(pop->height()).arg(pop->bannerLength())));
    pop->close();
}

void tst_SearchPage::blankDetailsLinesAreDrawnEmpty() {
    Fixture f;
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    // The list's font is underlined; an empty line or a line of blanks shows no stroke.
    QListWidget* details = f.page.detailsList();
    details->addItems({QString(), QStringLiteral("   ")});
    const QImage shot = details->grab().toImage();
    const QColor text = details->palette().color(QPalette::Text);
    // An underline would be drawn in the text colour, so not one pixel of these two rows may have
    // it.
    for (int row = 0; row < 2; ++row) {
        const QRect r = details->visualItemRect(details->item(row));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                QVERIFY2(QColor(shot.pixel(x, y)) != text,
                         qPrintable(QStringLiteral("row %1 at %2,%3").arg(row).arg(x).arg(y)));
    }
}

void tst_SearchPage::theDisabledChooserLooksDisabled() {
    Fixture f;
    // Its text is drawn in the disabled colour, also after a colour was given to it.
    QComboBox* combo = f.page.chooser();
    QPalette pal = combo->palette();
    // Called without a colour group, setColor changes the active, inactive and disabled colours
    // alike. The disabled text is therefore black too until setChooserEnabled puts the
    // application's colour back.
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    combo->setPalette(pal);
    f.page.setChooserEnabled(false);
    const QPalette now = combo->palette();
    QCOMPARE(now.color(QPalette::Disabled, QPalette::ButtonText),
             QApplication::palette(combo).color(QPalette::Disabled, QPalette::ButtonText));
    // If the application's palette had the same colour for both states, the comparison above would
    // prove nothing.
    QVERIFY(now.color(QPalette::Disabled, QPalette::ButtonText) !=
            now.color(QPalette::Active, QPalette::ButtonText));
}

void tst_SearchPage::printing_data() {
    QTest::addColumn<bool>("hasPrinter");
    QTest::addColumn<bool>("withResults");
    QTest::addColumn<QString>("error");
    QTest::newRow("results") << true << true << "";
    QTest::newRow("no printer") << false << true << "No default printer selected";
    QTest::newRow("nothing to print") << true << false << "Nothing to print";
}

void tst_SearchPage::printing() {
    QFETCH(bool, hasPrinter);
    QFETCH(bool, withResults);
    QFETCH(QString, error);
    Fixture f;
    f.printers.hasDefault = hasPrinter;
    MemoryEditor editor(kProgram);
    f.page.setActiveDocument(&editor, kPath);
    // No line of kProgram matches "23 Model In", which leaves the results empty.
    f.pick(withResults ? QStringLiteral("8 Circles") : QStringLiteral("23 Model In"));

    f.page.Print1Click();
    // A refused print gives exactly one message and writes no file.
    if (!error.isEmpty()) {
        QCOMPARE(f.prompts.errors, QStringList{error});
        QVERIFY(!QFile::exists(f.printers.path()));
        return;
    }
    QVERIFY(f.prompts.errors.isEmpty());
    const QStringList lines = f.printers.printedText().split(QLatin1Char('\n'));
    const qsizetype title = lines.indexOf(kPath);
    QVERIFY2(title >= 0, qPrintable(lines.join(QLatin1Char('|'))));
    // The title is the document's path, followed by an empty line, so the results are looked for
    // from two lines below it.
    QCOMPARE(lines.value(title + 1).trimmed(), QString());
    // pdftotext narrows runs of blanks; the fixed-pitch lines follow the title in list order.
    QStringList nodes;
    for (qsizetype i = title + 2; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty() && lines.at(i) != QLatin1String("\f"))
            nodes << lines.at(i).simplified();
    QCOMPARE(nodes, (QStringList{"2 : DCIR 5 = 0,0, .5", "3 : DCIR2 = 1,1,.25", "5 : C7=XL1,YL2"}));
}

QTEST_MAIN(tst_SearchPage)
#include "tst_SearchPage.moc"
