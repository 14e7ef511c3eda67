#include "documents/ui/TabStrip.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

class tst_TabStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tabs that do not fit on the row are reached with the buttons and the wheel; the buttons
    // go when the tabs fit or wrap.
    void tabsBeyondTheRowScrollIntoView() {
        TabStrip strip;
        for (int i = 0; i < 20; ++i)
            strip.insertTab(i, QStringLiteral("program%1.src").arg(i), QIcon());
        strip.setCurrentIndex(0);
        strip.resize(300, strip.sizeHint().height());
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QVERIFY(strip.scrollRightButton()->isVisible());
        QVERIFY(!strip.scrollLeftButton()->isEnabled());
        QCOMPARE(strip.scrollOffset(), 0);

        strip.scrollRightButton()->click();
        const int one = strip.scrollOffset();
        QCOMPARE(strip.tabRect(1).left(), 0);
        QVERIFY(strip.scrollLeftButton()->isEnabled());
        QWheelEvent down(QPointF(50, 5), strip.mapToGlobal(QPointF(50, 5)), {}, {0, -120},
                         Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&strip, &down);
        QVERIFY(strip.scrollOffset() > one);
        for (int i = 0; i < 40; ++i)
            strip.scrollRightButton()->click();
        QVERIFY(!strip.scrollRightButton()->isEnabled());
        // The last tab ends inside the row, left of the buttons.
        QVERIFY(strip.tabRect(19).right() < strip.scrollLeftButton()->x());
        QCOMPARE(strip.tabAt(strip.scrollLeftButton()->geometry().center()), -1);
        strip.scrollLeftButton()->click();
        QVERIFY(strip.scrollRightButton()->isEnabled());

        strip.setMultiLine(true);
        QVERIFY(!strip.scrollRightButton()->isVisible());
        QCOMPARE(strip.scrollOffset(), 0);
        strip.setMultiLine(false);
        strip.resize(5000, strip.height());
        QVERIFY(!strip.scrollRightButton()->isVisible());
    }

    // A middle click asks to close the tab under the pointer; it does not bring it to front.
    void middleClickAsksToCloseThatTab() {
        TabStrip strip;
        for (int i = 0; i < 3; ++i)
            strip.insertTab(i, QStringLiteral("t%1").arg(i), QIcon());
        strip.setCurrentIndex(0);
        strip.resize(600, strip.sizeHint().height());
        strip.show();
        QSignalSpy close(&strip, &TabStrip::closeRequested);
        QSignalSpy selected(&strip, &TabStrip::userSelected);
        QTest::mouseClick(&strip, Qt::MiddleButton, {}, strip.tabRect(2).center());
        QCOMPARE(close.size(), 1);
        QCOMPARE(close.first().first().toInt(), 2);
        QCOMPARE(selected.size(), 0);
        QCOMPARE(strip.currentIndex(), 0);
    }
};

QTEST_MAIN(tst_TabStrip)
#include "tst_TabStrip.moc"
