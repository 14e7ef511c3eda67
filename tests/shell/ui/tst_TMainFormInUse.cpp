/*
 * Takes a real main window through longer sessions: moving the focus, saving under another name,
 * dragging the side panel, handing files over from a later start, ending with and without
 * questions. Answers are queued before the command that asks for them, and commands run through
 * their actions, mouse clicks or direct calls. Tests of stored state end the first window, look at
 * the settings or recovery files left behind, and in several cases start a second window on them.
 * Turns of the event loop between an act and its check give focus, layout and delayed openings
 * time to happen.
 */
#include "support/MainWindowFixture.h"
#include "support/SourceTree.h"

#include "associated/ui/AssociatedPage.h"
#include "associated/ui/AssociatedTreeModel.h"
#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "documents/ui/TabStrip.h"
#include "findfiles/ui/FindFilesPage.h"
#include "findreplace/ui/FindReplaceController.h"
#include "findreplace/ui/FindReplaceDialog.h"
#include "searchlist/ui/SearchPage.h"
#include "shell/ui/MainActions.h"
#include "shell/ui/SingleInstance.h"
#include "views/ui/CalcEdit.h"
#include "views/ui/HelpViewer.h"
#include "views/ui/LayoutCommands.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>

// The main window as a user works with it: focus, caption and panels following the documents,
// and the side panel's stored state however the program is left.
class tst_TMainFormInUse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void theEditorInFrontTakesTheFocus_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("close") << QStringLiteral("close");
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("new") << QStringLiteral("new");
        QTest::newRow("reload") << QStringLiteral("reload");
        // This row is handled by the final else of the test, so a row with an unknown name would
        // run as a tab change too.
        QTest::newRow("tab change") << QStringLiteral("tab change");
    }
    void theEditorInFrontTakesTheFocus() {
        QFETCH(QString, command);
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        const QString c = f->write(QStringLiteral("c.src"), "C\r\n");
        TMainForm& w = f->start({a});
        f->docs().OpenFile(b);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* calc = w.toolBarArea()->findChild<CalcEdit*>();
        QVERIFY(calc);
        QLineEdit* box = calc->findChild<QLineEdit*>();
        // Takes the line edit inside the calculator box if there is one, else the box itself, as
        // the place for the focus before the command.
        QWidget* away = box ? static_cast<QWidget*>(box) : calc;
        away->setFocus();
        QApplication::processEvents();
        MainActions& act = w.actions();
        if (command == QLatin1String("close")) {
            act.action(Command::Close)->trigger();
        } else if (command == QLatin1String("open")) {
            // Queued before the trigger, because the command asks for its files while trigger() is
            // still running.
            f->prompts.openAnswers.push_back(ScriptedPrompts::files({c}));
            act.action(Command::Open)->trigger();
        } else if (command == QLatin1String("new")) {
            act.action(Command::New)->trigger();
        } else if (command == QLatin1String("reload")) {
            act.action(Command::Reload)->trigger();
        } else {
            // b was opened last and is in front, so a click on tab 0 is a real change of tab.
            TabStrip* strip = w.pageControl()->strip();
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
            QCOMPARE(f->docs().activeIndex(), 0);
        }
        QApplication::processEvents();
        QVERIFY(f->active());
        // The cast gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->active()->editor()));
        // Typing lands in the document.
        f->active()->editor()->setSelection(0, 0);
        // The keys go to whichever widget has the focus and not to the editor by name; sent to the
        // editor directly, they would arrive wherever the focus was.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
        QVERIFY(f->active()->editor()->text().startsWith(QLatin1Char('z')));
    }

    void captionAndAssociatedListFollowSaveAs() {
        const QString a = f->write(QStringLiteral("a.src"), "USE(TOOLS)\r\n");
        const QString b = f->path(QStringLiteral("renamed.src"));
        TMainForm& w = f->start({a});
        // The page is brought up under the old name first, so the checks at the end show that the
        // entry was replaced and not just added.
        w.AssButClick();
        w.associatedPage()->autoUpdateAction()->trigger();
        f->prompts.saveAnswers.push_back(ScriptedPrompts::files({b}));
        w.actions().action(Command::SaveAs)->trigger();
        QCOMPARE(f->active()->path(), b);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pelmar Editor :") + b);
        QVERIFY(mentions(w.associatedPage(), QStringLiteral("renamed.src")));
        // The search is for part of a text, but renamed.src does not contain a.src, so the new
        // entry cannot be mistaken for the old one.
        QVERIFY(!mentions(w.associatedPage(), QStringLiteral("a.src")));
    }

    void closeAllClearsCaptionAndPanels() {
        const QString a = f->write(QStringLiteral("a.src"), "ABC\r\nDEF\r\n");
        TMainForm& w = f->start({a});
        // Position 5 is the D of the second line, after ABC and its two line-end characters; the
        // typed x then replaces DE.
        f->active()->editor()->setSelection(5, 2);
        f->type(QStringLiteral("x"));
        // Makes sure the panel had something in it, otherwise finding it empty after Close All
        // would prove nothing.
        QVERIFY(!w.statusPanels()->text(StatusPanels::Panel::Modified).isEmpty());
        f->prompts.confirmAnswers.push_back(Prompts::Answer::No);
        w.actions().action(Command::CloseAll)->trigger();
        QCOMPARE(f->docs().count(), 0);
        // With no document the colon goes as well, not only the path.
        QCOMPARE(w.windowTitle(), QStringLiteral("Pelmar Editor"));
        for (StatusPanels::Panel panel :
             {StatusPanels::Panel::Caret, StatusPanels::Panel::Selection,
              StatusPanels::Panel::Modified})
            QCOMPARE(w.statusPanels()->text(panel), QString());
    }

    void sidePanelWidthIsTheLastShownWidth_data() {
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<bool>("hideBeforeExit");
        QTest::addColumn<int>("stored");
        // A dragTo of 0 means the panel is never opened in the first session; 193 is then the
        // width stored at exit.
        QTest::newRow("never shown") << 0 << false << 193;
        // While hidden, the panel has no width of its own in the splitter, so the 260 must have
        // been remembered from the time it was shown.
        QTest::newRow("dragged, then hidden") << 260 << true << 260;
        QTest::newRow("dragged, shown at exit") << 240 << false << 240;
    }
    void sidePanelWidthIsTheLastShownWidth() {
        QFETCH(int, dragTo);
        QFETCH(bool, hideBeforeExit);
        QFETCH(int, stored);
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        if (dragTo > 0) {
            w.actions().action(Command::PelmarStuff)->trigger();
            QVERIFY(w.sidePanel()->isVisible());
            // The panel sits directly in the splitter, with the editor side as the second part.
            auto* splitter = qobject_cast<QSplitter*>(w.sidePanel()->parentWidget());
            const QList<int> sizes = splitter->sizes();
            // The total stays the same, so the splitter has no surplus to share out: parts of 193
            // and 600 become 260 and 533.
            splitter->setSizes({dragTo, sizes[0] + sizes[1] - dragTo});
            QApplication::processEvents();
            // Checks that the splitter took the width as given, with no minimum size in the way,
            // before the test relies on it.
            QCOMPARE(w.sidePanel()->width(), dragTo);
            if (hideBeforeExit)
                w.actions().action(Command::PelmarStuff)->trigger();
        }
        w.mmExitClick();
        f->restart();
        // The default of -1 tells a missing entry from a stored width.
        QCOMPARE(f->settings->ReadNumber(QStringLiteral("Main Settings"),
                                         QStringLiteral("PelmarPage_Width"), -1),
                 stored);
        TMainForm& again = f->start({a});
        // Only the row that exits with the panel shown may find it open again, and the command is
        // a switch, so it is triggered only when the panel is hidden.
        if (!again.sidePanel()->isVisible())
            again.actions().action(Command::PelmarStuff)->trigger();
        QApplication::processEvents();
        QCOMPARE(again.sidePanel()->width(), stored);
    }

    // A kill -9 leaves the settings file as it stands: a few seconds after a change of the
    // layout, the recent list or a control's text, it is in the file while the window is
    // still open, and the next start has it.
    void aKillLosesNoSettingChangedMomentsBefore() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        TMainForm& w = f->start({a});
        // b is opened after a, which gives the recent list the order b, a that is checked at the
        // end.
        f->docs().OpenFile(b);
        if (!w.sidePanel()->isVisible())
            w.actions().action(Command::PelmarStuff)->trigger();
        auto* splitter = qobject_cast<QSplitter*>(w.sidePanel()->parentWidget());
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({250, sizes[0] + sizes[1] - 250});
        // The status bar is hidden only if it is showing, since the command would otherwise bring
        // it back.
        if (!w.findChild<StatusPanels*>()->isHidden())
            w.actions().action(Command::StatusBar)->trigger();
        QComboBox* findText = w.findChild<FindFilesPage*>()->findText();
        findText->setEditText(QStringLiteral("G81"));
        QApplication::processEvents();
        QVERIFY(w.sidePanel()->isVisible() && w.findChild<StatusPanels*>()->isHidden());
        // Nothing is closed or saved by hand in this time, so whatever the file holds afterwards
        // was written by the open window itself.
        QTest::qWait(3500);

        // What the kill leaves, and a start on it.
        const QByteArray left = f->read(QStringLiteral("settings.reg"));
        // Closing the window and dropping the store may both write the file again. The bytes read
        // before are therefore put back only after both are gone, and the new store is opened on
        // them last.
        f->closeWindow();
        f->settings.reset();
        f->write(QStringLiteral("settings.reg"), left);
        f->settings = std::make_unique<SettingsStore>(f->settingsPath);
        TMainForm& again = f->start();
        QApplication::processEvents();
        // Only the first two entries are compared: b, used last, then a.
        QCOMPARE(again.recentFiles().mid(0, 2), QStringList({b, a}));
        QVERIFY(again.sidePanel()->isVisible());
        QCOMPARE(again.sidePanel()->width(), 250);
        QVERIFY(again.findChild<StatusPanels*>()->isHidden());
        QCOMPARE(again.findChild<FindFilesPage*>()->findText()->currentText(),
                 QStringLiteral("G81"));
    }

    // Told to end (SIGTERM, SIGHUP), the program ends as at Exit but asks nothing: the
    // settings are written and a modified document is offered at the next start.
    void endingWithoutAskingKeepsTheTextAndTheSettings() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        f->type(QStringLiteral("kept "));
        // Noted before the switch is flipped, so the test works whichever way the status bar
        // starts.
        const bool statusShown = !w.findChild<StatusPanels*>()->isHidden();
        w.actions().action(Command::StatusBar)->trigger();
        w.endWithoutAsking();
        // The window is destroyed here, before the files are looked at, so the checks cover what
        // is left when it is gone.
        f->form.reset();
        // Both kinds of prompt must be unused; asking nothing at all is the difference from an
        // ordinary exit.
        QVERIFY(f->prompts.questions.isEmpty() && f->prompts.confirms.isEmpty());
        QCOMPARE(f->read(QStringLiteral("a.src")), QByteArray("A\r\n"));
        // The snapshot stays for the next start (which offers it once this process is gone).
        const QStringList kept =
            QDir(f->recoveryFolder()).entryList({QStringLiteral("*.snapshot")}, QDir::Files);
        // One document was modified, so one snapshot is expected.
        QCOMPARE(kept.size(), 1);
        // Only the end is compared, because the snapshot may hold more than the text; the edited
        // line must close it.
        QVERIFY(f->read(QDir(f->recoveryFolder()).filePath(kept.first())).endsWith("kept A\r\n"));
        f->restart();
        TMainForm& again = f->start({a});
        // The command flipped the state, so the bar must now be hidden exactly if it was shown
        // before.
        QCOMPARE(again.findChild<StatusPanels*>()->isHidden(), statusShown);
    }

    // A stored width wider than the window (edited by hand) leaves the editor its room.
    void aStoredWidthTooWideForTheWindowLeavesTheEditorRoom() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        f->settings->WriteText(QStringLiteral("Main Settings"), QStringLiteral("PelmarPage_Width"),
                               QStringLiteral("5000"));
        TMainForm& w = f->start({a});
        if (!w.sidePanel()->isVisible())
            w.actions().action(Command::PelmarStuff)->trigger();
        QApplication::processEvents();
        auto* splitter = qobject_cast<QSplitter*>(w.sidePanel()->parentWidget());
        const QList<int> sizes = splitter->sizes();
        // The editor keeps at least 200, or a third of both parts less the handle if that is more.
        // With parts adding up to 790 and a handle of 5, the third is 263 and the limit 258; at
        // 600 the third gives 195 and 200 applies.
        QVERIFY2(sizes[1] >= std::max(200, (sizes[0] + sizes[1]) / 3 - splitter->handleWidth()),
                 qPrintable(QStringLiteral("%1 + %2").arg(sizes[0]).arg(sizes[1])));
        // The panel is narrowed but not squeezed away altogether.
        QVERIFY(sizes[0] > 0);
    }

    void aStoredWidthSurvivesASessionWithThePanelHidden() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        f->settings->WriteText(QStringLiteral("Main Settings"), QStringLiteral("PelmarPage_Width"),
                               QStringLiteral("260"));
        TMainForm& w = f->start({a});
        // A stored width by itself does not open the panel.
        QVERIFY(!w.sidePanel()->isVisible());
        w.mmExitClick();
        f->restart();
        // The exit has to leave the stored 260 alone; the panel was never shown in this session,
        // so neither a width of 0 nor the usual 193 may replace it.
        QCOMPARE(f->settings->ReadNumber(QStringLiteral("Main Settings"),
                                         QStringLiteral("PelmarPage_Width"), -1),
                 260);
    }

    // Three ways out of the program that have to store the same thing.
    void theFrontPageAtExitIsStored_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("File > Exit") << QStringLiteral("exit");
        QTest::newRow("Alt+F4") << QStringLiteral("alt+f4");
        QTest::newRow("title-bar close") << QStringLiteral("close");
    }
    void theFrontPageAtExitIsStored() {
        QFETCH(QString, how);
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        w.actions().action(Command::PelmarStuff)->trigger();
        // Chooses the search page by its widget, so the test does not depend on the order of the
        // pages.
        w.sidePanel()->setCurrentWidget(w.searchPage());
        if (how == QLatin1String("exit"))
            w.actions().action(Command::Exit)->trigger();
        else if (how == QLatin1String("alt+f4"))
            QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier);
        else
            w.close();
        // Makes sure that each way really ended the window before the settings are read.
        QVERIFY(!w.isVisible());
        f->restart();
        // The page is stored by name and not by its position in the panel.
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("PelmarPage_ActivePage"), QString()),
                 QStringLiteral("SearchTab"));
        TMainForm& again = f->start({a});
        QCOMPARE(again.sidePanel()->currentWidget(), static_cast<QWidget*>(again.searchPage()));
        // The page in front at start spans the panel: the chooser as wide as the list below.
        QApplication::processEvents();
        QCOMPARE(again.searchPage()->chooser()->width(),
                 again.searchPage()->detailsList()->width());
    }

    void cancelledExitKeepsTheFrontPageForTheNextExit() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        w.actions().action(Command::PelmarStuff)->trigger();
        w.sidePanel()->setCurrentWidget(w.searchPage());
        // The edit is needed for the exit to ask a question at all, which is what can be
        // cancelled.
        f->type(QStringLiteral("x"));
        f->prompts.confirmAnswers.push_back(Prompts::Answer::Cancel);
        w.mmExitClick();
        QVERIFY(w.isVisible());
        // The user then chooses another page and closes for good.
        w.sidePanel()->setCurrentWidget(w.findFilesPage());
        // The document is still modified after the Cancel, so the second exit asks again and needs
        // an answer of its own.
        f->prompts.confirmAnswers.push_back(Prompts::Answer::No);
        w.mmExitClick();
        f->restart();
        // The page in front at the second exit counts. A value kept from the cancelled attempt
        // would read SearchTab here.
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("PelmarPage_ActivePage"), QString()),
                 QStringLiteral("FileSearch"));
    }

    void relativePathsAreMadeAbsoluteWhereTheyEnter() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        // The current directory belongs to the whole process, so it is noted here and put back
        // further down.
        const QString before = QDir::currentPath();
        // The files were written into this folder, so the bare names used below lead to them.
        QDir::setCurrent(f->tree.root());
        TMainForm& w = f->start({QStringLiteral("./a.src")});
        QCOMPARE(f->active()->path(), a);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pelmar Editor :") + a);
        QCOMPARE(w.recentFiles().value(0), a);
        // A drop or a list entry reaches the same door.
        f->docs().OpenFile(QStringLiteral("b.src"));
        // Put back before the last checks: a path that was still relative, or was worked out only
        // when asked for, would no longer lead to b.
        QDir::setCurrent(before);
        QCOMPARE(f->active()->path(), b);
        QCOMPARE(w.recentFiles().value(0), b);
    }

    void filesHandedOverByALaterStartOpenAndTheWindowComesForward() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        const QString c = f->write(QStringLiteral("c.src"), "C\r\n");
        TMainForm& w = f->start({a});
        // The process number in the title keeps this run apart from other runs and from an editor
        // in use on the same machine.
        const QString title =
            QStringLiteral("Pelmar Editor hand-over %1").arg(QCoreApplication::applicationPid());
        SingleInstance running(title);
        // The first to claim the title gets true and counts as the running program.
        QVERIFY(running.claim());
        running.setWindow(&w);
        connect(&running, &SingleInstance::filesRequested, &w, &TMainForm::openHandedOverFiles);
        // Minimised first, so that coming forward is a change the test can see.
        w.showMinimized();
        // The spy must exist before the second claim, or the signal could be missed.
        QSignalSpy asked(&running, &SingleInstance::activationRequested);
        SingleInstance later(title);
        // The title is taken, so this claim fails, and on failing it passes b and c to the holder.
        QVERIFY(!later.claim({b, c}));
        // Waits in the event loop, which has to turn for the request to arrive, as both ends live
        // in this one process.
        QVERIFY(asked.wait(2000));
        // Compared as soon as the activation has been seen, so the files must be open by then and
        // not at some later time.
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("b.src"),
                                             QStringLiteral("c.src")}));
        QCOMPARE(f->active()->path(), c);
        QVERIFY(!w.isMinimized());
        QVERIFY(w.isVisible());
    }

    // Two different reasons to wait: a modal dialog in front, or the main window disabled as a
    // whole.
    void handedOverFilesWaitForAPromptOrAReplaceRun_data() {
        QTest::addColumn<bool>("prompt");
        QTest::newRow("a prompt is open") << true;
        QTest::newRow("a replace run holds the window") << false;
    }
    void handedOverFilesWaitForAPromptOrAReplaceRun() {
        QFETCH(bool, prompt);
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        TMainForm& w = f->start({a});
        QDialog question(&w);
        if (prompt) {
            // The modality has to be set before show() to take effect.
            question.setWindowModality(Qt::ApplicationModal);
            question.show();
            QVERIFY(QApplication::activeModalWidget());
        } else {
            // Stands in for a replace run, which holds the window by disabling it.
            w.setEnabled(false);
        }
        w.openHandedOverFiles({b});
        // Gives an opening that did not wait its chance to happen, so that the next check would
        // catch it.
        QApplication::processEvents();
        // The document the prompt or the run is about stays in front until it has ended.
        QCOMPARE(f->captions(), QStringList(QStringLiteral("a.src")));
        QCOMPARE(f->active()->path(), a);
        if (prompt)
            question.close();
        else
            w.setEnabled(true);
        // The waiting files open from the event loop some time after the hold has ended, hence the
        // polling.
        QTRY_COMPARE(f->captions(),
                     QStringList({QStringLiteral("a.src"), QStringLiteral("b.src")}));
        QCOMPARE(f->active()->path(), b);
    }

    void aHandOverKeepsItsOrderTheLastInFront_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("handOvers"); // one hand-over a row, names by blanks
        QTest::addColumn<bool>("underAPrompt");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("front");
        // b is open already, so it keeps its tab at the front of the row and is not opened twice;
        // a and c are added behind it, and c, the last named, is in front.
        QTest::newRow("one of them open already") << QStringList{"b"} << QStringList{"a b c"}
                                                  << false << QStringList{"b", "a", "c"} << "c";
        // Only a is new here. c keeps its first tab but has to come in front of d because it is
        // the last one named.
        QTest::newRow("the last one open already, behind another")
            << QStringList{"c", "d"} << QStringList{"a c"} << false << QStringList{"c", "d", "a"}
            << "c";
        // Two hand-overs wait at the same time. They must not overwrite each other and open in the
        // order of arrival: d and c, then b.
        QTest::newRow("two hand-overs while a question is open")
            << QStringList{"a"} << QStringList{"d c", "b"} << true
            << QStringList{"a", "d", "c", "b"} << "b";
    }
    void aHandOverKeepsItsOrderTheLastInFront() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, handOvers);
        QFETCH(bool, underAPrompt);
        QFETCH(QStringList, tabs);
        QFETCH(QString, front);
        // Writes the same bytes for the same name each time, so naming an open document again
        // gives its path without changing its content.
        const auto file = [this](const QString& name) {
            return f->write(name + QStringLiteral(".src"), name.toUtf8() + "\r\n");
        };
        QStringList opened;
        for (const QString& name : before)
            opened << file(name);
        TMainForm& w = f->start(opened);
        QDialog question(&w);
        if (underAPrompt) {
            question.setWindowModality(Qt::ApplicationModal);
            question.show();
        }
        for (const QString& handOver : handOvers) {
            QStringList paths;
            // One string is one hand-over, so "d c" becomes a single call with two paths.
            for (const QString& name : handOver.split(u' '))
                paths << file(name);
            w.openHandedOverFiles(paths);
        }
        // Closed in each row; where the dialog was never shown this changes nothing.
        question.close();
        QStringList expected;
        for (const QString& name : tabs)
            expected << name + QStringLiteral(".src");
        QTRY_COMPARE(f->captions(), expected);
        QCOMPARE(f->active()->caption(), front + QStringLiteral(".src"));
    }

    void theOpenDialogsHelpShowsTheOpenTopic() {
        const QString help = sourceFile(QStringLiteral("resources/Pelmarhelp.hlp"));
        // The help file must be in the program folder before the window starts. If the copy fails,
        // the message names the file that could not be found.
        QVERIFY2(QFile::copy(help, f->path(QStringLiteral("program/Pelmarhelp.hlp"))),
                 missingSourceFile(help).constData());
        TMainForm& w = f->start();
        // No answer is queued: the request itself is what the test is after, since it carries the
        // call behind the dialog's Help button.
        w.actions().action(Command::Open)->trigger();
        QCOMPARE(f->prompts.openRequests.size(), 1);
        // Checked first because an empty callback cannot be called.
        QVERIFY(f->prompts.openRequests.first().help);
        f->prompts.openRequests.first().help();
        // The pointer is tested before it is used, so a viewer that was never made fails the check
        // and does not crash the test.
        QVERIFY(w.helpViewer() && w.helpViewer()->isVisible());
        QVERIFY(
            w.helpViewer()->shownText().contains(QStringLiteral("Opening and saving programs")));
    }

    void notFoundShowsInTheHintPanel() {
        const QString a = f->write(QStringLiteral("a.src"), "ABC\r\n");
        TMainForm& w = f->start({a});
        // Sets the text without the Find dialog, so Find Again has something to look for.
        w.findReplace().setFindText(QStringLiteral("PLUNGE"));
        w.actions().action(Command::FindAgain)->trigger();
        QCOMPARE(f->prompts.errorSounds, 1);
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Hint),
                 QStringLiteral("\"PLUNGE\" not found"));
    }

    // The note tells what a replace did; "not found" stays for a run that found nothing.
    void replaceTellsWhatItDid_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("text");
        QTest::newRow("Replace All of three") << "RPM"
                                              << "ReplaceAllButton"
                                              << "3 replaced"
                                              << "S1 TURNS\r\nS2 TURNS\r\nS3 TURNS\r\n";
        // One press of Replace, with the caret at the start, finds the first RPM and replaces it
        // in the same step; the other two stay.
        QTest::newRow("Replace of one") << "RPM"
                                        << "ReplaceButton"
                                        << "1 replaced"
                                        << "S1 TURNS\r\nS2 RPM\r\nS3 RPM\r\n";
        // With nothing found the text must come through unchanged, and the note names the text
        // looked for instead of giving a count of 0.
        QTest::newRow("Replace All of none") << "FEED"
                                             << "ReplaceAllButton"
                                             << "\"FEED\" not found"
                                             << "S1 RPM\r\nS2 RPM\r\nS3 RPM\r\n";
    }
    void replaceTellsWhatItDid() {
        QFETCH(QString, find);
        QFETCH(QString, button);
        const QString a = f->write(QStringLiteral("a.src"), "S1 RPM\r\nS2 RPM\r\nS3 RPM\r\n");
        TMainForm& w = f->start({a});
        // The caret goes to the start, so that a single Replace meets the first line's RPM.
        f->active()->editor()->setSelection(0, 0);
        w.actions().action(Command::Replace)->trigger();
        QDialog* dialog = w.findReplace().replaceDialog();
        // Polls until the dialog is up, as its fields and buttons are used next.
        QTRY_VERIFY(dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("FindEdit"))->setText(find);
        dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceEdit"))
            ->setText(QStringLiteral("TURNS"));
        // The row gives the button's object name, so the same steps serve Replace and Replace All.
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        // QTEST compares with the row's column of that name, so hint and text need no QFETCH.
        QTEST(w.statusPanels()->text(StatusPanels::Panel::Hint), "hint");
        QTEST(f->active()->editor()->text(), "text");
    }

private:
    // Searches the tree depth first, first column only and without regard to case, and stops at
    // the first entry that contains the text. An empty tree gives false.
    static bool mentions(AssociatedPage* page, const QString& text) {
        const AssociatedTreeModel& m = page->model();
        // Held in a std::function because a lambda stored with auto could not call itself by name.
        std::function<bool(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < m.rowCount(parent); ++r) {
                const QModelIndex i = m.index(r, 0, parent);
                if (i.data().toString().contains(text, Qt::CaseInsensitive) || walk(i))
                    return true;
            }
            return false;
        };
        // An invalid index stands for the root, so the walk begins with the top-level entries.
        return walk(QModelIndex());
    }

    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_TMainFormInUse)
#include "tst_TMainFormInUse.moc"
