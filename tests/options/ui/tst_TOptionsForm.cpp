/*
 * Drives the options dialog inside a complete main window and checks what its controls do to the
 * editors, lists, hints and settings store. A typical test starts the window through the fixture,
 * queues answers for the font or colour prompts, works the dialog through whileOpen() and then
 * reads the state of the live widgets. Much of it pins down which changes take effect at once,
 * which wait for OK, and which outlive Cancel or a restart. The prompt answers are used up in the
 * order of the clicks, so the order of the steps inside a test matters.
 */
#include "support/MainWindowFixture.h"

#include "associated/ui/AssociatedPage.h"
#include "documents/ui/StatusPanels.h"
#include "findfiles/ui/FindFilesPage.h"
#include "options/ui/OptionsPas.h"
#include "options/ui/SearchItemsPage.h"
#include "options/ui/SearchItemsView.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/ColorPalette.h"
#include "platform/ui/FontButton.h"
#include "platform/ui/FontForm.h"
#include "platform/ui/HintService.h"
#include "searchlist/ui/SearchPage.h"
#include "views/ui/ToolBarArea.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {

// The height is the point size converted to pixels at 96 dpi, negated; adding 36, half of 72,
// before the integer division rounds to the nearest pixel. Size 12 gives (1152 + 36) / 72 = 16, so
// -16; size 14 gives 1380 / 72 = 19, so -19.
StoredFont fontOf(const QString& name, int size, FontStyles style, qint32 color) {
    StoredFont f;
    f.name = name;
    f.size = size;
    f.height = -(size * 96 + 36) / 72;
    f.style = style;
    f.color = color;
    return f;
}

/// Picks palette cell index on a colour button, as a user does; returns the colour picked.
qint32 pickColor(ColorButton* button, int index) {
    // The click on the button comes first because it brings up the palette popup whose cell is
    // clicked next.
    button->click();
    button->palettePopup()->cell(index)->click();
    // The result comes from the palette table and not from the button, so a caller compares the
    // application's state with an independent value.
    return ColorPalette::colors().at(index);
}

// Expected values pass through the same number-to-QColor conversion as the application's colours,
// so tests can write them as stored numbers.
QColor colorOf(qint32 form) {
    return ColorForm::toColor(form);
}

} // namespace

class tst_TOptionsForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function and each data row, so no
    // window, prompt answer or setting carries over from one test to the next.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void theDialogAsItOpens();
    void okAppliesAndStoresInItsOrder();
    void cancelledMainFontReachesNewDocumentsAfterARestart();
    void cancelledEditWindowColourReachesTheNextDocument();
    void mainFontWhileClearingTheRecentListSetsEveryFont();
    void tooltipHintsDriveTheBalloonBox();
    void listAndToolBarMoveAtOnceAndStayAfterCancel();
    void searchPageEditsReachTheChooserOnlyThroughOk();
    void searchPageSettingsSurviveARestart();
    void theChooserListsTheItemItNamesAfterCancel_data();
    void theChooserListsTheItemItNamesAfterCancel();

private:
    // Looked up through the fixture on each call, so that after a restart the dialog belongs to
    // the current main window.
    TOptionsForm& dialog() { return *f->form->optionsForm(); }
    /// Opens the dialog from the View menu, runs act while it is shown, then presses OK or
    /// Cancel (unless act closed it).
    void whileOpen(const std::function<void(TOptionsForm&)>& act, bool ok) {
        TOptionsForm& d = dialog();
        // The timer is queued before the dialog opens because Options1Click() holds the caller
        // until the dialog closes; the dialog's own event loop then fires it. A QVERIFY or
        // QCOMPARE that fails inside act returns from act alone, so the dialog is still closed and
        // the test does not hang.
        QTimer::singleShot(0, &d, [&d, act, ok] {
            act(d);
            if (d.isVisible())
                (ok ? d.OK1 : d.CancelBtbtn)->click();
        });
        f->form->Options1Click();
    }
    // Relies on OpenFile() making the new document the active one; the tab returned is whichever
    // is active afterwards.
    DocumentTab* openDocument(const QString& name) {
        f->docs().OpenFile(f->write(name, "PROBE 1\r\nDCIR1\r\nPROBE 2\r\n"));
        return f->active();
    }

    std::unique_ptr<MainWindowFixture> f;
};

