/*
 * Checks that the icon lists eight square sizes from 16 to 256 pixels, then samples pixels of the
 * 256 rendering to tell a real picture from a blank one.
 */
#include "views/ui/ProgramIcon.h"

#include <QImage>
#include <QTest>

class tst_ProgramIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySizeIsDrawnFromTheOneIcon() {
        const QIcon icon = ProgramIcon::icon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        // Not a blank square: the blue plate round the white sheet.
        const QImage big = icon.pixmap(256, 256).toImage();
        QCOMPARE(big.size(), QSize(256, 256));
        const QColor plate = big.pixelColor(24, 128);
        // A margin of 60 rules out greys, whose red and blue are equal.
        QVERIFY(plate.blue() > plate.red() + 60);
        QVERIFY(big.pixelColor(64, 170).lightness() > 230);
        // The corner must stay fully transparent.
        QCOMPARE(big.pixelColor(0, 0).alpha(), 0);
    }
};

QTEST_MAIN(tst_ProgramIcon)
#include "tst_ProgramIcon.moc"
