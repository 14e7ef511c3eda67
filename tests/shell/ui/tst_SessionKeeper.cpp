/*
 * Takes the main window through two starts to check that the documents open at exit come back in
 * order, with the same tab in front and each caret on its line, when the option is on. Both tests
 * set that option through options(), which has finished with the dialog by the time it returns, so
 * results can be checked on the next line.
 */
#include "support/MainWindowFixture.h"

#include "documents/LastSession.h"
#include "options/ui/OptionsPas.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

class tst_SessionKeeper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each data row as well, so no row works on the window of the one
    // before. The tests count on the option being off here, since their click only toggles the
    // box.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void theOptionIsOffAtFirstAndSetThroughOk() {
        f->start();
        QCheckBox* box = f->form->optionsForm()->findChild<QCheckBox*>("CheckSession");
        QVERIFY(box);
        // Starts as true so that the check below fails if the step in the dialog never ran.
        bool shown = true;
        options(
            [&](TOptionsForm&) {
                shown = box->isChecked();
                box->click();
            },
            false);
        QVERIFY(!shown);
        QVERIFY(!LastSession::reopenAtStart(*f->settings));
        // The click toggles, so this also proves that Cancel put the box back: had it stayed
        // checked, this click would clear it and OK would store false.
        options([&](TOptionsForm&) { box->click(); }, true);
        QVERIFY(LastSession::reopenAtStart(*f->settings));
        options([&](TOptionsForm&) { shown = box->isChecked(); }, false);
        QVERIFY(shown);
    }

    void theLastRunsDocumentsComeBack_data() {
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("front");
        const QStringList all{"a.src", "Ölwanne.tap", "c.use"};
        QTest::newRow("off: the first recent file, as always")
            << false << QStringList{} << "" << QStringList{"Ölwanne.tap"} << "Ölwanne.tap";
        QTest::newRow("on: in their order, the front one in front")
            << true << QStringList{} << "" << all << "Ölwanne.tap";
        QTest::newRow("on, with a file named on the command line")
            << true << QStringList{"d.src"} << "" << QStringList{all + QStringList{"d.src"}}
            << "d.src";
        QTest::newRow("on, the front one gone since: the one before it")
            << true << QStringList{} << "Ölwanne.tap" << QStringList{"a.src", "c.use"} << "a.src";
    }
    void theLastRunsDocumentsComeBack() {
        QFETCH(bool, reopen);
        QFETCH(QStringList, arguments);
        QFETCH(QString, gone);
        QFETCH(QStringList, tabs);
        QFETCH(QString, front);
        QByteArray lines;
        for (int i = 1; i <= 40; ++i)
            lines += "LINE" + QByteArray::number(i) + "\r\n";
        const QString a = f->write("a.src", lines);
        const QString b = f->write("Ölwanne.tap", "%\r\nO1000\r\nM30\r\n");
        const QString c = f->write("c.use", lines);
        f->write("d.src", "D\r\n");
        f->start({a, b, c});
        caretTo(0, 5);
        caretTo(2, 12);
        // The middle tab goes in front, so a restart that merely picked the first or the last tab
        // would be caught.
        f->docs().bringToFront(1);
        if (reopen)
            options([](TOptionsForm& d) { d.findChild<QCheckBox*>("CheckSession")->click(); },
                    true);
        f->form->mmExitClick();
        f->restart();
        if (!gone.isEmpty())
            QVERIFY(QFile::remove(f->path(gone)));
        QStringList paths;
        for (const QString& name : arguments)
            paths << f->path(name);
        f->start(paths);
        QCOMPARE(f->captions(), tabs);
        QCOMPARE(f->active()->caption(), front);
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Pelmar Editor :") + f->path(front));
        if (!reopen)
            return;
        // Each at the line it was left on.
        for (int i = 0; i < f->docs().count(); ++i) {
            ScintillaEditor* e = f->docs().tab(i)->editor();
            const QString caption = f->docs().tab(i)->caption();
            const int expected = caption == "a.src" ? 5 : caption == "c.use" ? 12 : 0;
            QCOMPARE(e->lineFromPosition(e->selectionStart()), expected);
        }
    }

private:
    void caretTo(int tab, int line) {
        ScintillaEditor* e = f->docs().tab(tab)->editor();
        e->setSelection(e->lineStart(line), 0);
    }
    /// Opens the options dialog from the window, runs act while it is shown, then presses OK
    /// or Cancel.
    void options(const std::function<void(TOptionsForm&)>& act, bool ok) {
        TOptionsForm& d = *f->form->optionsForm();
        // Queued before the dialog opens, because Options1Click does not return until the dialog
        // closes; the timer fires in the event loop that runs meanwhile.
        QTimer::singleShot(0, &d, [&d, act, ok] {
            act(d);
            if (d.isVisible())
                (ok ? d.OK1 : d.CancelBtbtn)->click();
        });
        f->form->Options1Click();
    }

    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_SessionKeeper)
#include "tst_SessionKeeper.moc"
