#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "shell/ui/MainActions.h"

#include <QAction>
#include <QMenu>
#include <QSet>

// The commands of the main window as the command table makes them.
class tst_MainActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // The commands still waiting for their handlers. Giving one a handler fails this test
    // until its controls are taken off the list.
    void everyCommandHasAHandlerBarTheKnownMissing() {
        TMainForm& w = f->start();
        QStringList missing;
        for (const CommandRow& row : commandTable())
            if (!w.actions().hasHandler(row.id))
                for (const CommandControl& c : {row.item, row.button, row.popupItem})
                    if (c.name)
                        missing << QString::fromLatin1(c.name);
        QCOMPARE(missing, QStringList());
    }

    // Stored settings and the tests find the controls by their object names.
    void everyControlIsFoundByItsOwnName() {
        TMainForm& w = f->start();
        QSet<QString> seen;
        for (const CommandRow& row : commandTable()) {
            for (const CommandControl& c : {row.item, row.button, row.popupItem}) {
                if (!c.name)
                    continue;
                const QString name = QString::fromLatin1(c.name);
                QVERIFY2(!seen.contains(name), qPrintable(name));
                seen.insert(name);
                const QList<QAction*> found = w.findChildren<QAction*>(name);
                QVERIFY2(found.size() == 1, qPrintable(name));
            }
        }
    }

    // A button and a pop-up item of a command with a check mark flip the menu item's mark,
    // and the handler follows the mark.
    void buttonsFlipTheMenuItemsMark() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        QAction* item = a.menuItem(Command::StackTabs);
        QVERIFY(!item->isChecked());
        a.button(Command::StackTabs)->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(w.pageControl()->multiLine());
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!w.pageControl()->multiLine());
    }

    void enablingFollowsEachCommandsRule() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        QVERIFY(!a.button(Command::SaveAs)->isEnabled());
        QVERIFY(!a.popupItem(Command::SaveAs)->isEnabled());
        QVERIFY(a.button(Command::Open)->isEnabled());
        f->docs().mmNewClick();
        QVERIFY(a.popupItem(Command::SaveAs)->isEnabled());
        QVERIFY(!a.button(Command::Save)->isEnabled());
        f->docs().active()->editor()->insert(QStringLiteral("x"));
        QCoreApplication::processEvents();
        QVERIFY(a.menuItem(Command::Save)->isEnabled());
        QVERIFY(a.popupItem(Command::Save)->isEnabled());
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_MainActions)
#include "tst_MainActions.moc"
