/*
 * Drives a whole main window through a fixture and checks the status panels, the edit commands and
 * the offer to reload files that changed on disk. A test writes its files, starts the window on
 * them, acts on an editor, tab or command, then reads back panel text, editor text or the prompts
 * the fixture recorded. Handlers such as IdleHandler, CheckStatus and ActivateHandler are called
 * directly, so each check follows a known step. Answers to questions must be queued before the
 * ActivateHandler call that asks them.
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "shell/ui/MainActions.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QLocale>

class tst_StatusAndChanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // The expected texts hold grouped numbers such as 1,234, so the locale is fixed before the
        // window is built and the machine's own setting has no say.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        f = std::make_unique<MainWindowFixture>();
    }
    // Runs after each test function and data row, failed ones included, so no window, tab or
    // recorded prompt carries over.
    void cleanup() { f.reset(); }

    void panelsFollowTheCaretAndSelection() {
        QByteArray text;
        for (int i = 0; i < 1300; ++i)
            text += "C1,10,20\r\n";
        const QString p = f->write(QStringLiteral("a.src"), text);
        TMainForm& w = f->start({p});
        StatusPanels* s = w.statusPanels();
        ScintillaEditor* e = f->active()->editor();
        w.NewRichEditSelectionChange();
        QCOMPARE(s->text(StatusPanels::Panel::Caret), QStringLiteral("1:1"));
        QCOMPARE(s->text(StatusPanels::Panel::Selection), QStringLiteral("No text selected"));
        e->setSelection(e->lineStart(1233) + 4, 0);
        QCoreApplication::processEvents();
        QCOMPARE(s->text(StatusPanels::Panel::Caret), QStringLiteral("1,234:5"));
        e->setSelection(0, 1500);
        QCoreApplication::processEvents();
        QCOMPARE(s->text(StatusPanels::Panel::Selection), QStringLiteral("1,500:Selected"));
        // A position wider than the panel widens it rather than being cut off.
        const QString far = QStringLiteral("2,940,586:1,234");
        s->setText(StatusPanels::Panel::Caret, far);
        const auto* caret = s->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
        // contentsRect leaves out frame and margins, so this compares the room really left for the
        // text with the width it needs.
        QVERIFY(caret->contentsRect().width() >= caret->fontMetrics().horizontalAdvance(far));
    }

    // The two indicators have different scopes. Save and the tab icon go by a single document,
    // while the Modified panel keeps its text when an unmodified tab comes to front, and clears
    // once the edited one is saved.
    void modifiedPanelStaysWhileSaveFollowsTheTabInFront() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        TMainForm& w = f->start({a});
        f->docs().OpenFile(b);
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Modified), QString());
        f->type(QStringLiteral("x"));
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Modified), QStringLiteral("Modified"));
        w.CheckStatus();
        QVERIFY(w.actions().action(Command::Save)->isEnabled());
        QCOMPARE(f->active()->stateIcon(), DocumentTab::State::Modified);
        // Tab 0 holds the untouched file, so Save must go off although tab 1 still has unsaved
        // text.
        f->docs().bringToFront(0);
        w.PageControl1Change();
        w.CheckStatus();
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Modified), QStringLiteral("Modified"));
        QVERIFY(!w.actions().action(Command::Save)->isEnabled());
        QCOMPARE(f->docs().tab(1)->stateIcon(), DocumentTab::State::Modified);
        f->docs().bringToFront(1);
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Modified), QString());
    }

    void hintsShowTheirLongPart_data() {
        // The text after the first bar is shown, so a|b|c gives b|c, and a hint without a bar is
        // shown whole.
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short and long") << QStringLiteral("Find|Find.") << QStringLiteral("Find.");
        QTest::newRow("no bar") << QStringLiteral("Undo last.") << QStringLiteral("Undo last.");
        QTest::newRow("two bars") << QStringLiteral("a|b|c") << QStringLiteral("b|c");
        QTest::newRow("leading bar")
            << QStringLiteral("|Line, Column") << QStringLiteral("Line, Column");
    }
    void hintsShowTheirLongPart() {
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        TMainForm& w = f->start();
        w.ShowHintText(hint);
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Hint), shown);
    }

    void hoveredMenuItemsFeedTheStatusLine() {
        TMainForm& w = f->start();
        w.actions().action(Command::Undo)->setEnabled(true);
        // Sends the window the same status tip event that hovering the menu item would, so no menu
        // has to be opened.
        w.actions().action(Command::Undo)->showStatusText(&w);
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Hint), QStringLiteral("Undo last."));
    }

    void keyPanelsAreSetAtIdle() {
        TMainForm& w = f->start();
        w.IdleHandler();
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Insert), QStringLiteral("INS"));
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::CapsLock), QString());
    }

    void editCommandsActOnTheDocumentInFront() {
        const QString a = f->write(QStringLiteral("a.src"), "one two\r\n");
        TMainForm& w = f->start({a});
        w.actions().action(Command::SelectAll)->trigger();
        QCOMPARE(f->active()->editor()->selectedText(), QStringLiteral("one two\r\n"));
        w.actions().action(Command::Cut)->trigger();
        QCOMPARE(f->active()->editor()->text(), QString());
        w.actions().action(Command::Paste)->trigger();
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("one two\r\n"));
        // Undo takes back the paste alone, so the text returns to the empty state left by the cut,
        // not to the original line.
        w.actions().action(Command::Undo)->trigger();
        QCOMPARE(f->active()->editor()->text(), QString());
    }

    // Another program rewrites an open file while the editor is in the background.
    void changedFilesAreOfferedForReloadOnce() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        const QString c = f->write(QStringLiteral("c.src"), "C\r\n");
        TMainForm& w = f->start({a});
        f->docs().OpenFile(b);
        f->docs().OpenFile(c);
        f->docs().bringToFront(2);
        touch(a, "A2\r\n");
        touch(b, "B2\r\n");
        // The second file gets an unsaved edit on top of its change on disk, which shows that
        // accepting a reload discards the edit and leaves the document unmodified.
        f->docs().bringToFront(1);
        f->type(QStringLiteral("edit"));
        f->docs().bringToFront(2);
        // Answers are used in tab order: the first file is refused and keeps its old text, the
        // second is accepted. The third did not change and needs no answer.
        f->prompts.yesNoAnswers = {false, true};
        w.ActivateHandler();
        QCOMPARE(f->prompts.questions.size(), 2);
        // The file time in the middle of the question differs from run to run, so only the start
        // and the end are compared.
        QVERIFY(f->prompts.questions[0].startsWith(
            a + QStringLiteral(
                    " has been modified by another application!\r\n\r     File Modified on ")));
        QVERIFY(f->prompts.questions[0].endsWith(QStringLiteral("\rReload?")));
        QVERIFY(f->prompts.questions[1].startsWith(b));
        QCOMPARE(f->prompts.notices, QStringList({QStringLiteral("Changes from other app lost")}));
        QCOMPARE(f->prompts.beeps, 2);
        QCOMPARE(f->docs().tab(0)->editor()->text(), QStringLiteral("A\r\n"));
        QCOMPARE(f->docs().tab(1)->editor()->text(), QStringLiteral("B2\r\n"));
        QVERIFY(!f->docs().tab(1)->editor()->isModified());
        QCOMPARE(f->docs().activeIndex(), 2);

        // A refusal counts as settled too: the first file still differs from the disk, yet it is
        // not asked about again.
        w.ActivateHandler();
        QCOMPARE(f->prompts.questions.size(), 2);
    }

    // The file is written again while the reload question is open: what is read is the
    // newest content, and its time is the one recorded, so nothing is asked again. A file
    // reloaded by the command is recorded the same way.
    void aReloadRecordsTheTimeOfWhatItRead_data() {
        QTest::addColumn<bool>("bigFile"); // reloaded into a new editor, not as one undo step
        QTest::addRow("undoable reload") << false;
        QTest::addRow("reload into a new editor") << true;
    }
    void aReloadRecordsTheTimeOfWhatItRead() {
        QFETCH(bool, bigFile);
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        touch(a, "A2\r\n", 5);
        // Whole division plus one always passes the limit: if it were 10 bytes, 10 / 3 + 1 gives 4
        // repeats of 3 bytes, 12 in all.
        const QByteArray third =
            bigFile ? QByteArray("x\r\n").repeated(DocumentCommands::kUndoableReloadBytes / 3 + 1)
                    : QByteArray("A3\r\n");
        // Rewrites the file during the question with a time 10 seconds ahead, later than the 5 of
        // the version that raised it.
        f->prompts.whileAsking = [&](const QString&) { touch(a, third, 10); };
        f->prompts.yesNoAnswers = {true};
        w.ActivateHandler();
        QCOMPARE(f->prompts.questions.size(), 1);
        // Comparing sizes first makes a mismatch show as two numbers instead of a dump of a large
        // text.
        QCOMPARE(f->active()->editor()->bytes().size(), third.size());
        QVERIFY(f->active()->editor()->bytes() == third);
        f->prompts.whileAsking = nullptr;
        w.ActivateHandler();
        QCOMPARE(f->prompts.questions.size(), 1);

        // 20 seconds ahead is newer than the 10 already recorded. The final count of 1 covers both
        // the command, which asks nothing, and the activation after it.
        touch(a, "A4\r\n", 20);
        w.actions().action(Command::Reload)->trigger();
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("A4\r\n"));
        w.ActivateHandler();
        QCOMPARE(f->prompts.questions.size(), 1);
    }

    void ownSavesAndMissingFilesAreNotReported() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        TMainForm& w = f->start({a});
        f->type(QStringLiteral("x"));
        QVERIFY(f->docs().mmSaveClick());
        w.ActivateHandler();
        QFile::remove(a);
        w.ActivateHandler();
        // One check covers both activations: the one after the editor's own save and the one after
        // the file was removed.
        QVERIFY(f->prompts.questions.isEmpty());
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("xA\r\n"));
        // Creates the file anew, and its return is reported like any other change.
        touch(a, "back\r\n");
        f->prompts.yesNoAnswers = {true};
        w.ActivateHandler();
        QCOMPARE(f->prompts.questions.size(), 1);
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("back\r\n"));
    }

private:
    static void touch(const QString& path, const QByteArray& bytes, int secondsAhead = 5) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Make sure the time differs even on coarse clocks.
        QFile touched(path);
        // The time is set through a second handle after the write is closed, as writing would move
        // it again. ReadWrite keeps the content, where WriteOnly alone would empty the file.
        touched.open(QIODevice::ReadWrite);
        touched.setFileTime(QDateTime::currentDateTime().addSecs(secondsAhead),
                            QFileDevice::FileModificationTime);
    }

    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_StatusAndChanges)
#include "tst_StatusAndChanges.moc"
