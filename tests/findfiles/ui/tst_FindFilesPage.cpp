/*
 * Tests the search page on its own, without a main window, by setting its controls, calling its
 * click handlers and reading back labels, button states and the result list. Each test builds its
 * own PageFixture, writes files below a temporary folder that stands for drive C, opens the page
 * and starts a search. The search goes on after the click returns, so a test waits for the status
 * label before it judges the list. A search that runs to its end adds one empty entry after the
 * matches, and the expected lists include it.
 */
#include "findfiles/FinderFixture.h"
#include "findfiles/ui/BusyAnimation.h"
#include "findfiles/ui/FindFilesPage.h"
#include "findfiles/ui/FoundListModel.h"
#include "platform/ui/AppServices.h"
#include "settings/SettingsStore.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

/// A page over a temporary drive C with scripted prompts, recorded launches and PDF printing.
struct PageFixture : FinderFixture {
    // The order of these members matters: settings needs the path from home, services is built
    // from the four objects above it, and page comes last so that it is destroyed before
    // everything it was given.
    TestSettingsHome home;
    SettingsStore settings{home.settingsFile()};
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers{home.path() + "/out.pdf"};
    AppServices services{settings, prompts, shell, printers};
    std::unique_ptr<FindFilesPage> page;

    // Builds the page with a drive lookup that knows only an upper-case C and answers any other
    // letter with an empty string. A test that depends on the first start folder must create its
    // folders before this call.
    void open() {
        const QString root = tmp.path();
        page = std::make_unique<FindFilesPage>(
            services, [root](QChar c) { return c == QLatin1Char('C') ? root : QString(); });
    }
    template <typename T> T* child(const char* name) const {
        // Controls are looked up by object name and type. A missing one ends the whole run through
        // qFatal(), so callers can use the result without a null check.
        T* w = page->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    // Returns the rows in list order, with the empty end entry included: a finished search with
    // two matches gives three strings.
    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < page->resultModel()->rowCount(); ++r)
            out << page->resultModel()->item(r)->text();
        return out;
    }
    // True when no search is running: the inputs and the start button are enabled, while stop,
    // pause and the animation are off. It asks isHidden() because that reports a control's own
    // state; isVisible() would be false for every child as long as the page itself is not shown.
    bool idle() const {
        return child<QPushButton>("BitBtn2")->isEnabled() &&
               !child<QPushButton>("StopBtn")->isEnabled() &&
               child<QPushButton>("PCbtn")->isHidden() &&
               child<BusyAnimation>("Animate1")->isHidden() &&
               child<QComboBox>("FindTxt")->isEnabled() &&
               child<QComboBox>("ComboDir")->isEnabled() &&
               child<QLineEdit>("MaskEdit1")->isEnabled() &&
               child<QCheckBox>("CheckBxSub")->isEnabled() &&
               child<QPushButton>("BitBtn1")->isEnabled();
    }
    // Fills the boxes and presses the start button, but does not wait for the result. The file
    // type is left as it is, "*.src" unless the test changed it.
    void search(const QString& folder, const QString& text, bool subfolders = false) {
        child<QComboBox>("ComboDir")->setEditText(folder);
        child<QComboBox>("FindTxt")->setEditText(text);
        child<QCheckBox>("CheckBxSub")->setChecked(subfolders);
        page->BitBtn2Click();
    }
    // Waits for the label of a search that ran to its end. Starting a search replaces the label at
    // once, so an earlier "Finished." is not mistaken for the new one. After a stop the label
    // reads otherwise and this wait would fail.
    bool finished() {
        return waitUntil([&] { return label("Label4") == QLatin1String("Finished."); });
    }
    // The files differ in one respect each: root.use has another type, w2.src another text, and
    // s.src lies one folder deeper. The letter case of the text varies too, so "plunge mill" below
    // C:\windows matches w1.src, and s.src only with subfolders.
    void tree() {
        write("root.src", "Plunge Mill");
        write("root.use", "Plunge Mill");
        write("windows/w1.src", "plunge mill");
        write("windows/w2.src", "other");
        write("windows/sub/s.src", "PLUNGE MILL");
    }
};

