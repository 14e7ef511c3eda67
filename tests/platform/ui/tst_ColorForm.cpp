/*
 * Checks colours kept as integers against QColor, palette roles and real widgets. A plain colour
 * has red in its lowest byte, while a system colour is a negative number that carries an index and
 * is resolved through a palette. The table tests check both directions of the conversion and the
 * defaults of untouched widgets. The last test sets colours on widgets and expects the stored form
 * back, not just the same visible colour.
 */
#include "platform/ui/ColorForm.h"

#include <QtTest>
#include <QtWidgets>

class tst_ColorForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainColors_data();
    void plainColors();
    void systemColors_data();
    void systemColors();
    void widgetBackground_data();
    void widgetBackground();
    void setColorsKeepTheirForm();
};

void tst_ColorForm::plainColors_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("color");
    // 8388608 is 0x800000, so the highest of the three bytes, blue, is 128 and the others are 0.
    QTest::newRow("navy") << "8388608" << QColor(0, 0, 128);
    QTest::newRow("white") << "16777215" << QColor(255, 255, 255);
    QTest::newRow("red in the low byte") << "255" << QColor(255, 0, 0);
    QTest::newRow("maroon") << "128" << QColor(128, 0, 0);
    QTest::newRow("green in the middle") << "65280" << QColor(0, 255, 0);
    // 1193046 is 0x123456: the low byte 0x56 is red, 0x34 green and 0x12 blue.
    QTest::newRow("mixed") << "1193046" << QColor(0x56, 0x34, 0x12);
    QTest::newRow("black") << "0" << QColor(0, 0, 0);
}

void tst_ColorForm::plainColors() {
    QFETCH(QString, stored);
    QFETCH(QColor, color);
    QCOMPARE(ColorForm::toColor(stored.toInt()), color);
    QCOMPARE(QString::number(ColorForm::fromColor(color)), stored);
    QVERIFY(!ColorForm::isSystem(stored.toInt()));
}

void tst_ColorForm::systemColors_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPalette::ColorRole>("role");
    // The index is added to the lowest 32-bit integer: -2147483648 + 15 = -2147483633.
    QTest::newRow("button face") << "-2147483633" << 15 << QPalette::Button;
    QTest::newRow("window") << "-2147483643" << 5 << QPalette::Base;
    QTest::newRow("window text") << "-2147483640" << 8 << QPalette::Text;
    QTest::newRow("menu") << "-2147483644" << 4 << QPalette::Window;
    QTest::newRow("highlight") << "-2147483635" << 13 << QPalette::Highlight;
    QTest::newRow("highlight text") << "-2147483634" << 14 << QPalette::HighlightedText;
    QTest::newRow("button text") << "-2147483630" << 18 << QPalette::ButtonText;
    QTest::newRow("info background") << "-2147483624" << 24 << QPalette::ToolTipBase;
}

void tst_ColorForm::systemColors() {
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QPalette::ColorRole, role);
    const qint32 form = stored.toInt();
    QCOMPARE(ColorForm::system(index), form);
    QVERIFY(ColorForm::isSystem(form));
    QCOMPARE(ColorForm::roleOf(index), role);
    QPalette palette;
    // A colour unlikely to occur in a real palette, so a match shows that the lookup used this
    // role of the palette passed in.
    palette.setColor(role, QColor(1, 2, 3));
    QCOMPARE(ColorForm::toColor(form, palette), QColor(1, 2, 3));
}

void tst_ColorForm::widgetBackground_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("combo box: button face") << "combo" << 15;
    QTest::newRow("tree: window") << "tree" << 5;
    QTest::newRow("list: window") << "list" << 5;
    QTest::newRow("panel: button face") << "panel" << 15;
}

void tst_ColorForm::widgetBackground() {
    QFETCH(QString, kind);
    QFETCH(int, index);
    // No colour is set on these widgets, so the background has to come from the kind of widget.
    // Any kind not named below becomes a plain QWidget.
    std::unique_ptr<QWidget> w;
    if (kind == "combo")
        w = std::make_unique<QComboBox>();
    else if (kind == "tree")
        w = std::make_unique<QTreeView>();
    else if (kind == "list")
        w = std::make_unique<QListWidget>();
    else
        w = std::make_unique<QWidget>();
    QCOMPARE(ColorForm::background(w.get()), ColorForm::system(index));
}

void tst_ColorForm::setColorsKeepTheirForm() {
    QTreeView tree;
    ColorForm::setBackground(&tree, ColorForm::system(ColorForm::Menu));
    QCOMPARE(ColorForm::background(&tree), ColorForm::system(ColorForm::Menu));
    // The tree paints its background with Base, but the menu colour is looked up under Window. The
    // value is therefore copied from one role to another, while background() still reports the
    // system number.
    QCOMPARE(tree.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));

    ColorForm::setBackground(&tree, 0x0000FF);
    QCOMPARE(tree.palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(ColorForm::background(&tree), 0x0000FF);

    // A colour changed behind the form's back is reported as it now is.
    QPalette p = tree.palette();
    p.setColor(QPalette::Base, QColor(0, 0, 255));
    tree.setPalette(p);
    // Blue sits in the high byte, so QColor(0, 0, 255) reads back as 0xFF0000 and not as the
    // 0x0000FF set earlier.
    QCOMPARE(ColorForm::background(&tree), 0xFF0000);

    QLabel label;
    ColorForm::setForeground(&label, 8388608);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(ColorForm::foreground(&label), 8388608);
}

QTEST_MAIN(tst_ColorForm)
#include "tst_ColorForm.moc"
