/*
 * Drives the main window and checks when the associated list is rebuilt and when it stays as it
 * is. Each test gets a fresh fixture, writes small source files whose use statements name
 * different words, and looks for those words in the page's tree. A word turns up only after a
 * rebuild for the document that holds it.
 */
#include "support/MainWindowFixture.h"

#include "associated/ui/AssociatedPage.h"
#include "associated/ui/AssociatedTreeModel.h"
#include "shell/ui/MainActions.h"

#include <QAction>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

// The associated list in the main window: when its rebuild triggers fire.
class tst_AssociatedInWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void autoUpdateRebuildsOnlyWithThePageInFront() {
        const QString a = f->write(QStringLiteral("a.src"), "USE(TOOLS)\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "USE(OTHER)\r\n");
        TMainForm& w = f->start({a});
        AssociatedPage* page = w.associatedPage();
        w.AssButClick();
        // Bringing the page up with the button builds no list.
        QVERIFY(!mentions(page, QStringLiteral("TOOLS")));
        page->autoUpdateAction()->trigger();
        f->docs().OpenFile(b);
        QVERIFY(mentions(page, QStringLiteral("OTHER")));

        // With another page in front a document change must leave the list alone, so the word from
        // b.src stays although a.src is now the current document.
        w.sidePanel()->setCurrentIndex(0);
        f->docs().bringToFront(0);
        w.PageControl1Change();
        QVERIFY(mentions(page, QStringLiteral("OTHER")));
        // The user switching to the page rebuilds it for the document in front.
        w.sidePanel()->setCurrentWidget(page);
        QVERIFY(mentions(page, QStringLiteral("TOOLS")));

        // The second trigger turns automatic update off again, so the switch to b.src changes
        // nothing.
        page->autoUpdateAction()->trigger();
        f->docs().bringToFront(1);
        w.PageControl1Change();
        QVERIFY(mentions(page, QStringLiteral("TOOLS")));
    }

    void clickingTheTabInFrontRebuilds() {
        const QString a = f->write(QStringLiteral("a.src"), "USE(TOOLS)\r\n");
        TMainForm& w = f->start({a});
        AssociatedPage* page = w.associatedPage();
        w.AssButClick();
        QVERIFY(!mentions(page, QStringLiteral("TOOLS")));
        QTabBar* bar = w.sidePanel()->tabBar();
        const QPoint at = bar->tabRect(w.sidePanel()->indexOf(page)).center();
        // The page is already current, so the tab bar signals no page change; the click itself
        // must cause the rebuild.
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        QVERIFY(mentions(page, QStringLiteral("TOOLS")));
    }

    void closeAllKeepsTheLastTree() {
        const QString a = f->write(QStringLiteral("a.src"), "USE(TOOLS)\r\n");
        TMainForm& w = f->start({a});
        AssociatedPage* page = w.associatedPage();
        w.AssButClick();
        page->autoUpdateAction()->trigger();
        w.EnableCommands();
        QVERIFY(mentions(page, QStringLiteral("TOOLS")));
        f->docs().mmCloseAllClick();
        QVERIFY(mentions(page, QStringLiteral("TOOLS")));
        // Without a document the button is disabled, while the old tree stays.
        QVERIFY(!w.actions().button(Command::ShowAssociated)->isEnabled());
    }

private:
    // Searches the whole tree, ignoring case. Rows can hold full paths, so a search word must not
    // occur in the fixture's folder name.
    static bool mentions(AssociatedPage* page, const QString& text) {
        const AssociatedTreeModel& m = page->model();
        std::function<bool(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < m.rowCount(parent); ++r) {
                const QModelIndex i = m.index(r, 0, parent);
                if (i.data().toString().contains(text, Qt::CaseInsensitive) || walk(i))
                    return true;
            }
            return false;
        };
        return walk(QModelIndex());
    }

    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_AssociatedInWindow)
#include "tst_AssociatedInWindow.moc"