class tst_FindFilesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialState() {
        PageFixture fx;
        fx.open();
        QCOMPARE(fx.child<QComboBox>("FindTxt")->currentText(), QString("Plunge Mill"));
        // The drive has no windows folder here, so the page falls back to the home folder.
        QCOMPARE(fx.child<QComboBox>("ComboDir")->currentText(), QDir::homePath());
        QCOMPARE(fx.child<QLineEdit>("MaskEdit1")->text(), QString("*.src"));
        QVERIFY(!fx.child<QCheckBox>("CheckBxSub")->isChecked());
        QCOMPARE(fx.child<QPushButton>("PCbtn")->text(), QString("Pause"));
        QVERIFY(fx.idle());
        QVERIFY(!fx.child<BusyAnimation>("Animate1")->isRunning());
        QCOMPARE(fx.label("Label3"), QString());
        QCOMPARE(fx.label("Label4"), QString("Results"));
        QCOMPARE(fx.page->resultModel()->rowCount(), 0);
        QCOMPARE(fx.child<QMenu>("FindFilesPOP")->actions().first()->text(), QString("Print"));

        PageFixture withWindows; // "C:\windows" stays where the drive holds that folder
        // The folder is created as "Windows" but looked up as "windows", so this also shows that
        // names on a drive are matched without regard to letter case.
        withWindows.mkdir("Windows");
        withWindows.open();
        QCOMPARE(withWindows.child<QComboBox>("ComboDir")->currentText(), QString("C:\\windows"));
    }

    // Qt Test calls this first and then runs searchWithoutSubfolders() once for each row. No
    // fixture exists yet at that point, so "<tmp>" marks where the test puts its temporary folder.
    void searchWithoutSubfolders_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("drive folder") << "C:\\windows" << QStringList{"C:\\windows\\w1.src", ""};
        // The drive letter comes back in upper case and the closing backslash is not doubled, but
        // the folder name stays as typed, not as it is on disk.
        QTest::newRow("drive folder, other case")
            << "c:\\WINDOWS\\" << QStringList{"C:\\WINDOWS\\w1.src", ""};
        QTest::newRow("drive root with colon") << "C:" << QStringList{"C:\\root.src", ""};
        QTest::newRow("bare drive letter: left at once") << "C" << QStringList{""};
        QTest::newRow("missing folder") << "C:\\nowhere" << QStringList{""};
        QTest::newRow("no drive letter") << "1:\\windows" << QStringList{""};
        QTest::newRow("host folder") << "<tmp>/windows" << QStringList{"<tmp>/windows/w1.src", ""};
    }
    void searchWithoutSubfolders() {
        QFETCH(QString, folder);
        QFETCH(QStringList, expected);
        PageFixture fx;
        fx.tree();
        fx.open();
        fx.search(folder.replace("<tmp>", fx.tmp.path()), "plunge mill");
        QVERIFY(fx.finished());
        expected.replaceInStrings("<tmp>", fx.tmp.path());
        QCOMPARE(fx.listed(), expected);
        QVERIFY(fx.idle());
        // The expected list counts the end entry, so a size of 1 means no match, and then the
        // count label stays empty.
        QCOMPARE(fx.label("Label3"),
                 expected.size() > 1 ? QString("1 : matches Found") : QString());
        QTest::qWait(20);
        QCOMPARE(fx.listed(), expected); // nothing arrives after the end
    }

    void searchWithSubfoldersShowsItsProgress() {
        PageFixture fx;
        fx.tree();
        fx.open();
        // The spy must be in place before the search starts, because the signal is sent while the
        // click is handled.
        QSignalSpy chosen(fx.page.get(), &FindFilesPage::findTextChosen);
        fx.search("C:\\windows", "Plunge Mill", true);
        // These checks run before the test waits for anything, so the click handler itself must
        // have switched the controls over.
        QVERIFY(!fx.child<QPushButton>("BitBtn2")->isEnabled());
        QVERIFY(fx.child<QPushButton>("StopBtn")->isEnabled());
        QVERIFY(!fx.child<QPushButton>("PCbtn")->isHidden());
        QVERIFY(fx.child<BusyAnimation>("Animate1")->isRunning());
        QVERIFY(!fx.child<QCheckBox>("CheckBxSub")->isEnabled());
        QCOMPARE(fx.label("Label4"), QString("Working..."));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("Plunge Mill"));
        QVERIFY(fx.finished());
        // Matches in a folder come before those of its subfolders. The label below counts 2
        // although the list has three rows, since the end entry is not a match.
        QCOMPARE(fx.listed(), (QStringList{"C:\\windows\\w1.src", "C:\\windows\\sub\\s.src", ""}));
        QCOMPARE(fx.label("Label3"), QString("2 : matches Found"));
        QVERIFY(!fx.page->resultModel()->item(0)->icon().isNull()); // the present-file icon
        QVERIFY(fx.page->resultModel()->item(2)->icon().isNull());  // the end entry has none
        QVERIFY(fx.idle());
    }

    // The folder reports matter only to a search without subfolders: one page searching with
    // them, without, and with them again lists what each search asks for.
    void subfoldersBoxHeededAtEverySearch() {
        PageFixture fx;
        fx.tree();
        fx.open();
        const QStringList all{"C:\\windows\\w1.src", "C:\\windows\\sub\\s.src", ""};
        const QStringList top{"C:\\windows\\w1.src", ""};
        // Going back and forth covers both changes of the box, so a setting or a result left over
        // from the search before would show up in the next list.
        for (const bool subfolders : {true, false, true, false}) {
            fx.search("C:\\windows", "plunge mill", subfolders);
            QVERIFY(fx.finished());
            QCOMPARE(fx.listed(), subfolders ? all : top);
            QCOMPARE(fx.label("Label3"),
                     subfolders ? QString("2 : matches Found") : QString("1 : matches Found"));
        }
    }

    void emptyTextListsFoldersToo() {
        PageFixture fx;
        fx.tree();
        // With an empty text nothing is read for a match and the name alone decides: the folder
        // dir.src fits "*.src" and is listed, while the folder sub is not.
        fx.mkdir("windows/dir.src");
        fx.open();
        fx.search("C:\\windows", "");
        QVERIFY(fx.finished());
        QStringList listed = fx.listed();
        // The order in which a folder's entries arrive is not fixed, so the list is sorted, which
        // moves the empty end entry to the front.
        listed.sort();
        QCOMPARE(listed, (QStringList{"", "C:\\windows\\dir.src", "C:\\windows\\w1.src",
                                      "C:\\windows\\w2.src"}));
    }

    void stopAddsNoEndEntry() {
        PageFixture fx;
        // Sixty folders with one match each leave plenty of work to do when the stop comes at the
        // third result.
        for (int i = 0; i < 60; ++i)
            fx.write(QString("d%1/f.src").arg(i), "plunge mill");
        fx.open();
        int seen = 0; // pressed while the third result is handled
        QObject::connect(&fx.page->finder(), &TRspFind::OnFileFound, fx.page.get(), [&] {
            if (++seen == 3)
                fx.page->StopBtnClick();
        });
        fx.search("C:", "plunge mill", true);
        // A stopped search never shows "Finished.", so the wait is for the third result instead.
        QVERIFY(waitUntil([&] { return seen >= 3; }));
        const QStringList atStop = fx.listed();
        QCOMPARE(fx.label("Label4"), QString("Search Stopped."));
        // The count equals the number of rows only because no end entry was added; after a
        // finished search there is one row more than matches.
        QCOMPARE(fx.label("Label3"), QString("%1 : matches Found").arg(atStop.size()));
        QVERIFY(fx.idle());
        // Gives results still under way time to arrive; the list must not grow after the stop.
        QTest::qWait(50);
        QCOMPARE(fx.listed(), atStop);
        QVERIFY(!atStop.contains(QString()));
    }

    void pauseContinueStopAndStartAgain() {
        PageFixture fx;
        for (int i = 0; i < 60; ++i)
            fx.write(QString("d%1/f.src").arg(i), "plunge mill");
        fx.open();
        bool pressed = false; // pressed while the first result is handled
        QObject::connect(&fx.page->finder(), &TRspFind::OnFileFound, fx.page.get(), [&] {
            // The same button pauses and continues, so without this flag the next result would
            // press it again. The flag stays set, which also lets the last search of this test run
            // through.
            if (!pressed) {
                pressed = true;
                fx.page->PCbtnClick();
            }
        });
        fx.search("C:", "plunge mill", true);
        QVERIFY(waitUntil([&] { return pressed; }));
        auto* pc = fx.child<QPushButton>("PCbtn");
        auto* anim = fx.child<BusyAnimation>("Animate1");
        QCOMPARE(pc->text(), QString("Cont.."));
        QCOMPARE(fx.label("Label4"), QString("Paused"));
        QVERIFY(!anim->isRunning() && !anim->isHidden());
        const int atPause = fx.page->resultModel()->rowCount();
        // Sixty milliseconds without a new row show that the search really rests, not just that
        // the label has changed.
        QTest::qWait(60);
        QCOMPARE(fx.page->resultModel()->rowCount(), atPause);

        fx.page->PCbtnClick();
        QCOMPARE(pc->text(), QString("Pause"));
        QVERIFY(anim->isRunning());
        // Pauses once more, so that the stop arrives during a pause. The button must then read
        // "Pause" again, ready for the next search.
        fx.page->PCbtnClick();
        fx.page->StopBtnClick();
        QCOMPARE(pc->text(), QString("Pause"));
        QCOMPARE(fx.label("Label4"), QString("Search Stopped."));
        QVERIFY(fx.idle());

        fx.page->BitBtn2Click();
        QVERIFY(fx.finished());
        // 60 matches and the end entry. The rows of the stopped search would push the number
        // higher if they had not been cleared.
        QCOMPARE(fx.listed().size(), 61);
    }

    void histories() {
        PageFixture fx;
        fx.open();
        auto* box = fx.child<QComboBox>("FindTxt");
        // The folder does not exist, so each search ends without a match, yet its text still goes
        // into the history.
        for (int i = 1; i <= 16; ++i) {
            fx.search("C:\\nowhere", QString("text %1").arg(i));
            QVERIFY(fx.finished());
        }
        // The history keeps 15 texts, newest first. After 16 searches "text 1" has dropped out,
        // and row 14 holds text 16 - 14 = 2.
        QCOMPARE(box->count(), 15);
        QCOMPARE(box->itemText(0), QString("text 16"));
        QCOMPARE(box->itemText(14), QString("text 2"));
        // This differs from the stored "text 5" only in letter case, so it is neither added nor
        // moved to the front. The empty text that follows is not stored either.
        fx.search("C:\\nowhere", "TEXT 5");
        QVERIFY(fx.finished());
        fx.search("C:\\nowhere", "");
        QVERIFY(fx.finished());
        QCOMPARE(box->count(), 15);
        QCOMPARE(box->itemText(0), QString("text 16"));
        auto* dirs = fx.child<QComboBox>("ComboDir");
        // All 18 searches used the same folder, which is stored once.
        QCOMPARE(dirs->count(), 1);
        QCOMPARE(dirs->itemText(0), QString("C:\\nowhere"));
        QCOMPARE(dirs->currentText(), QString("C:\\nowhere"));
    }

    // The window-state store binds these by name: what it writes must be what the page uses.
    void storedPropertiesRoundTrip() {
        PageFixture fx;
        fx.tree();
        fx.open();
        auto* text = fx.child<QComboBox>("FindTxt");
        auto* dir = fx.child<QComboBox>("ComboDir");
        text->addItems({"plunge mill", "drill"});
        // The edit text is set after the items, because an empty combo box makes its first added
        // item the current one and would overwrite a text set before.
        text->setEditText("PLUNGE MILL");
        dir->addItems({"C:"});
        dir->setEditText("C:");
        fx.child<QLineEdit>("MaskEdit1")->setText("*.use");
        QWidget* panel = fx.child<QWidget>("Panel4");
        // setProperty() returns true only for a property the class declares. For an unknown name
        // Qt would still store the value, but return false.
        QVERIFY(panel->setProperty("Color", QColor(Qt::yellow)));
        QCOMPARE(panel->property("Color").value<QColor>(), QColor(Qt::yellow));

        fx.page->BitBtn2Click();
        QVERIFY(fx.finished());
        // root.src holds the same text, so its absence shows that the search used the file type
        // from the box.
        QCOMPARE(fx.listed(), (QStringList{"C:\\root.use", ""}));
        QCOMPARE(text->count(), 2); // "PLUNGE MILL" is there already
        QCOMPARE(dir->count(), 1);
        QCOMPARE(fx.child<QLineEdit>("MaskEdit1")->text(), QString("*.use"));
    }

    // The file-type box takes "*." and up to three characters as typed, and shows nothing
    // that was not typed.
    void fileTypeAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with its start") << "*.use"
                                        << "*.use";
        QTest::newRow("without its start") << "use"
                                           << "*.use";
        QTest::newRow("without its star") << ".lst"
                                          << "*.lst";
        QTest::newRow("every type") << "*.*"
                                    << "*.*";
        QTest::newRow("one letter") << "*.c"
                                    << "*.c";
        QTest::newRow("no type: names without one") << "*."
                                                    << "*.";
        // The limit of three characters cuts the typed "usexx" to "use", and the start "*." is
        // supplied as in the second row.
        QTest::newRow("too long: three kept") << "usexx"
                                              << "*.use";
    }
    void fileTypeAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PageFixture fx;
        fx.write("a.use", "x");
        fx.write("b.src", "x");
        fx.open();
        auto* mask = fx.child<QLineEdit>("MaskEdit1");
        // With all of "*.src" selected, the first key replaces it, so the box holds only what the
        // row types.
        mask->selectAll();
        QTest::keyClicks(mask, typed);
        QCOMPARE(mask->text(), shown);
        QCOMPARE(mask->displayText(), shown); // no placeholder characters
        // The three rows that end in "*.use" also run a search, which must list a.use but not
        // b.src.
        if (shown == QLatin1String("*.use")) {
            fx.search("C:", "");
            QVERIFY(fx.finished());
            QCOMPARE(fx.listed(), (QStringList{"C:\\a.use", ""}));
        }
    }

    // The history boxes complete from their items, but what was typed is what is searched,
    // even where an item differs from it only in letter case.
    void typedTextKeptAsTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed");
        QTest::newRow("find text") << "FindTxt"
                                   << "plunge"
                                   << "PLUNGE";
        QTest::newRow("start folder") << "ComboDir"
                                      << "<tmp>/CaseA"
                                      << "<tmp>/casea";
    }
    void typedTextKeptAsTyped() {
        QFETCH(QString, box);
        QFETCH(QString, item);
        QFETCH(QString, typed);
        PageFixture fx;
        // Two folders whose names differ only in letter case, with a different file in each, so
        // the file found tells which one was searched. This needs a file system that keeps such
        // names apart.
        fx.write("CaseA/upper.src", "plunge");
        fx.write("casea/lower.src", "plunge");
        fx.open();
        fx.page->show();
        item.replace("<tmp>", fx.tmp.path());
        typed.replace("<tmp>", fx.tmp.path());
        fx.child<QComboBox>("ComboDir")->setEditText(fx.path("casea"));
        fx.child<QComboBox>("FindTxt")->setEditText("plunge");
        auto* combo = fx.child<QComboBox>(qPrintable(box));
        // Adding an item to an empty box can replace its edit text. That does no harm here, as
        // everything in the box is selected and typed over below.
        combo->addItem(item);
        QSignalSpy chosen(fx.page.get(), &FindFilesPage::findTextChosen);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return); // starts the search
        QVERIFY(fx.finished());
        QCOMPARE(combo->currentText(), typed);
        // One Return must start exactly one search.
        QCOMPARE(chosen.size(), 1);
        // The search itself ignores letter case, so for the find text the signal has to show what
        // was used. For the folder the list shows it: taking the item CaseA would have found
        // upper.src.
        if (box == QLatin1String("FindTxt"))
            QCOMPARE(chosen.first().first().toString(), typed);
        else
            QCOMPARE(fx.listed(), (QStringList{typed + "/lower.src", ""}));
    }

    void findsTheWindows1252Form() {
        PageFixture fx;
        // The literal is split because B and E are hex digits too and would otherwise be read as
        // part of the \xdc escape. The byte DC is the letter Ü in Windows-1252.
        fx.write("windows/ansi.src", "G1 \xdc"
                                     "BER");
        // A plain U must not count as a match for Ü.
        fx.write("windows/plain.src", "G1 UBER");
        fx.open();
        fx.search("C:\\windows", QString::fromUtf8("ÜBER"));
        QVERIFY(fx.finished());
        QCOMPARE(fx.listed(), (QStringList{"C:\\windows\\ansi.src", ""}));
    }

    void folderPicker_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("drive root becomes its letter") << "C:\\"
                                                       << "C";
        // A path with a drive letter is shown with backslashes, even though the fixture has no
        // drive D, while host paths keep their slashes.
        QTest::newRow("drive folder") << "D:/parts/job"
                                      << "D:\\parts\\job";
        QTest::newRow("host root stays") << "/"
                                         << "/";
        QTest::newRow("host folder") << "/srv/nc"
                                     << "/srv/nc";
    }
    void folderPicker() {
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        PageFixture fx;
        fx.open();
        // Only one answer is queued. The first click uses it up, and the second must leave the box
        // unchanged.
        fx.prompts.folderAnswers.push_back(chosen);
        fx.page->BitBtn1Click();
        QCOMPARE(fx.child<QComboBox>("ComboDir")->currentText(), shown);
        fx.page->BitBtn1Click(); // cancelled
        QCOMPARE(fx.child<QComboBox>("ComboDir")->currentText(), shown);
    }

    void launchesTheSelectedEntry() {
        PageFixture fx;
        fx.tree();
        fx.open();
        fx.search("C:\\windows", "plunge mill");
        QVERIFY(fx.finished());
        QListView* list = fx.page->results();
        fx.page->FoundListDblClick();                               // nothing selected
        // Row 0 is the match w1.src and row 1 the empty end entry, which names no file to open.
        list->setCurrentIndex(fx.page->resultModel()->index(1, 0)); // the end entry
        fx.page->FoundListDblClick();
        QVERIFY(fx.shell.opened.isEmpty());
        list->setCurrentIndex(fx.page->resultModel()->index(0, 0));
        fx.page->FoundListDblClick();
        // The list shows C:\windows\w1.src, but what is opened is the host path behind it. One
        // entry in total also confirms that the two earlier double clicks opened nothing.
        QCOMPARE(fx.shell.opened, QStringList{fx.path("windows/w1.src")});
    }

    void printsTheResults() {
        PageFixture fx;
        fx.tree();
        fx.open();
        // Printing an empty list reports an error and prints nothing.
        fx.page->Print2Click();
        QCOMPARE(fx.prompts.errors, QStringList{"Nothing to print"});
        fx.search("C:\\windows", "plunge mill", true);
        QVERIFY(fx.finished());
        // Changes the text after the search: the printed title takes what the box holds at that
        // moment, while the lines below it are the results of "plunge mill".
        fx.child<QComboBox>("FindTxt")->setEditText("drill");
        fx.page->Print2Click();
        const QStringList lines = fx.printers.printedText().split('\n');
        // Gives the index of the first printed line equal to the text, ignoring spaces around it,
        // or -1 if there is none.
        auto at = [&](const QString& s) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].trimmed() == s)
                    return i;
            return -1;
        };
        const int title = at("Search results for the word drill");
        QVERIFY(title >= 0);
        // The title is followed by one blank line, and then the results in list order. value()
        // returns an empty string past the end instead of failing.
        QCOMPARE(lines.value(title + 1).trimmed(), QString());
        QCOMPARE(at("C:\\windows\\w1.src"), title + 2);
        QCOMPARE(at("C:\\windows\\sub\\s.src"), title + 3);
    }

    void refusesATooLongText() {
        PageFixture fx;
        fx.open();
        // A text of 32767 characters is turned down with one notice before a search begins, so the
        // label still shows its first text and the controls stay idle.
        fx.search("C:", QString(32767, 'x'));
        QCOMPARE(fx.prompts.notices.size(), 1);
        QVERIFY(fx.idle());
        QCOMPARE(fx.label("Label4"), QString("Results"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included below, after the class.
QTEST_MAIN(tst_FindFilesPage)
#include "tst_FindFilesPage.moc"
