/*
 * Checks where placeClearOf puts a dialog on a fixed 1280 by 800 screen so that it leaves the
 * selection uncovered, with one row of data for each case; a dialog that need not move keeps its
 * rectangle.
 */
#include "findreplace/DialogPlacement.h"

#include <QtTest>

class tst_DialogPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeClearOf_data();
    void placeClearOf();
};

void tst_DialogPlacement::placeClearOf_data() {
    QTest::addColumn<QRect>("dialog");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QRect>("expected");
    const QRect dialog(400, 300, 300, 150);
    QTest::newRow("clear already: stays") << dialog << QRect(100, 100, 50, 14) << dialog;
    QTest::newRow("covers the match: goes above it")
        << dialog << QRect(450, 350, 60, 14) << QRect(400, 350 - 8 - 150, 300, 150);
    QTest::newRow("no room above: goes below it")
        << QRect(400, 20, 300, 150) << QRect(450, 60, 60, 14) << QRect(400, 60 + 14 + 8, 300, 150);
    // Above the match there are 600 - 8 = 592 pixels and below it 800 - 622 = 178, both less than
    // the height of 700, so the dialog goes up and is held at y = 0, still over the match.
    QTest::newRow("no room either way: the roomier side, at the screen's edge")
        << QRect(400, 300, 300, 700) << QRect(450, 600, 60, 14) << QRect(400, 0, 300, 700);
    QTest::newRow("kept inside the screen's width")
        << QRect(1100, 300, 300, 150) << QRect(1150, 350, 60, 14)
        << QRect(1280 - 300, 192, 300, 150);
    QTest::newRow("nothing selected on screen: stays") << dialog << QRect() << dialog;
}

void tst_DialogPlacement::placeClearOf() {
    QFETCH(QRect, dialog);
    QFETCH(QRect, selection);
    QFETCH(QRect, expected);
    const QRect screen(0, 0, 1280, 800);
    QCOMPARE(::placeClearOf(dialog, selection, screen), expected);
}

QTEST_GUILESS_MAIN(tst_DialogPlacement)
#include "tst_DialogPlacement.moc"
