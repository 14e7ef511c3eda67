/*
 * Checks how a window rectangle is moved, and shrunk where it may be, until it and its frame lie
 * inside the available part of a screen. The rectangles exclude the frame, whose widths come
 * separately, so the room for the window itself is the available area less the frame. Each row of
 * the table goes through one call of ScreenFit::fit, which works on plain values and needs no real
 * screen.
 */
#include "platform/ScreenFit.h"

#include <QtTest>

class tst_ScreenFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowComesInsideTheScreen_data();
    void windowComesInsideTheScreen();
};

void tst_ScreenFit::windowComesInsideTheScreen_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QRect>("expected");

    // 1400x900 pixels at a scale factor of 1.5: 933x600 to lay windows out in.
    const QRect scaled(0, 0, 933, 600);
    // Left, top, right, bottom. On the 933x600 screen this leaves 933 - 2 = 931 by 600 - 21 = 579
    // for the window, with its top left corner at (1, 20) at the earliest.
    const QMargins frame(1, 20, 1, 1);
    QTest::newRow("fits: left as it is")
        << QRect(100, 100, 600, 400) << frame << scaled << true << QRect(100, 100, 600, 400);
    QTest::newRow("fits exactly, frame and all")
        << QRect(1, 20, 931, 579) << frame << scaled << true << QRect(1, 20, 931, 579);
    QTest::newRow("first size wider and taller than the screen")
        << QRect(10, 10, 1100, 720) << frame << scaled << true << QRect(1, 20, 931, 579);
    QTest::newRow("stored size taller than the screen")
        << QRect(100, 50, 700, 840) << frame << scaled << true << QRect(100, 20, 700, 579);
    // The size fits, so the window only moves: x is 933 - 1 - 400 = 532 and y is 600 - 1 - 300 =
    // 299.
    QTest::newRow("hanging over the right and bottom edges")
        << QRect(900, 500, 400, 300) << frame << scaled << true << QRect(532, 299, 400, 300);
    QTest::newRow("on a screen left of this one, gone since")
        << QRect(-1500, -200, 600, 400) << frame << scaled << true << QRect(1, 20, 600, 400);
    QTest::newRow("screen right of another, a panel at its top")
        << QRect(100, 0, 600, 400) << QMargins() << QRect(1400, 24, 1024, 744) << true
        << QRect(1400, 24, 600, 400);
    // Aligning the right edge would put x at 933 - 1 - 1000 = -68. The left and top limits win, so
    // the title bar stays within reach and the window runs over at the right and bottom.
    QTest::newRow("fixed size too large: its top left corner on the screen")
        << QRect(300, 300, 1000, 700) << frame << scaled << false << QRect(1, 20, 1000, 700);
    QTest::newRow("fixed size that fits is only moved")
        << QRect(800, 0, 300, 200) << frame << scaled << false << QRect(632, 20, 300, 200);
    QTest::newRow("no screen: nothing to fit into")
        << QRect(-50, -50, 5000, 5000) << frame << QRect() << true << QRect(-50, -50, 5000, 5000);
}

void tst_ScreenFit::windowComesInsideTheScreen() {
    QFETCH(QRect, window);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(bool, resizable);
    QFETCH(QRect, expected);
    QCOMPARE(ScreenFit::fit(window, frame, available, resizable), expected);
}

QTEST_APPLESS_MAIN(tst_ScreenFit)
#include "tst_ScreenFit.moc"