// Opens the dialog twice, because some of what it shows depends on the page left open the time
// before.
void tst_TOptionsForm::theDialogAsItOpens() {
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    TOptionsForm& d = dialog();
    QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(d.HeaderLabel->text(), QStringLiteral("General Options"));
    QStringList pages;
    for (int i = 0; i < d.PageControl1->count(); ++i)
        pages << d.PageControl1->tabText(i);
    QCOMPARE(pages, (QStringList{"General", "Search", "Hints"}));
    QVERIFY(d.OK1->isDefault());
    QCOMPARE(d.OK1->toolTip(), QStringLiteral("Save"));
    QCOMPARE(d.FButton1->statusTip(), QStringLiteral("Set Font For Main Edit Window"));

    whileOpen(
        [](TOptionsForm& dlg) {
            // Cancel holds the focus although OK is the default button.
            QCOMPARE(dlg.focusWidget(), dlg.CancelBtbtn);
            dlg.PageControl1->setCurrentIndex(2);
            QCOMPARE(dlg.HeaderLabel->text(), QStringLiteral("Hints"));
            QCOMPARE(dlg.currentHelpTopic(), 250);
        },
        false);
    whileOpen(
        [this](TOptionsForm& dlg) {
            // Each opening shows "General", the header keeps the last page's caption.
            QCOMPARE(dlg.PageControl1->currentWidget(), dlg.GeneralTab);
            // Before the first showing the header read "General Options"; once a page has been
            // switched it holds a tab caption, and reopening on the first page does not reset it.
            QCOMPARE(dlg.HeaderLabel->text(), QStringLiteral("Hints"));
            QCOMPARE(dlg.currentHelpTopic(), 230);
            // The fonts and colours of the panes are shown.
            QCOMPARE(dlg.FButton1->storedFont().name, QStringLiteral("Arial"));
            QVERIFY(dlg.FButton1->storedFont().style.testFlag(FontStyle::Bold));
            QCOMPARE(dlg.FButton1->storedFont().color, 0x800000);
            QCOMPARE(dlg.ColorB1->colorForm(), 0xFFFFFF);
            // Compared with the colour the list really has, not with a constant, so the check
            // follows the look of the list.
            QCOMPARE(dlg.ColorB4->colorForm(),
                     ColorForm::background(f->form->searchPage()->detailsList()));
        },
        false);
}

