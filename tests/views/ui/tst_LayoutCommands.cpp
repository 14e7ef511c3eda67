/*
 * Drives the main window's layout through its menu actions and tool buttons and checks which areas
 * show, how large they are and which items are ticked. A fresh MainWindowFixture for each test
 * keeps settings from leaking between them. Tests of what is remembered change the layout, call
 * restart() and start(), and then look only at the new window. The calculator box is tested on its
 * own, without a window.
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "documents/ui/TabStrip.h"
#include "shell/ui/MainActions.h"
#include "views/ui/CalcEdit.h"
#include "views/ui/LayoutCommands.h"
#include "views/ui/ToolBarArea.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

class tst_LayoutCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for each data row
    // too, so the second captions row does not start from the first one's state.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // The areas start hidden, so a first trigger shows one and a second hides it.
    void menuItemsToggleTheirAreas() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        a.action(Command::ToolBar)->trigger();
        QVERIFY(a.action(Command::ToolBar)->isChecked());
        QVERIFY(w.toolBarArea()->isVisible());
        a.action(Command::PelmarStuff)->trigger();
        QVERIFY(w.sidePanel()->isVisible());
        a.action(Command::StatusBar)->trigger();
        QVERIFY(w.statusPanels()->isVisible());
        // The tool button is an action of its own, apart from the menu item. Using it must hide
        // the bar and also clear the menu's check mark.
        w.actions().button(Command::StatusBar)->trigger();
        QVERIFY(!a.action(Command::StatusBar)->isChecked());
        QVERIFY(!w.statusPanels()->isVisible());
        a.action(Command::PelmarStuff)->trigger();
        QVERIFY(!w.sidePanel()->isVisible());
    }

    // The page buttons only show: "Pelmar Page" keeps its check mark.
    void pageButtonsShowWithoutTickingPelmarPage() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        w.actions().button(Command::ShowSearchList)->trigger();
        QVERIFY(w.sidePanel()->isVisible());
        QCOMPARE(w.sidePanel()->currentWidget()->objectName(), QStringLiteral("SearchTab"));
        QVERIFY(!a.action(Command::PelmarStuff)->isChecked());
        // The panel is already open but the item is unticked, so this trigger only ticks it and
        // leaves the panel visible. It takes the next one to hide the panel.
        a.action(Command::PelmarStuff)->trigger();
        QVERIFY(a.action(Command::PelmarStuff)->isChecked());
        QVERIFY(w.sidePanel()->isVisible());
        a.action(Command::PelmarStuff)->trigger();
        QVERIFY(!w.sidePanel()->isVisible());
        // A page button opens the hidden panel again and puts its own page in front.
        w.actions().button(Command::ShowFindFiles)->trigger();
        QCOMPARE(w.sidePanel()->currentWidget()->objectName(), QStringLiteral("FileSearch"));
    }

    void captionsSwitchTheToolBarSizes_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<int>("buttonHeight");
        QTest::addColumn<int>("calcPoints");
        // Heights are in pixels, the calculator's font size in points.
        QTest::newRow("captions on") << true << 42 << 28 << 10;
        QTest::newRow("captions off again") << false << 27 << 23 << 8;
    }
    void captionsSwitchTheToolBarSizes() {
        QFETCH(bool, on);
        QFETCH(int, barHeight);
        QFETCH(int, buttonHeight);
        QFETCH(int, calcPoints);
        TMainForm& w = f->start();
        // This starts as the opposite of the expected state, so the comparison below passes only
        // if captionsChanged was really sent, with the right value.
        bool told = !on;
        connect(&w.layout(), &LayoutCommands::captionsChanged, this,
                [&](bool state) { told = state; });
        w.actions().action(Command::Captions)->trigger();
        // The "off again" row first switches captions on and then off, which checks the way back
        // rather than the state at start.
        if (!on)
            w.actions().action(Command::Captions)->trigger();
        QCOMPARE(told, on);
        QCOMPARE(w.actions().action(Command::Captions)->isChecked(), on);
        for (QToolBar* bar : w.toolBarArea()->toolBars()) {
            QCOMPARE(bar->height(), barHeight);
            // The button belonging to a tool bar action is created by the bar, so it has to be
            // asked for through widgetForAction.
            auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().first()));
            QCOMPARE(b->minimumHeight(), buttonHeight);
            QCOMPARE(b->toolButtonStyle(),
                     on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        }
        QCOMPARE(w.toolBarArea()->calculator->font().pointSize(), calcPoints);
    }

    void tabsStackAndMoveToTheBottom() {
        TMainForm& w = f->start();
        // Thirty tabs cannot fit side by side in the 600 pixels set below, so stacking them has to
        // give more than one row.
        for (int i = 0; i < 30; ++i)
            f->docs().mmNewClick();
        w.resize(600, 400);
        // The new size reaches the tab strip through events, so they are processed before rows or
        // positions are read.
        QCoreApplication::processEvents();
        QCOMPARE(w.pageControl()->strip()->rowCount(), 1);
        w.actions().action(Command::StackTabs)->trigger();
        QVERIFY(w.actions().action(Command::StackTabs)->isChecked());
        QVERIFY(w.pageControl()->strip()->rowCount() > 1);
        w.actions().action(Command::TabBottom)->trigger();
        QCoreApplication::processEvents();
        QVERIFY(w.actions().action(Command::TabBottom)->isChecked());
        // Top and bottom exclude each other: ticking one must untick the other.
        QVERIFY(!w.actions().action(Command::TabTop)->isChecked());
        // The strip is compared with the widget that holds the pages, as a larger y means lower in
        // the window.
        QVERIFY(w.pageControl()->strip()->y() >
                w.pageControl()->currentPage()->parentWidget()->y());
        w.actions().action(Command::TabTop)->trigger();
        QCoreApplication::processEvents();
        QVERIFY(w.pageControl()->strip()->y() <
                w.pageControl()->currentPage()->parentWidget()->y());
    }

    void clockEndsFifteenPixelsBeforeTheRightEnd() {
        TMainForm& w = f->start();
        w.actions().action(Command::StatusBar)->trigger();
        w.resize(700, 500);
        QCoreApplication::processEvents();
        QLabel* clock = w.statusPanels()->clock();
        // QRect::right() is the last pixel inside, one less than left plus width. In a bar 700
        // wide the clock would end at 685, with right() giving 684.
        QCOMPARE(clock->geometry().right() + 1, w.statusPanels()->width() - 15);
        // The hour has no leading zero while minutes and seconds do, and 21 hours reads as 9 PM.
        QCOMPARE(StatusPanels::clockText(QTime(9, 5, 7)), QStringLiteral("9:05:07 AM"));
        QCOMPARE(StatusPanels::clockText(QTime(21, 5, 7)), QStringLiteral("9:05:07 PM"));
    }

    void layoutComesBackAfterARestart() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        a.action(Command::ToolBar)->trigger();
        a.action(Command::PelmarStuff)->trigger();
        a.action(Command::StatusBar)->trigger();
        a.action(Command::StackTabs)->trigger();
        // This changes the page in front while the panel is already open, so the page and the
        // panel's visibility are both there to be kept.
        w.actions().button(Command::ShowFindFiles)->trigger();
        w.actions().action(Command::Captions)->trigger();
        w.actions().action(Command::TabBottom)->trigger();
        // The references taken so far belong to the window before the restart. From here on only
        // those taken from the new start() are used.
        f->restart();
        TMainForm& again = f->start();
        MainActions& b = again.actions();
        QVERIFY(b.action(Command::ToolBar)->isChecked() && again.toolBarArea()->isVisible());
        QVERIFY(b.action(Command::PelmarStuff)->isChecked() && again.sidePanel()->isVisible());
        QVERIFY(b.action(Command::StatusBar)->isChecked() && again.statusPanels()->isVisible());
        QVERIFY(b.action(Command::StackTabs)->isChecked() && again.pageControl()->multiLine());
        QCOMPARE(again.sidePanel()->currentWidget()->objectName(), QStringLiteral("FileSearch"));
        // Captions and the tab position are not kept.
        QVERIFY(!again.actions().action(Command::Captions)->isChecked());
        QVERIFY(!again.toolBarArea()->captionsShown());
        QVERIFY(!again.pageControl()->tabsAtBottom());
        QVERIFY(b.action(Command::TabTop)->isChecked());
        // The page is stored by its object name, so renaming that widget would make saved settings
        // miss it.
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("PelmarPage_ActivePage"), {}),
                 QStringLiteral("FileSearch"));
        // Check marks are stored as the words "True" and "False" rather than digits, and this text
        // is part of the settings format.
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("Stacktabs_Checked"), {}),
                 QStringLiteral("True"));
    }

    void sidePanelWidthIsKept() {
        TMainForm& w = f->start();
        w.actions().action(Command::PelmarStuff)->trigger();
        QCoreApplication::processEvents();
        // This is the width with nothing stored yet. It differs from the 260 set below, so the
        // last check cannot pass by way of the default.
        QCOMPARE(w.sidePanel()->width(), 193);
        auto* splitter = qobject_cast<QSplitter*>(w.sidePanel()->parentWidget());
        splitter->setSizes({260, w.width() - 260});
        QCoreApplication::processEvents();
        f->restart();
        TMainForm& again = f->start();
        QCoreApplication::processEvents();
        QCOMPARE(again.sidePanel()->width(), 260);
    }

    void calculatorComputesWithFiveDecimals() {
        CalcEdit calc;
        calc.showCalculator();
        // The keys spell 12.5*2=, which gives 25 shown with five decimals.
        for (const char* k : {"1", "2", ".", "5", "*", "2", "="})
            calc.press(QString::fromLatin1(k));
        QCOMPARE(calc.text(), QStringLiteral("25.00000"));
        // An operator pressed after "=" goes on from the result: 25/3 is 8.33333.
        calc.press(QStringLiteral("/"));
        calc.press(QStringLiteral("3"));
        calc.press(QStringLiteral("="));
        QCOMPARE(calc.text(), QStringLiteral("8.33333"));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_LayoutCommands)
#include "tst_LayoutCommands.moc"
