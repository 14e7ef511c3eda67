/*
 * Checks that a StoredFont survives being applied to a widget and read back, and that a font given
 * by height alone gets the right pixel size. The round trip compares the fields one by one, so a
 * failure names the field that was lost.
 */
#include "platform/ui/FontForm.h"

#include <QtTest>
#include <QtWidgets>

Q_DECLARE_METATYPE(StoredFont)

class tst_FontForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripThroughAWidget_data();
    void roundTripThroughAWidget();
    void heightAloneGivesThePixelSize();
};

void tst_FontForm::roundTripThroughAWidget_data() {
    QTest::addColumn<StoredFont>("font");
    // The colour is a system colour with the top bit set, hence the cast to a signed number.
    // Heights in these rows fit their sizes at 96 dots per inch: 8 * 96 / 72 is 10.67, rounded to
    // 11.
    QTest::newRow("dialog font, unknown family kept") << StoredFont{
        1, qint32(0x80000008), -11, "MS Sans Serif", StoredFont::Pitch::Default, 8, {}};
    QTest::newRow("bold navy arial")
        << StoredFont{0, 8388608, -11, "Arial", StoredFont::Pitch::Variable, 8, FontStyle::Bold};
    QTest::newRow("fixed pitch, all styles") << StoredFont{
        0,
        128,
        -16,
        "Courier New",
        StoredFont::Pitch::Fixed,
        12,
        FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut};
}

void tst_FontForm::roundTripThroughAWidget() {
    QFETCH(StoredFont, font);
    QLabel label;
    FontForm::apply(&label, font);
    QCOMPARE(label.font().family(), font.name);
    QCOMPARE(label.font().pointSize(), font.size);
    // QFont has no charset or colour, so those two must reach of() by way of the label in some
    // other form.
    const StoredFont back = FontForm::of(&label);
    QCOMPARE(back.name, font.name);
    QCOMPARE(back.size, font.size);
    QCOMPARE(back.height, font.height);
    QCOMPARE(back.style, font.style);
    QCOMPARE(back.pitch, font.pitch);
    QCOMPARE(back.charset, font.charset);
    QCOMPARE(back.color, font.color);
}

void tst_FontForm::heightAloneGivesThePixelSize() {
    StoredFont f;
    // With no point size the height decides: -13 gives 13 pixels, and 13 * 72 / 96 = 9.75 rounds
    // to 10 points on the way back.
    f.size = 0;
    f.height = -13;
    const QFont font = FontForm::toQFont(f);
    QCOMPARE(font.pixelSize(), 13);
    QCOMPARE(FontForm::fromQFont(font).size, 10);
}

QTEST_MAIN(tst_FontForm)
#include "tst_FontForm.moc"