// Changes every font and colour in one opening, then follows each value into the widgets, into a
// document opened later and into the settings file.
void tst_TOptionsForm::okAppliesAndStoresInItsOrder() {
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    DocumentTab* second = openDocument(QStringLiteral("b.src"));
    TMainForm& w = *f->form;
    SearchPage* search = w.searchPage();
    // Taken before the dialog opens, because the results list must still have this background
    // after OK.
    const qint32 resultsBackground = ColorForm::background(search->resultsView());
    const StoredFont main = fontOf(QStringLiteral("DejaVu Serif"), 12, FontStyle::Italic, 0xFF);
    const StoredFont searchFont = fontOf(QStringLiteral("DejaVu Sans Mono"), 9, {}, 0x8000);
    const StoredFont findFont = fontOf(QStringLiteral("DejaVu Sans"), 10, FontStyle::Bold, 0);
    const StoredFont assocFont = fontOf(QStringLiteral("Liberation Serif"), 11, {}, 0x800080);
    // The answers are handed out in the order the font buttons are clicked below: FButton1,
    // FButton4, FButton3, FButton2. Changing one order without the other gives the fonts to the
    // wrong lists.
    f->prompts.fontAnswers = {main, searchFont, findFont, assocFont};
    qint32 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    whileOpen(
        [&](TOptionsForm& d) {
            d.FButton1->click();
            d.FButton4->click();
            d.FButton3->click();
            d.FButton2->click();
            c1 = pickColor(d.ColorB1, 14);
            c4 = pickColor(d.ColorB4, 11);
            c3 = pickColor(d.ColorB3, 8);
            c2 = pickColor(d.ColorB2, 10);
            d.searchPage()->CheckBox5->click();
            // Ticks every item, which is why the chooser's count can be compared with the full
            // item count after OK.
            d.searchPage()->SelectAll1Click();
            d.Checktext->click();
        },
        true);

    // Every open editor, and the defaults of documents opened later.
    for (DocumentTab* tab : {f->docs().tab(0), second}) {
        const ScintillaEditor::Appearance& look = tab->editor()->appearance();
        QCOMPARE(look.font.family(), main.name);
        QCOMPARE(look.font.pointSize(), 12);
        QVERIFY(look.font.italic() && !look.font.bold());
        QCOMPARE(look.textColor, colorOf(0xFF));
        QCOMPARE(look.background, colorOf(c1));
    }
    // This document is opened after OK, so it shows that the defaults changed and not just the
    // editors that were already open.
    QCOMPARE(openDocument(QStringLiteral("c.src"))->editor()->appearance().background, colorOf(c1));
    QCOMPARE(f->active()->editor()->appearance().font.family(), main.name);

    // The lists: ColorB4 reaches the chooser and the details, not the results.
    QCOMPARE(FontForm::of(search->resultsView()).name, searchFont.name);
    QCOMPARE(FontForm::of(search->detailsList()).name, searchFont.name);
    QCOMPARE(FontForm::of(search->chooser()).name, searchFont.name);
    QCOMPARE(ColorForm::background(search->detailsList()), c4);
    QCOMPARE(ColorForm::background(search->chooser()), c4);
    QCOMPARE(ColorForm::background(search->resultsView()), resultsBackground);
    QCOMPARE(FontForm::of(w.findFilesPage()->results()).name, findFont.name);
    QCOMPARE(ColorForm::background(w.findFilesPage()->results()), c3);
    QCOMPARE(FontForm::of(w.associatedPage()->fileList()).name, assocFont.name);
    QCOMPARE(ColorForm::background(w.associatedPage()->fileList()), c2);
    QVERIFY(w.toolBarArea()->captionsShown());

    // The chooser offers every row, and a single click goes to a line.
    QCOMPARE(search->chooser()->count(), dialog().searchItems().count());
    QVERIFY(search->singleClickMode());

    // The store, as a new start reads it: check marks, then the colour, then the items.
    const QByteArray file = f->read(f->settingsPath);
    // The headings are searched for from "Settings\" on, so the test does not depend on what the
    // file puts before it.
    const qsizetype marks = file.indexOf("Settings\\TOptionsFormListBox1]");
    const qsizetype rich = file.indexOf("Settings\\Rich]");
    const qsizetype items = file.indexOf("Settings\\Search Items]");
    // indexOf() gives -1 for a missing heading. With marks at 0 or more and each position above
    // the one before, this one line proves that all three sections exist and stand in order.
    QVERIFY(marks >= 0 && marks < rich && rich < items);
    // A second store opened on the same path reads what reached the disk, not what the running
    // program holds in memory.
    SettingsStore stored(f->settingsPath);
    QCOMPARE(stored.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), -1), c1);
    QCOMPARE(stored.ReadNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), 0),
             37);
    QCOMPARE(stored.ReadText(QStringLiteral("TOptionsFormListBox1"), QStringLiteral("Item3"), {}),
             QStringLiteral("1"));
    QCOMPARE(stored.ReadText(QStringLiteral("Options Settings"),
                             QStringLiteral("FButton1_FontName"), {}),
             main.name);
    QCOMPARE(stored.ReadText(QStringLiteral("Options Settings"),
                             QStringLiteral("FButton1_FontSize"), {}),
             QStringLiteral("12"));
    // Styles are stored as a set written in text, and check boxes as "True", so these values are
    // read with ReadText() and compared letter by letter.
    QCOMPARE(stored.ReadText(QStringLiteral("Options Settings"),
                             QStringLiteral("FButton1_FontStyle"), {}),
             QStringLiteral("[fsItalic]"));
    QCOMPARE(stored.ReadText(QStringLiteral("Options Settings"),
                             QStringLiteral("CheckBox5_Checked"), {}),
             QStringLiteral("True"));
}

