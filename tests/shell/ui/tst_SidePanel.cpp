/*
 * Checks when SidePanel emits userChangedPage: a change made on the tab widget itself counts as
 * the user's, one made through show() or bringToFront() does not. It also checks which of those
 * two calls reveals a hidden panel. A bare splitter with label pages stands in for the main
 * window.
 */
#include "shell/ui/SidePanel.h"
#include "views/ui/LayoutCommands.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

// The side panel tells the user's switching of pages from the program's own.
class tst_SidePanel : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared first and so destroyed last: it owns the tab widget and the label as their
        // parent, and the panel and layout that point to them go before it.
        QSplitter splitter;
        QTabWidget* tabs = new QTabWidget(&splitter);
        QLabel* documents = new QLabel(&splitter);
        std::array<QWidget*, SidePanel::kPageCount> pages{};
        LayoutCommands layout{{nullptr, tabs, nullptr, nullptr, nullptr}};
        std::unique_ptr<SidePanel> panel;
        Fixture() {
            // Taken by reference so that the array itself is filled. Pages are added in array
            // order, so pages[2] is tab 2.
            for (QWidget*& page : pages) {
                page = new QLabel(tabs);
                tabs->addTab(page, QStringLiteral("page"));
            }
            panel = std::make_unique<SidePanel>(tabs, &splitter, pages, layout);
        }
    };

private Q_SLOTS:
    void onlyTheUsersSwitchingIsTold_data() {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<int>("told");
        QTest::newRow("the user's click") << true << 1;
        QTest::newRow("a button's page") << false << 0;
    }
    void onlyTheUsersSwitchingIsTold() {
        QFETCH(bool, byUser);
        QFETCH(int, told);
        Fixture f;
        QSignalSpy spy(f.panel.get(), &SidePanel::userChangedPage);
        if (byUser)
            f.tabs->setCurrentIndex(2);
        else
            f.panel->show(SidePanel::Page::FindFiles);
        QCOMPARE(f.tabs->currentWidget(), f.pages[2]);
        QCOMPARE(spy.count(), told);
    }

    // After the program's own change, the user's next one is told again.
    void theProgramsChangeEndsWithIt() {
        Fixture f;
        QSignalSpy spy(f.panel.get(), &SidePanel::userChangedPage);
        f.panel->bringToFront(f.pages[4]);
        f.panel->show(SidePanel::Page::Associated);
        QCOMPARE(spy.count(), 0);
        // QTabWidget signals only a real change, so this step needs another tab than 0 to be in
        // front beforehand.
        f.tabs->setCurrentIndex(0);
        QCOMPARE(spy.count(), 1);
    }

    // A button's page shows a hidden panel; bringing a page to the front leaves it hidden.
    void aButtonShowsTheHiddenPanel() {
        Fixture f;
        f.splitter.show();
        f.tabs->hide();
        f.panel->bringToFront(f.pages[1]);
        QVERIFY(f.tabs->isHidden());
        f.panel->show(SidePanel::Page::Outline);
        QVERIFY(!f.tabs->isHidden());
        QCOMPARE(f.tabs->currentWidget(), f.pages[4]);
    }
};

QTEST_MAIN(tst_SidePanel)
#include "tst_SidePanel.moc"
