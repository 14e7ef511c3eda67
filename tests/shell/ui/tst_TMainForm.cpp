#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "shell/ui/MainActions.h"
#include "views/ui/LayoutCommands.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

class TMainFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void firstStartShowsTheBareWindowAndTheReadMe() {
        f->write(QStringLiteral("program/readme.txt"), "Read me\r\n");
        TMainForm& w = f->start();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("readme.txt")}));
        QVERIFY(!w.toolBarArea()->isVisible());
        QVERIFY(!w.sidePanel()->isVisible());
        QVERIFY(!w.statusPanels()->isVisible());
        QVERIFY(!w.actions().action(Command::PelmarStuff)->isChecked());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Pelmar Editor :") + f->path(QStringLiteral("program/readme.txt")));
        QCOMPARE(w.helpFile(), f->programFolder() + QStringLiteral("/Pelmarhelp.hlp"));
    }

    void aMissingFirstDocumentGivesAnEmptyWorkspace_data() {
        QTest::addColumn<bool>("withArgument");
        QTest::newRow("missing argument file") << true;
        QTest::newRow("missing first recent file") << false;
    }
    void aMissingFirstDocumentGivesAnEmptyWorkspace() {
        QFETCH(bool, withArgument);
        f->write(QStringLiteral("program/readme.txt"), "Read me\r\n");
        const QString other = f->write(QStringLiteral("other.src"), "O\r\n");
        f->settings->WriteText(QStringLiteral("MRU Items"), QStringLiteral("F0"),
                               f->path(QStringLiteral("gone.src")));
        f->settings->WriteText(QStringLiteral("MRU Items"), QStringLiteral("F1"), other);
        TMainForm& w = f->start(withArgument ? QStringList{f->path(QStringLiteral("nope.src"))}
                                             : QStringList{});
        QCOMPARE(f->docs().count(), 0);
        QVERIFY(f->prompts.errors.isEmpty());
        QVERIFY(!w.actions().action(Command::Save)->isEnabled());
        QVERIFY(!w.actions().editMenu->isEnabled());
        QCOMPARE(w.recentFiles().size(), 2);
    }

    void exitReopensTheActiveDocumentNextTime() {
        const auto [a, b] = f->startWithTwo(false);
        f->docs().bringToFront(0);
        f->form->mmExitClick();
        f->restart();
        QCOMPARE(f->settings->ReadText(QStringLiteral("MRU Items"), QStringLiteral("F0"), {}), a);
        QCOMPARE(f->settings->ReadText(QStringLiteral("MRU Items"), QStringLiteral("F1"), {}), b);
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
        QCOMPARE(f->read(b), QByteArray("2B\r\n"));
        QCOMPARE(f->read(a), QByteArray("A\r\n"));
    }

    // Cancel stops the exit: nothing is saved or discarded.
    void cancelAtExitKeepsTheProgramOpen() {
        const auto [a, b] = f->startWithTwo(true);
        f->prompts.confirmAnswers = {Prompts::Answer::No, Prompts::Answer::Cancel};
        f->form->mmExitClick();
        QVERIFY(f->form->isVisible());
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src")}));
        QVERIFY(f->active()->editor()->isModified());

        f->prompts.confirmAnswers = {Prompts::Answer::Cancel};
        QVERIFY(!f->form->close());
        QVERIFY(f->form->isVisible());
        QCOMPARE(f->read(a), QByteArray("A\r\n"));
    }

    void exitWithAnUntitledDocumentLeavesTheRecentListAlone() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start({a});
        f->docs().mmNewClick();
        f->form->mmExitClick();
        QCOMPARE(f->form->recentFiles(), QStringList({a}));
    }

    void enableCommandsFollowsTheOpenDocuments() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        QVERIFY(!a.action(Command::Close)->isEnabled());
        QVERIFY(!w.actions().button(Command::Find)->isEnabled());
        QVERIFY(a.action(Command::New)->isEnabled());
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
        QVERIFY(items.first()->text().startsWith(QStringLiteral("&1 ")));
        const QList<QAction*> file = w.actions().fileMenu->actions();
        QCOMPARE(file.indexOf(w.actions().reopenMenu->menuAction()),
                 file.indexOf(w.actions().action(Command::Open)) + 1);
    }

    void everyFileOnTheCommandLineOpens() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        f->start({a, b});
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("b.src")}));
        QCOMPARE(f->active()->caption(), QStringLiteral("b.src"));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(TMainFormTest)
#include "tst_TMainForm.moc"