// A main font picked and then cancelled leaves this session alone, both the open document and the
// next one, yet it is kept and shows up after a restart.
void tst_TOptionsForm::cancelledMainFontReachesNewDocumentsAfterARestart() {
    DocumentTab* before = nullptr;
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    before = f->active();
    f->prompts.fontAnswers = {fontOf(QStringLiteral("DejaVu Serif"), 14, {}, 0x8000)};
    whileOpen([](TOptionsForm& d) { d.FButton1->click(); }, false);
    QCOMPARE(before->editor()->appearance().font.family(), QStringLiteral("Arial"));
    QCOMPARE(openDocument(QStringLiteral("b.src"))->editor()->appearance().font.family(),
             QStringLiteral("Arial"));

    // The file written at the start is opened again by its path. The tab held in before belongs to
    // the first session and is not used from here on.
    f->restart();
    f->start({f->path(QStringLiteral("a.src"))});
    const ScintillaEditor::Appearance& look = f->active()->editor()->appearance();
    QCOMPARE(look.font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(look.font.pointSize(), 14);
    QVERIFY(!look.font.bold());
    QCOMPARE(look.textColor, colorOf(0x8000));
}

// The colour behaves the other way round from the main font: after Cancel it reaches the next
// document of the same session, while the open one stays white and the store gets nothing.
void tst_TOptionsForm::cancelledEditWindowColourReachesTheNextDocument() {
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    DocumentTab* before = f->active();
    qint32 chosen = 0;
    whileOpen([&chosen](TOptionsForm& d) { chosen = pickColor(d.ColorB1, 11); }, false);
    QCOMPARE(before->editor()->appearance().background, QColor(Qt::white));
    QCOMPARE(openDocument(QStringLiteral("b.src"))->editor()->appearance().background,
             colorOf(chosen));
    // Nothing was stored: the stored colour comes only with OK.
    QVERIFY(!f->settings->valueExists(QStringLiteral("Rich"), QStringLiteral("color")));

    // "&Other" goes to the system colour dialog; a cancelled one changes nothing.
    f->prompts.colorAnswers = {std::nullopt, 0x123456};
    whileOpen(
        [](TOptionsForm& d) {
            // The colour left by the first opening, which the cancelled system dialog must not
            // disturb.
            const qint32 kept = d.ColorB1->colorForm();
            d.ColorB1->click();
            d.ColorB1->palettePopup()->otherButton()->click();
            QCOMPARE(d.ColorB1->colorForm(), kept);
            d.ColorB1->click();
            d.ColorB1->palettePopup()->otherButton()->click();
            QCOMPARE(d.ColorB1->colorForm(), 0x123456);
        },
        false);
    // Two requests prove that the cancelled visit really reached the system dialog, and that the
    // palette pick in the first opening did not.
    QCOMPARE(f->prompts.colorRequests.size(), 2);
}

// While CheckBox4, the box that clears the recent list on OK, is ticked, a font picked for the
// main window is copied to the other three font buttons as well.
void tst_TOptionsForm::mainFontWhileClearingTheRecentListSetsEveryFont() {
    const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
    f->start({a});
    f->form->recentList().add(f->write(QStringLiteral("b.src"), "B\r\n"));
    const StoredFont chosen = fontOf(QStringLiteral("DejaVu Serif"), 10, FontStyle::Bold, 0);
    // FButton1 is clicked twice, before and after the box is ticked, and each click uses up one
    // answer.
    f->prompts.fontAnswers = {chosen, chosen};
    whileOpen(
        [&chosen](TOptionsForm& d) {
            d.FButton1->click(); // without the box: only the Main font
            QCOMPARE(d.FButton4->storedFont().name == chosen.name, false);
            d.CheckBox4->click();
            d.FButton1->click();
            for (FontButton* b : {d.FButton2, d.FButton3, d.FButton4})
                QCOMPARE(b->storedFont(), d.FButton1->storedFont());
        },
        true);
    QVERIFY(f->form->recentFiles().isEmpty());
    // The box unticks itself after OK, so clearing is a single action and not a lasting setting.
    QVERIFY(!dialog().CheckBox4->isChecked());
    f->restart();
    f->start({a});
    // The file added before the clearing has not come back, and the list holds just the file this
    // start opened; the clearing was stored and was not repeated.
    QCOMPARE(f->form->recentFiles(), QStringList{a});
}

// CheckBox6 switches hints as a whole and ShowHintCB chooses balloons over plain tooltips; the
// test walks through both and reads the hint service after each step.
void tst_TOptionsForm::tooltipHintsDriveTheBalloonBox() {
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    HintService* hints = f->form->hintService();
    TOptionsForm& d = dialog();
    // After every start balloon hints are on.
    QVERIFY(d.CheckBox6->isChecked() && d.ShowHintCB->isChecked());
    QVERIFY(hints->hintsShown() && hints->balloonActive());
    whileOpen(
        [hints](TOptionsForm& dlg) {
            dlg.PageControl1->setCurrentWidget(dlg.HintsTab);
            dlg.CheckBox6->click();
            // With hints off, the balloon box is both unticked and disabled; turning hints on
            // again ticks and enables it.
            QVERIFY(!dlg.ShowHintCB->isChecked() && !dlg.ShowHintCB->isEnabled());
            QVERIFY(!dlg.HintRadioGroup->isEnabled());
            QVERIFY(!hints->hintsShown() && !hints->balloonActive());
            dlg.CheckBox6->click();
            QVERIFY(dlg.ShowHintCB->isChecked() && dlg.ShowHintCB->isEnabled());
            QVERIFY(dlg.HintRadioGroup->isEnabled());
            QVERIFY(hints->hintsShown() && hints->balloonActive());
            dlg.ShowHintCB->click(); // plain tooltips
            // Hints stay on without balloons, and the direction group is disabled because it
            // applies to balloons.
            QVERIFY(hints->hintsShown() && !hints->balloonActive());
            QVERIFY(!dlg.HintRadioGroup->isEnabled());
            dlg.ShowHintCB->click();
            // The hint colour and the direction reach the next balloon at once.
            pickColor(dlg.HintDFSColorButton1, 14);
            TOptionsForm::setItemIndex(dlg.HintRadioGroup, 1);
        },
        false);
    // The dialog was cancelled, yet the colour and the direction picked in it stay in force.
    QCOMPARE(hints->look().color, QColor(0, 255, 255));
    QVERIFY(hints->showBalloon(d.OK1, QPoint(300, 300)));
    QCOMPARE(hints->balloon()->direction(), BalloonHint::Direction::DownRight);
    // Checks the painted balloon and not just its settings. A point near the top edge, halfway
    // across, must have the hint colour, and the pixel just inside the corner must be transparent
    // because the corners are rounded.
    const QImage img = hints->balloon()->grab().toImage();
    const QRect body = hints->balloon()->bodyRect();
    QCOMPARE(img.pixelColor(body.center().x(), body.top() + 3), QColor(0, 255, 255));
    QCOMPARE(img.pixelColor(body.topLeft() + QPoint(1, 1)).alpha(), 0);
    hints->hideBalloon();
}

// The radio groups and the clock box act on the main window while the dialog is still open, and
// Cancel does not take them back.
void tst_TOptionsForm::listAndToolBarMoveAtOnceAndStayAfterCancel() {
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    TMainForm& w = *f->form;
    // The side panel's place is read as its index in the splitter that holds it: 0 is the first
    // place, 1 the second.
    auto* splitter = qobject_cast<QSplitter*>(w.sidePanel()->parentWidget());
    QVERIFY(splitter);
    QCOMPARE(splitter->indexOf(w.sidePanel()), 0);
    whileOpen(
        [&](TOptionsForm& d) {
            d.RadioGroup2->findChild<QButtonGroup*>()->button(1)->click();
            QCOMPARE(splitter->indexOf(w.sidePanel()), 1);
            d.RadioGroup3->findChild<QButtonGroup*>()->button(1)->click();
            d.CheckClock->click();
            QVERIFY(w.statusPanels()->clock()->isHidden());
        },
        false);
    QCOMPARE(splitter->indexOf(w.sidePanel()), 1);
    // Still two widgets, so the panel was moved and not added a second time.
    QCOMPARE(splitter->count(), 2);
    auto* column = qobject_cast<QBoxLayout*>(w.centralWidget()->layout());
    // The tool bar now sits directly above the status panels; once it is moved back it is the
    // first item of the column.
    QCOMPARE(column->indexOf(w.toolBarArea()) + 1, column->indexOf(w.statusPanels()));
    QVERIFY(w.statusPanels()->clock()->isHidden());
    whileOpen(
        [&](TOptionsForm& d) {
            // The next opening must show the state left by the cancelled one, since that state is
            // in force.
            QCOMPARE(TOptionsForm::itemIndex(d.RadioGroup2), 1);
            QVERIFY(!d.CheckClock->isChecked());
            d.RadioGroup2->findChild<QButtonGroup*>()->button(0)->click();
            d.RadioGroup3->findChild<QButtonGroup*>()->button(0)->click();
        },
        false);
    QCOMPARE(splitter->indexOf(w.sidePanel()), 0);
    QCOMPARE(column->indexOf(w.toolBarArea()), 0);
}

// An item added on the search page outlives Cancel in the page's own list, but the chooser is not
// filled again until a later OK.
void tst_TOptionsForm::searchPageEditsReachTheChooserOnlyThroughOk() {
    f->start({f->write(QStringLiteral("a.src"), "PROBE 1\r\nX\r\nG1 PROBE 2\r\n")});
    SearchPage* search = f->form->searchPage();
    const int offered = search->chooser()->count();
    whileOpen(
        [](TOptionsForm& d) {
            SearchItemsPage* p = d.searchPage();
            p->Edit2->setText(QStringLiteral("Probes"));
            // Typed key by key, so the edit box gets real key events, unlike the name set just
            // before.
            QTest::keyClicks(p->Edit3, QStringLiteral("probe"));
            p->CheckBox2->click();
            p->AddButton->click();
            const int row = p->selectedRow();
            // Adding leaves the new row selected; dropping it on row 0 makes it the first entry,
            // which the check on the chooser's text relies on.
            p->ListBox1DragDrop(row, 0);
        },
        false);
    QCOMPARE(search->chooser()->count(), offered);
    // Nothing is changed in this opening. OK alone passes on the item left by the cancelled one.
    whileOpen([](TOptionsForm&) {}, true);
    QCOMPARE(search->chooser()->count(), offered + 1);
    // A chooser entry is the item's position, a space and its name.
    QCOMPARE(search->chooser()->itemText(0), QStringLiteral("0 Probes"));
    search->chooser()->setCurrentIndex(0);
    // The change handler is called by hand after the entry is selected in code.
    search->ComboBox1Change();
    // The lines "PROBE 1" and "G1 PROBE 2" match and "X" does not, although the item was typed in
    // lower case.
    QCOMPARE(search->results().rowCount(), 2);
}

// Sorting and the click mode are kept by the page even after Cancel, but the mode takes effect in
// the main window after an OK has stored it.
void tst_TOptionsForm::searchPageSettingsSurviveARestart() {
    f->start({f->write(QStringLiteral("a.src"), "A\r\n")});
    whileOpen(
        [](TOptionsForm& d) {
            d.searchPage()->Sorted1Click();
            d.searchPage()->CheckBox5->click();
        },
        false);
    f->restart();
    f->start({f->path(QStringLiteral("a.src"))});
    // The click mode comes with the stored list only, which OK has not stored.
    QVERIFY(!f->form->searchPage()->singleClickMode());
    whileOpen(
        [](TOptionsForm& d) {
            QVERIFY(d.searchPage()->listSorted());
            // The list is sorted again after the restart although the menu item carries no tick,
            // so the two are checked separately.
            QVERIFY(!d.searchPage()->Sorted1->isChecked());
            QVERIFY(d.searchPage()->CheckBox5->isChecked());
        },
        true);
    f->restart();
    f->start({f->path(QStringLiteral("a.src"))});
    QVERIFY(f->form->searchPage()->singleClickMode());
}

void tst_TOptionsForm::theChooserListsTheItemItNamesAfterCancel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("lines"); // the texts of the lines listed
    // Deleting the first row moves the live items up by one, so the entry numbered 1 now belongs
    // to live row 0. Looking the item up by the entry's number would list the lines of its
    // neighbour.
    QTest::newRow("a Delete left in force by Cancel")
        << u"delete"_qs << u"1 $ Used"_qs << QStringList{u"$A"_qs, u"$B"_qs};
    // The item is renamed in row 3 and OK fills the chooser with that number; the next showing
    // sorts the list and moves the item away from row 3.
    QTest::newRow("the list re-sorted as the dialog is shown")
        << u"sort"_qs << u"3 ZZZ Probes"_qs << QStringList{u"PROBE 1"_qs, u"PROBE 2"_qs};
}

