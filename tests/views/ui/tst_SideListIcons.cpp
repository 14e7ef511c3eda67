/*
 * Compares rendered side-list icons pixel by pixel: slots must differ from one another, some
 * states must be told apart without colour, and selection must not alter a picture.
 */
#include "views/ui/SideListIcons.h"

#include <QtTest>

namespace {

QImage gray(int slot) {
    return SideListIcons::pixmap(slot, 16).toImage().convertToFormat(QImage::Format_Grayscale8);
}

// Counts pixels whose grey levels differ by more than 40 of 255, so faint edge smoothing is
// ignored. Both images must be the same size, as the loops follow the first.
int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 40 ? 1 : 0;
    return n;
}

// Slots that must have a picture. 0 and 7 are absent and are tested as null instead.
const QList<int> kSlots{1, 2, 3, 4, 5, 6, 8, 12, 40, 43};

} // namespace

class tst_SideListIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySlotHasItsOwnPicture();
    void presentAndMissingDifferWithoutColour();
    void selectedLooksTheSame();
};

void tst_SideListIcons::everySlotHasItsOwnPicture() {
    for (int slot : kSlots) {
        QVERIFY2(!SideListIcons::icon(slot).isNull(), qPrintable(QString::number(slot)));
        const QImage image = SideListIcons::pixmap(slot).toImage();
        for (int other : kSlots) {
            if (other != slot)
                QVERIFY2(image != SideListIcons::pixmap(other).toImage(),
                         qPrintable(QStringLiteral("%1 looks like %2").arg(slot).arg(other)));
        }
    }
    QVERIFY(SideListIcons::icon(7).isNull());
    QVERIFY(SideListIcons::pixmap(0).isNull());
}

void tst_SideListIcons::presentAndMissingDifferWithoutColour() {
    QVERIFY(differingPixels(gray(SideListIcons::Present), gray(SideListIcons::Missing)) > 30);
    QVERIFY(differingPixels(gray(SideListIcons::Marked), gray(SideListIcons::Missing)) > 10);
}

void tst_SideListIcons::selectedLooksTheSame() {
    const QIcon icon = SideListIcons::icon(SideListIcons::Present);
    // Qt styles commonly tint a selected icon, so equality here means the icon supplies its own
    // selected picture.
    QCOMPARE(icon.pixmap(16, QIcon::Selected).toImage(), icon.pixmap(16, QIcon::Normal).toImage());
}

QTEST_MAIN(tst_SideListIcons)
#include "tst_SideListIcons.moc"
