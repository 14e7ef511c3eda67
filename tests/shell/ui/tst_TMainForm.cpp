/*
 * Runs a real main window inside a test fixture and checks how it starts, exits, takes keys, wheel
 * and mouse, finds text and saves. A test writes the files and settings it needs before start(),
 * queues the answers the prompts are to give before the action that asks, then compares captions,
 * file bytes and the prompts recorded. Tests of the next start go through mmExitClick(), restart()
 * and start() in that order. References and editor pointers taken from one window must be taken
 * again after the second start().
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "documents/ui/TabStrip.h"
#include "findreplace/ui/FindReplaceController.h"
#include "shell/ui/MainActions.h"
#include "views/ui/LayoutCommands.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QWheelEvent>

// Qt Test takes a slot ending in _data as the source of rows for the test of the same name, and
// runs that test once for each row.
class tst_TMainForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so scripted answers and
    // recorded prompts start afresh on a new fixture.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    // Without this the next init() would build its fixture while the old one was still alive,
    // because the assignment there constructs the new object before it destroys the old.
    void cleanup() { f.reset(); }

    void firstStartShowsTheBareWindowAndTheReadMe() {
        // Has to be there before start(): with no argument and no recent file, the read me in the
        // program folder is the document expected in front.
        f->write(QStringLiteral("program/readme.txt"), "Read me\r\n");
        TMainForm& w = f->start();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("readme.txt")}));
        QVERIFY(!w.toolBarArea()->isVisible());
        QVERIFY(!w.sidePanel()->isVisible());
        QVERIFY(!w.statusPanels()->isVisible());
        // The check mark must agree with the hidden side panel, or the first click on the command
        // would appear to do nothing.
        QVERIFY(!w.actions().action(Command::PelmarStuff)->isChecked());
        // The caption is the program's title, a blank, a colon and then the full path with no
        // blank in between.
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Pelmar Editor :") + f->path(QStringLiteral("program/readme.txt")));
        QCOMPARE(w.helpFile(), f->programFolder() + QStringLiteral("/Pelmarhelp.hlp"));
    }

    void theFirstWindowFitsTheScreen() {
        // The window's own first size, 1100x720, is wider than the offscreen screen's 800x800.
        TMainForm& w = f->start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->availableGeometry();
        // Polls instead of comparing once, since the frame may still be settling when the window
        // is first exposed.
        QTRY_COMPARE(w.frameGeometry().width(), screen.width());
        // The width alone would also match with the window partly off the screen; this covers its
        // position and height too.
        QVERIFY(screen.contains(w.frameGeometry()));
    }

    // The first row names a missing file on the command line, the second leaves the choice to the
    // recent list, whose first entry is missing.
    void aMissingFirstDocumentGivesAnEmptyWorkspace_data() {
        QTest::addColumn<bool>("withArgument");
        QTest::newRow("missing argument file") << true;
        QTest::newRow("missing first recent file") << false;
    }
    void aMissingFirstDocumentGivesAnEmptyWorkspace() {
        QFETCH(bool, withArgument);
        // The read me exists in both rows, so a fallback to it would show up as an open document
        // and fail the count of 0.
        f->write(QStringLiteral("program/readme.txt"), "Read me\r\n");
        const QString other = f->write(QStringLiteral("other.src"), "O\r\n");
        f->settings->WriteText(QStringLiteral("MRU Items"), QStringLiteral("F0"),
                               f->path(QStringLiteral("gone.src")));
        // F1 names a file that does exist. The workspace must stay empty all the same, so a
        // missing F0 may not be replaced by the next entry.
        f->settings->WriteText(QStringLiteral("MRU Items"), QStringLiteral("F1"), other);
        TMainForm& w = f->start(withArgument ? QStringList{f->path(QStringLiteral("nope.src"))}
                                             : QStringList{});
        QCOMPARE(f->docs().count(), 0);
        QVERIFY(f->prompts.errors.isEmpty());
        QVERIFY(!w.actions().action(Command::Save)->isEnabled());
        QVERIFY(!w.actions().editMenu->isEnabled());
        // Both entries stay: the missing gone.src is not dropped from the list, and the missing
        // nope.src is not added to it.
        QCOMPARE(w.recentFiles().size(), 2);
    }

    void exitReopensTheActiveDocumentNextTime() {
        const auto [a, b] = f->startWithTwo(false);
        // After startWithTwo() b is in front. Bringing tab 0 forward makes a the active document,
        // so exit has to store a at F0 and b at F1 although b was opened later.
        f->docs().bringToFront(0);
        f->form->mmExitClick();
        f->restart();
        QCOMPARE(f->settings->ReadText(QStringLiteral("MRU Items"), QStringLiteral("F0"), {}), a);
        QCOMPARE(f->settings->ReadText(QStringLiteral("MRU Items"), QStringLiteral("F1"), {}), b);
        // No argument is given, so the first recent entry decides what opens; only a comes back,
        // not both documents.
        f->start();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src")}));
    }

    void exitAsksForEachModifiedDocument() {
        const auto [a, b] = f->startWithTwo(true);
        // Last tab first: b is saved, a is discarded.
        f->prompts.confirmAnswers = {Prompts::Answer::Yes, Prompts::Answer::No};
        f->form->mmExitClick();
        QVERIFY(!f->form->isVisible());
        QCOMPARE(f->prompts.confirms,
                 QStringList({QStringLiteral("File: b.src, has changed. Save now?"),
                              QStringLiteral("File: a.src, has changed. Save now?")}));
        // Yes wrote the edited text 2B to b, while No left a on disk as it was before the edit.
        QCOMPARE(f->read(b), QByteArray("2B\r\n"));
        QCOMPARE(f->read(a), QByteArray("A\r\n"));
    }

    // Cancel stops the exit: nothing is saved or discarded, and nothing is closed, neither
    // the documents answered No nor the unmodified ones; while each question is up the
    // document it names is in front and in the caption.
    void cancelAtExitKeepsTheProgramOpen() {
        const auto [a, b] = f->startWithTwo(true);
        // c is opened last and left unmodified, so it is in front when the exit begins but no
        // question is asked about it.
        const QString c = f->write(QStringLiteral("c.src"), "C\r\n");
        f->docs().OpenFile(c);
        // The questions run from the last tab to the first: No goes to b, then Cancel to a.
        f->prompts.confirmAnswers = {Prompts::Answer::No, Prompts::Answer::Cancel};
        QStringList inFront;
        // Called while a question is up. It notes the front tab's caption and the window title at
        // that moment, which could not be told apart any more after the exit has been cancelled.
        f->prompts.whileConfirming = [&](const QString&) {
            inFront << f->active()->caption() + u' ' + f->form->windowTitle();
        };
        f->form->mmExitClick();
        // The hook holds a reference to the local inFront, and the close() further down asks
        // again, so it is taken out before it can add a third entry.
        f->prompts.whileConfirming = {};
        QVERIFY(f->form->isVisible());
        QCOMPARE(f->captions(), (QStringList{"a.src", "b.src", "c.src"}));
        QCOMPARE(f->prompts.confirms, (QStringList{"File: b.src, has changed. Save now?",
                                                   "File: a.src, has changed. Save now?"}));
        QCOMPARE(inFront.size(), 2);
        // The tab caption is the bare name and the window title has the full path, so both parts
        // must have switched to b.
        QVERIFY2(inFront[0].startsWith("b.src ") && inFront[0].contains(b), qPrintable(inFront[0]));
        QVERIFY2(inFront[1].startsWith("a.src ") && inFront[1].contains(a), qPrintable(inFront[1]));
        // Tabs 0 and 1 are a and b. b was answered No before the Cancel came, and must still hold
        // its edit.
        QVERIFY(f->docs().tab(0)->editor()->isModified());
        QVERIFY(f->docs().tab(1)->editor()->isModified());
        // c is unmodified, so this holds only while a document that was asked about is in front:
        // the exit does not go back to c.
        QVERIFY(f->active()->editor()->isModified());
        QCOMPARE(f->read(b), QByteArray("B\r\n"));

        // A single Cancel at the first question is enough to stop the window's own close() too,
        // which then returns false because the close was refused.
        f->prompts.confirmAnswers = {Prompts::Answer::Cancel};
        QVERIFY(!f->form->close());
        QVERIFY(f->form->isVisible());
        QCOMPARE(f->read(a), QByteArray("A\r\n"));
    }

    void exitWithAnUntitledDocumentLeavesTheRecentListAlone() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start({a});
        // The untitled document is in front at exit but has no path, so the exit must not put an
        // empty entry ahead of a.
        f->docs().mmNewClick();
        f->form->mmExitClick();
        QCOMPARE(f->form->recentFiles(), QStringList({a}));
    }

    void enableCommandsFollowsTheOpenDocuments() {
        // Nothing is on disk and no argument is given, so the window starts with no document and
        // the commands that need one are off.
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        QVERIFY(!a.action(Command::Close)->isEnabled());
        QVERIFY(!w.actions().button(Command::Find)->isEnabled());
        QVERIFY(a.action(Command::New)->isEnabled());
        // An untitled document is enough to turn the commands on; no file has to be opened.
        f->docs().mmNewClick();
        QVERIFY(a.action(Command::Close)->isEnabled());
        QVERIFY(a.searchMenu->isEnabled());
        QVERIFY(w.actions().button(Command::ShowAssociated)->isEnabled());
        QVERIFY(a.action(Command::Exit)->shortcut() == QKeySequence(Qt::ALT | Qt::Key_F4));
    }

    void reopenMenuListsRecentFilesAfterOpen() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        const QList<QAction*> items = w.actions().reopenMenu->actions();
        QCOMPARE(items.size(), 1);
        // The ampersand makes the digit the entry's access key in the menu.
        QVERIFY(items.first()->text().startsWith(QStringLiteral("&1 ")));
        const QList<QAction*> file = w.actions().fileMenu->actions();
        // A submenu stands in its parent menu through its menuAction(), so that is what is looked
        // up; it must come directly after Open.
        QCOMPARE(file.indexOf(w.actions().reopenMenu->menuAction()),
                 file.indexOf(w.actions().action(Command::Open)) + 1);
    }

    // Each chord does its command and none types its character into the program.
    void keyChordsDoTheirCommandAndTypeNothing_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("after");
        // The state after the chord: the tab in front, the zoom, the dialogs asked for.
        const QString start = QStringLiteral("c.src zoom 0 goto 0 saveas 0");
        // An empty sequence sends no key and proves that the set-up itself gives the starting
        // state the other rows are compared with.
        QTest::newRow("nothing") << QKeySequence() << start;
        // The tabs are a, b, c with c in front, so going forward wraps round to a and going
        // backward gives b.
        QTest::newRow("ctrl tab") << QKeySequence(Qt::CTRL | Qt::Key_Tab)
                                  << QStringLiteral("a.src zoom 0 goto 0 saveas 0");
        // Qt reports Tab with Shift held as Key_Backtab, so that is the key to send here.
        QTest::newRow("ctrl shift tab") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)
                                        << QStringLiteral("b.src zoom 0 goto 0 saveas 0");
        QTest::newRow("ctrl page down") << QKeySequence(Qt::CTRL | Qt::Key_PageDown)
                                        << QStringLiteral("a.src zoom 0 goto 0 saveas 0");
        QTest::newRow("ctrl page up") << QKeySequence(Qt::CTRL | Qt::Key_PageUp)
                                      << QStringLiteral("b.src zoom 0 goto 0 saveas 0");
        QTest::newRow("ctrl plus") << QKeySequence(Qt::CTRL | Qt::Key_Plus)
                                   << QStringLiteral("c.src zoom 1 goto 0 saveas 0");
        QTest::newRow("ctrl equals") << QKeySequence(Qt::CTRL | Qt::Key_Equal)
                                     << QStringLiteral("c.src zoom 1 goto 0 saveas 0");
        QTest::newRow("ctrl minus") << QKeySequence(Qt::CTRL | Qt::Key_Minus)
                                    << QStringLiteral("c.src zoom -1 goto 0 saveas 0");
        // Two chords in one sequence: the first zooms to 1 and the second returns to 0, which
        // makes the expected state equal to the start.
        QTest::newRow("ctrl 0 after zooming")
            << QKeySequence(Qt::CTRL | Qt::Key_Equal, Qt::CTRL | Qt::Key_0) << start;
        QTest::newRow("ctrl g") << QKeySequence(Qt::CTRL | Qt::Key_G)
                                << QStringLiteral("c.src zoom 0 goto 1 saveas 0");
        QTest::newRow("ctrl shift s") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
                                      << QStringLiteral("c.src zoom 0 goto 0 saveas 1");
        // These chords have no effect on the state. The rows are there for the text check: a
        // control chord with punctuation must not insert anything.
        for (const Qt::Key key :
             {Qt::Key_Semicolon, Qt::Key_Comma, Qt::Key_Apostrophe, Qt::Key_Slash, Qt::Key_Period})
            QTest::addRow("ctrl %s", qPrintable(QKeySequence(key).toString()))
                << QKeySequence(Qt::CTRL | key) << start;
    }
    void keyChordsDoTheirCommandAndTypeNothing() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, after);
        f->startWithTwo(false);
        f->docs().OpenFile(f->write(QStringLiteral("c.src"), "C\r\n"));
        // Shortcuts are matched only in the active window, so the keys may not be sent before it
        // is.
        QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
        QTest::keySequence(f->active()->editor(), keys);
        QCoreApplication::processEvents();
        QStringList texts;
        // Goes through the hidden tabs as well, since a chord that changes tab could type into the
        // one it leaves, and the zoom has to be the same in each document.
        for (int i = 0; i < f->docs().count(); ++i) {
            QVERIFY(!f->docs().tab(i)->editor()->isModified());
            QCOMPARE(f->docs().tab(i)->editor()->view().zoom, f->active()->editor()->view().zoom);
            texts << f->docs().tab(i)->editor()->text();
        }
        QCOMPARE(texts, QStringList({QStringLiteral("A\r\n"), QStringLiteral("B\r\n"),
                                     QStringLiteral("C\r\n")}));
        // Builds the same kind of string as the row's expected one. The two last numbers count the
        // requests recorded by the prompts, so a dialog asked for twice gives 2 and fails.
        QCOMPARE(QStringLiteral("%1 zoom %2 goto %3 saveas %4")
                     .arg(f->active()->caption())
                     .arg(f->active()->editor()->view().zoom)
                     .arg(f->prompts.goToLineRequests.size())
                     .arg(f->prompts.saveRequests.size()),
                 after);
    }

    // Ctrl and the wheel zoom every document; the wheel alone scrolls.
    void ctrlWheelZoomsEveryDocument() {
        f->startWithTwo(false);
        ScintillaEditor* e = f->active()->editor();
        // Sends one wheel notch, 120 units of angle, straight to the viewport, the widget that
        // receives wheel events in a scroll area.
        auto wheel = [e](int dy, Qt::KeyboardModifiers mods) {
            QWheelEvent w(QPointF(20, 20), e->viewport()->mapToGlobal(QPointF(20, 20)), {}, {0, dy},
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(e->viewport(), &w);
        };
        wheel(120, Qt::ControlModifier);
        wheel(120, Qt::ControlModifier);
        wheel(-120, Qt::ControlModifier);
        // Two notches up and one down with Ctrl leave the zoom at 1. Without Ctrl this one must
        // not count; if it zoomed, the result would be 0.
        wheel(-120, Qt::NoModifier);
        for (int i = 0; i < f->docs().count(); ++i)
            QCOMPARE(f->docs().tab(i)->editor()->view().zoom, 1);
    }

    // Redo on both chords, Exit on Ctrl+Q.
    void redoAndExitChords() {
        f->startWithTwo(false);
        QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
        ScintillaEditor* e = f->active()->editor();
        f->type(QStringLiteral("x"));
        // Each round undoes to B and redoes to xB, so the second chord starts from the same text
        // as the first.
        for (const QKeySequence& redo :
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
            QTest::keySequence(e, QKeySequence(Qt::CTRL | Qt::Key_Z));
            QCOMPARE(e->text(), QStringLiteral("B\r\n"));
            QTest::keySequence(e, redo);
            QCOMPARE(e->text(), QStringLiteral("xB\r\n"));
        }
        // The redone x leaves the document modified, so Ctrl+Q asks once; No lets the window close
        // without saving.
        f->prompts.confirmAnswers = {Prompts::Answer::No};
        QTest::keySequence(e, QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!f->form->isVisible());
    }

    // Shift+F3 looks backwards for the Find dialog's text.
    void shiftF3FindsBackwards() {
        const QString a = f->write(QStringLiteral("a.src"), "CUT,1\r\nDPT1\r\nCUT,2\r\n");
        f->start({a});
        QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
        ScintillaEditor* e = f->active()->editor();
        // Lower case on purpose: it has to match the CUT in the file.
        f->form->findReplace().setFindText(QStringLiteral("cut"));
        // The caret goes to the end of the text, so that the first hit backwards is the CUT on the
        // third line, index 2, and the second hit is the one at position 0.
        e->setSelection(e->textLength(), 0);
        QTest::keyClick(e, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(e->selectionStart(), e->lineStart(2));
        QTest::keyClick(e, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(e->selectionStart(), qint64(0));
        QCOMPARE(f->prompts.errorSounds, 0);
        // Nothing lies before position 0. The search does not wrap to the end: the selection stays
        // and the error sound is heard once.
        QTest::keyClick(e, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(e->selectionStart(), qint64(0));
        QCOMPARE(f->prompts.errorSounds, 1);
    }

    // The line asked for, held between the first and the last line; Cancel leaves the caret.
    void goToLineHoldsTheLineInTheDocument() {
        // The last line has no line end; with one, the document would count a sixth, empty line.
        const QString a = f->write(QStringLiteral("a.src"), "L1\r\nL2\r\nL3\r\nL4\r\nL5");
        TMainForm& w = f->start({a});
        ScintillaEditor* e = f->active()->editor();
        f->prompts.goToLineAnswers = {3, 99, 0, std::nullopt};
        w.askGoToLine();
        QCOMPARE(e->selectionStart(), e->lineStart(2));
        QCOMPARE(e->selectionLength(), qint64(0));
        w.askGoToLine();
        QCOMPARE(e->selectionStart(), e->lineStart(4));
        w.askGoToLine();
        QCOMPARE(e->selectionStart(), qint64(0));
        e->setSelection(e->lineStart(1) + 1, 0);
        w.askGoToLine();
        QCOMPARE(e->selectionStart(), e->lineStart(1) + 1);
        QCOMPARE(f->prompts.goToLineRequests,
                 (QList<QPair<int, int>>{{1, 5}, {3, 5}, {5, 5}, {2, 5}}));
    }

    // A middle click asks Close's question for the tab clicked; Cancel keeps it.
    void middleClickClosesThroughClosesQuestion() {
        // b is in front, so the clicks on tab 0 go to a tab that is not the active one.
        f->startWithTwo(true);
        TabStrip* strip = f->form->pageControl()->strip();
        f->prompts.confirmAnswers = {Prompts::Answer::Cancel, Prompts::Answer::No};
        QTest::mouseClick(strip, Qt::MiddleButton, {}, strip->tabRect(0).center());
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("b.src")}));
        // Cancel kept a, so tab 0 is still a and the same question comes again, this time answered
        // No.
        QTest::mouseClick(strip, Qt::MiddleButton, {}, strip->tabRect(0).center());
        QCOMPARE(f->captions(), QStringList({QStringLiteral("b.src")}));
        QCOMPARE(f->prompts.confirms,
                 QStringList({QStringLiteral("File: a.src, has changed. Save now?"),
                              QStringLiteral("File: a.src, has changed. Save now?")}));
        // Only a was given up; the edit in b is untouched.
        QVERIFY(f->active()->editor()->isModified());
    }

    // The View switches, the zoom and where each recent file was left come back at the next
    // start; the switches apply to documents opened later too.
    void viewSwitchesAndPositionsSurviveARestart() {
        QByteArray lines;
        for (int i = 1; i <= 300; ++i)
            lines += "DPT" + QByteArray::number(i) + ",0,0\r\n";
        const QString a = f->write(QStringLiteral("a.src"), lines);
        TMainForm& w = f->start({a});
        // trigger() flips a switch, so the test depends on these three being on at a first start.
        for (const Command c :
             {Command::LineNumbers, Command::ColourStatements, Command::HighlightCurrentLine})
            QVERIFY(w.actions().menuItem(c)->isChecked());
        QVERIFY(f->active()->editor()->coloured());
        QVERIFY(f->active()->editor()->lineNumberWidth() > 0);
        w.actions().menuItem(Command::LineNumbers)->trigger();
        w.actions().menuItem(Command::ColourStatements)->trigger();
        w.zoomBy(2);
        ScintillaEditor* e = f->active()->editor();
        e->setSelection(e->lineStart(200), 0);
        // Set after the caret, so that the view ends where this puts it; the next check makes sure
        // the value was not cut down.
        e->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 180);
        QCOMPARE(e->firstVisibleLine(), 180);
        f->form->mmExitClick();
        f->restart();

        TMainForm& again = f->start();
        QVERIFY(!again.actions().menuItem(Command::LineNumbers)->isChecked());
        QVERIFY(!again.actions().menuItem(Command::ColourStatements)->isChecked());
        // This switch was not touched, so it shows that the other two were restored one by one and
        // not all turned off.
        QVERIFY(again.actions().menuItem(Command::HighlightCurrentLine)->isChecked());
        // The old pointer belonged to the first window, which is gone.
        e = f->active()->editor();
        QCOMPARE(f->active()->path(), a);
        QCOMPARE(e->lineNumberWidth(), 0);
        QVERIFY(!e->coloured());
        QCOMPARE(e->view().zoom, 2);
        QCOMPARE(e->lineFromPosition(-1), 200);
        QCOMPARE(e->firstVisibleLine(), 180);
        // Turns line numbers back on but leaves colouring off, so the document opened next has to
        // follow each switch separately.
        again.actions().menuItem(Command::LineNumbers)->trigger();
        f->docs().OpenFile(f->write(QStringLiteral("b.tap"), "N10 G01\r\n"));
        QVERIFY(f->active()->editor()->lineNumberWidth() > 0);
        QVERIFY(!f->active()->editor()->coloured());
    }

    // Colouring changes only what is shown: an unedited save writes the file's own bytes.
    void colouredDocumentSavesItsOwnBytes() {
        // The tab and the last line without a line end would both betray a save that tidied the
        // text.
        const QByteArray bytes("DPT1,0,0\r\n$ comment\r\n\tGEMFIL(DIRPTH(A),FILE(B))\r\nCUT");
        const QString a = f->write(QStringLiteral("a.src"), bytes);
        f->start({a});
        ScintillaEditor* e = f->active()->editor();
        QVERIFY(e->coloured());
        // Scintilla styles text as it is needed for display. This styles the whole document now,
        // and the next check proves that styles are really present before the save.
        e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        QVERIFY(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0) != 0);
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(a), bytes);
    }

    void everyFileOnTheCommandLineOpens() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        f->start({a, b});
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("b.src")}));
        // The files open in the order given, so the last one ends up in front.
        QCOMPARE(f->active()->caption(), QStringLiteral("b.src"));
    }

private:
    // Owns the window under test, so what start() returned must not be used after cleanup().
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_TMainForm)
#include "tst_TMainForm.moc"