// The live list changes under a chooser that is filled again only by OK: an entry still lists
// the lines of the item it names.
void tst_TOptionsForm::theChooserListsTheItemItNamesAfterCancel() {
    QFETCH(QString, how);
    QFETCH(QString, entry);
    QFETCH(QStringList, lines);
    // The text holds two lines with "$" and two with "PROBE", so both data rows can expect the
    // same count of 2.
    f->start(
        {f->write(QStringLiteral("a.src"), "$A\r\n<L1>\r\nBASE\r\nPROBE 1\r\n$B\r\nPROBE 2\r\n")});
    // Clicks ten pixels inside the right edge of the row, away from the check box at its start, so
    // that the row is selected without changing its tick.
    auto click = [](SearchItemsPage* p, int row) {
        const QRect r = p->ListBox1->visualRect(p->ListBox1->model()->index(row, 0));
        QTest::mouseClick(p->ListBox1->viewport(), Qt::LeftButton, {},
                          QPoint(r.right() - 10, r.center().y()));
    };
    if (how == u"delete") {
        whileOpen(
            [&](TOptionsForm& d) {
                click(d.searchPage(), 0);
                d.searchPage()->Delete1->trigger();
            },
            false);
    } else {
        // Sorted, a new item takes its place; a rename keeps its row; the next showing sorts.
        whileOpen(
            [&](TOptionsForm& d) {
                SearchItemsPage* p = d.searchPage();
                p->Sorted1Click();
                p->Edit2->setText(QStringLiteral("AAA Probes"));
                QTest::keyClicks(p->Edit3, QStringLiteral("PROBE"));
                p->AddButton->click();
            },
            true);
        whileOpen(
            [&](TOptionsForm& d) {
                SearchItemsPage* p = d.searchPage();
                // Sorting put the new "AAA Probes" in row 3. The rename depends on this, and so
                // does the 3 in the expected entry.
                click(p, 3);
                p->Edit2->setText(QStringLiteral("ZZZ Probes"));
                p->ChangeButton->click();
            },
            true);
        // Opening and cancelling is enough: the showing sorts the live list, and without OK the
        // chooser keeps its old entries.
        whileOpen([](TOptionsForm&) {}, false);
    }
    SearchPage* search = f->form->searchPage();
    const int at = search->chooser()->findText(entry);
    QVERIFY2(at >= 0, qPrintable(entry));
    search->chooser()->setCurrentIndex(at);
    search->ComboBox1Change();
    // Each result carries a prefix up to its first colon. Everything after that colon is kept, so
    // a colon in the line's own text would not cut it short.
    QStringList listed;
    for (int i = 0; i < search->results().rowCount(); ++i)
        listed << search->results().nodeText(i).section(u':', 1).trimmed();
    QCOMPARE(listed, lines);
    // Cuts the position off at the first space only: "1 $ Used" becomes "$ Used", and the last
    // details line must read "$ Used Found 2 times".
    QCOMPARE(search->detailsLines().last(),
             entry.mid(entry.indexOf(u' ') + 1) + QStringLiteral(" Found 2 times"));
}

// Real widgets are shown and grabbed, so the test needs the full QApplication that QTEST_MAIN sets
// up.
QTEST_MAIN(tst_TOptionsForm)
#include "tst_TOptionsForm.moc"
