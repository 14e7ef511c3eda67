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

class LayoutCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void menuItemsToggleTheirAreas() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        a.ToolBar->trigger();
        QVERIFY(a.ToolBar->isChecked());
        QVERIFY(w.toolBarArea()->isVisible());
        a.PelmarStuff->trigger();
        QVERIFY(w.sidePanel()->isVisible());
        a.mmStatusBar->trigger();
        QVERIFY(w.statusPanels()->isVisible());
        w.toolBarArea()->StatusBut->trigger();
        QVERIFY(!a.mmStatusBar->isChecked());
        QVERIFY(!w.statusPanels()->isVisible());
        a.PelmarStuff->trigger();
        QVERIFY(!w.sidePanel()->isVisible());
    }

    // The page buttons only show: "Pelmar Page" keeps its check mark.
    void pageButtonsShowWithoutTickingPelmarPage() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        w.toolBarArea()->ToolButton5->trigger();
        QVERIFY(w.sidePanel()->isVisible());
        QCOMPARE(w.sidePanel()->currentWidget()->objectName(), QStringLiteral("SearchTab"));
        QVERIFY(!a.PelmarStuff->isChecked());
        a.PelmarStuff->trigger();
        QVERIFY(a.PelmarStuff->isChecked());
        QVERIFY(w.sidePanel()->isVisible());
        a.PelmarStuff->trigger();
        QVERIFY(!w.sidePanel()->isVisible());
        w.toolBarArea()->ToolButton2->trigger();
        QCOMPARE(w.sidePanel()->currentWidget()->objectName(), QStringLiteral("FileSearch"));
    }

    void captionsSwitchTheToolBarSizes_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<int>("buttonHeight");
        QTest::addColumn<int>("calcPoints");
        QTest::newRow("captions on") << true << 42 << 28 << 10;
        QTest::newRow("captions off again") << false << 27 << 23 << 8;
    }
    void captionsSwitchTheToolBarSizes() {
        QFETCH(bool, on);
        QFETCH(int, barHeight);
        QFETCH(int, buttonHeight);
        QFETCH(int, calcPoints);
        TMainForm& w = f->start();
        bool told = !on;
        w.layout().onCaptionsChanged = [&](bool state) { told = state; };
        w.layout().Text1Click();
        if (!on)
            w.layout().Text1Click();
        QCOMPARE(told, on);
        QCOMPARE(w.toolBarArea()->Text1->isChecked(), on);
        for (QToolBar* bar : w.toolBarArea()->toolBars()) {
            QCOMPARE(bar->height(), barHeight);
            auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().first()));
            QCOMPARE(b->minimumHeight(), buttonHeight);
            QCOMPARE(b->toolButtonStyle(),
                     on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        }
        QCOMPARE(w.toolBarArea()->calculator->font().pointSize(), calcPoints);
    }

    void tabsStackAndMoveToTheBottom() {
        TMainForm& w = f->start();
        for (int i = 0; i < 30; ++i)
            f->docs().mmNewClick();
        w.resize(600, 400);
        QCoreApplication::processEvents();
        QCOMPARE(w.pageControl()->strip()->rowCount(), 1);
        w.layout().StacktabsClick();
        QVERIFY(w.actions().Stacktabs->isChecked());
        QVERIFY(w.pageControl()->strip()->rowCount() > 1);
        w.layout().TabBottomClick();
        QCoreApplication::processEvents();
        QVERIFY(w.actions().TabBottom->isChecked());
        QVERIFY(!w.actions().TabTop->isChecked());
        QVERIFY(w.pageControl()->strip()->y() >
                w.pageControl()->currentPage()->parentWidget()->y());
        w.layout().TabTopClick();
        QCoreApplication::processEvents();
        QVERIFY(w.pageControl()->strip()->y() <
                w.pageControl()->currentPage()->parentWidget()->y());
    }

    void clockEndsFifteenPixelsBeforeTheRightEnd() {
        TMainForm& w = f->start();
        w.actions().mmStatusBar->trigger();
        w.resize(700, 500);
        QCoreApplication::processEvents();
        QLabel* clock = w.statusPanels()->clock();
        QCOMPARE(clock->geometry().right() + 1, w.statusPanels()->width() - 15);
        QCOMPARE(StatusPanels::clockText(QTime(9, 5, 7)), QStringLiteral("9:05:07 AM"));
        QCOMPARE(StatusPanels::clockText(QTime(21, 5, 7)), QStringLiteral("9:05:07 PM"));
    }

    void layoutComesBackAfterARestart() {
        TMainForm& w = f->start();
        MainActions& a = w.actions();
        a.ToolBar->trigger();
        a.PelmarStuff->trigger();
        a.mmStatusBar->trigger();
        a.Stacktabs->trigger();
        w.toolBarArea()->ToolButton2->trigger();
        w.layout().Text1Click();
        w.layout().TabBottomClick();
        f->restart();
        TMainForm& again = f->start();
        MainActions& b = again.actions();
        QVERIFY(b.ToolBar->isChecked() && again.toolBarArea()->isVisible());
        QVERIFY(b.PelmarStuff->isChecked() && again.sidePanel()->isVisible());
        QVERIFY(b.mmStatusBar->isChecked() && again.statusPanels()->isVisible());
        QVERIFY(b.Stacktabs->isChecked() && again.pageControl()->multiLine());
        QCOMPARE(again.sidePanel()->currentWidget()->objectName(), QStringLiteral("FileSearch"));
        // Captions and the tab position are not kept.
        QVERIFY(!again.toolBarArea()->Text1->isChecked());
        QVERIFY(!again.toolBarArea()->captionsShown());
        QVERIFY(!again.pageControl()->tabsAtBottom());
        QVERIFY(b.TabTop->isChecked());
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("PelmarPage_ActivePage"), {}),
                 QStringLiteral("FileSearch"));
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("Stacktabs_Checked"), {}),
                 QStringLiteral("True"));
    }

    void sidePanelWidthIsKept() {
        TMainForm& w = f->start();
        w.actions().PelmarStuff->trigger();
        QCoreApplication::processEvents();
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
        for (const char* k : {"1", "2", ".", "5", "*", "2", "="})
            calc.press(QString::fromLatin1(k));
        QCOMPARE(calc.text(), QStringLiteral("25.00000"));
        calc.press(QStringLiteral("/"));
        calc.press(QStringLiteral("3"));
        calc.press(QStringLiteral("="));
        QCOMPARE(calc.text(), QStringLiteral("8.33333"));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(LayoutCommandsTest)
#include "tst_LayoutCommands.moc"
