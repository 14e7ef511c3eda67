#include "views/ui/CalcEdit.h"

#include <QLineEdit>
#include <QtTest>

// The box as the user types into it: what is typed is computed or refused, and Enter never
// reads another number than the one typed.
class tst_CalcEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedThenEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a product is computed") << "25.4*2"
                                               << "50.80000";
        QTest::newRow("a number") << "3.25"
                                  << "3.25000";
        QTest::newRow("a sum and a product") << "1+2*3"
                                             << "7.00000";
        QTest::newRow("a letter is refused") << "2x5"
                                             << "25.00000";
        QTest::newRow("an unfinished one is not taken") << "25.4*"
                                                        << "25.4*";
        QTest::newRow("nor a division by zero") << "4/0"
                                                << "4/0";
    }
    void typedThenEnter() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CalcEdit calc;
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        auto* box = calc.findChild<QLineEdit*>();
        QVERIFY(box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(calc.text(), shown);
        // The value stays the one last taken whole.
        if (!shown.contains(QLatin1Char('/')) && !shown.endsWith(QLatin1Char('*')))
            QCOMPARE(CalcEdit::format(calc.value()), shown);
        else
            QCOMPARE(calc.value(), 0.0);
    }
};

QTEST_MAIN(tst_CalcEdit)
#include "tst_CalcEdit.moc"
