/*
 * Checks the insert state, which follows key presses, and the lock states on a platform without a
 * real keyboard.
 */
#include "platform/ui/KeyboardState.h"

#include <QtTest>
#include <QtWidgets>

class tst_KeyboardState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertTogglesOncePerPress();
    void locksOffWhereThePlatformCannotTell();
};

void tst_KeyboardState::insertTogglesOncePerPress() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    edit->setFocus();
    KeyboardState keys;
    QVERIFY(!keys.insert());
    // Sent to the window rather than to the line edit, so the key takes the route of real input. A
    // click is a press and a release, yet it must toggle only once.
    QTest::keyClick(window.windowHandle(), Qt::Key_Insert);
    QVERIFY(keys.insert());
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    QVERIFY(keys.insert());
    QTest::keyClick(window.windowHandle(), Qt::Key_Insert);
    QVERIFY(!keys.insert());
    keys.setInsert(true);
    QVERIFY(keys.insert());
}

void tst_KeyboardState::locksOffWhereThePlatformCannotTell() {
    // Elsewhere the result would depend on the locks of the machine running the test.
    if (QGuiApplication::platformName() != "offscreen")
        QSKIP("reads the real keyboard indicators on this platform");
    KeyboardState keys;
    QVERIFY(!keys.capsLock());
    QVERIFY(!keys.numLock());
}

QTEST_MAIN(tst_KeyboardState)
#include "tst_KeyboardState.moc"
