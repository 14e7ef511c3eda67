/*
 * Tests the transform dialog, the calculators and the calculation on a word, mostly through a real
 * main window and its menu actions. Results are checked as exact bytes in the editor, and undo
 * must bring the old tape back. The refusal test builds the dialog alone, on a tape passed in
 * directly.
 */
#include "shell/ui/NcMathLink.h"
#include "support/MainWindowFixture.h"
#include "tape/ui/BackplotPage.h"
#include "tape/ui/CalculatorsDialog.h"
#include "tape/ui/TransformDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Finds the dialog that a menu action has opened without handing it out. Hidden widgets are
// skipped, and null means none is showing.
template <typename W> W* topLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

} // namespace

class tst_TransformDialog : public QObject {
    Q_OBJECT
private slots:
    void mirroredPreviewedAppliedAndUndone();
    void aRefusalChangesNothing();
    void calculatorsInsertAtTheCaret();
    void calculateOnTheWordUnderTheCaret();
};

void tst_TransformDialog::mirroredPreviewedAppliedAndUndone() {
    MainWindowFixture fixture;
    const QByteArray tape = "%\r\nG90 G17\r\nG0 X10. Y5.\r\nG02 X20. Y5. I5. J0.\r\nM30\r\n%\r\n";
    TMainForm& form = fixture.start({fixture.write("part.tap", tape)});
    Q_UNUSED(form);
    bool previewed = false;
    // Set up before the action is triggered, because trigger() returns only once the dialog is
    // closed. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = topLevel<TransformDialog>();
        QVERIFY(d);
        d->kindBox()->setCurrentText(QStringLiteral("Mirror"));
        // Waits for the preview to catch up; -20 is the mirrored X20.
        QTRY_VERIFY(d->preview()->summary()->text().contains(QLatin1String("-20")));
        previewed = true;
        QVERIFY(d->applyButton()->isEnabled());
        QTest::mouseClick(d->applyButton(), Qt::LeftButton);
    });
    fixture.form->findChild<QAction*>("mmTransform")->trigger();
    // A failed check inside the lambda leaves only the lambda, so the flag tells whether the
    // dialog was really reached.
    QVERIFY(previewed);
    ScintillaEditor* editor = fixture.docs().active()->editor();
    QCOMPARE(
        editor->bytes(),
        QByteArrayView("%\r\nG90 G17\r\nG0 X-10. Y5.\r\nG03 X-20. Y5. I-5. J0.\r\nM30\r\n%\r\n"));
    editor->undo(); // one step
    QCOMPARE(editor->bytes(), QByteArrayView(tape));
}

void tst_TransformDialog::aRefusalChangesNothing() {
    const QByteArray tape = "G0 X1.\nG18\nG2 X10. Z5. I5. K0.\n";
    TransformDialog d(tape, TapeMachine{}, -1, -1);
    d.kindBox()->setCurrentText(QStringLiteral("Rotate"));
    QVERIFY(!d.applyButton()->isEnabled());
    QVERIFY2(d.message()->text().contains(QLatin1String("line 3")),
             qPrintable(d.message()->text()));
    d.kindBox()->setCurrentText(QStringLiteral("Move"));
    d.field("MoveX")->setText("5");
    QVERIFY(d.applyButton()->isEnabled());
}

void tst_TransformDialog::calculatorsInsertAtTheCaret() {
    MainWindowFixture fixture;
    fixture.start({fixture.write("part.tap", "G0 X1.\n")});
    fixture.form->findChild<QAction*>("mmCalculators")->trigger();
    auto* calc = fixture.form->findChild<CalculatorsDialog*>();
    // The action has already returned, so this dialog stays open beside the editor and can insert
    // into it.
    QVERIFY(calc && calc->isVisible());
    // D 10 mm at Vc 120 m/min: S = 1000 x 120 / (pi x 10) = 3819.7, so S3820.
    QCOMPARE(calc->insertion(), QStringLiteral("S3820"));
    QTest::mouseClick(calc->findChild<QPushButton*>("InsertButton"), Qt::LeftButton);
    QCOMPARE(fixture.docs().active()->editor()->bytes(), QByteArrayView("S3820G0 X1.\n"));
    calc->pages()->setCurrentIndex(2); // 6 holes on a 100 mm circle from 0 degrees
    // The holes are 60 degrees apart on a radius of 50: the second is at 50 x cos 60 = 25 and 50 x
    // sin 60 = 43.301.
    QVERIFY(calc->insertion().startsWith(QLatin1String("X50. Y0.\nX25. Y43.301\n")));
}

void tst_TransformDialog::calculateOnTheWordUnderTheCaret() {
    MainWindowFixture fixture;
    fixture.start({fixture.write("part.tap", "G1 X10.5 Y2. F100.\n")});
    ScintillaEditor* editor = fixture.docs().active()->editor();
    // Column 5 is inside X10.5, so that word is taken: 10.5 x 2 = 21, written as X21. with its
    // decimal point.
    editor->setCursorPosition(0, 5);
    fixture.form->findChild<NcMathLink*>()->calculateOnWord(QStringLiteral("*2"));
    QCOMPARE(editor->bytes(), QByteArrayView("G1 X21. Y2. F100.\n"));
    editor->undo();
    QCOMPARE(editor->bytes(), QByteArrayView("G1 X10.5 Y2. F100.\n"));
}

QTEST_MAIN(tst_TransformDialog)
#include "tst_TransformDialog.moc"
