/*
 * Checks how CalcExpression::evaluate sorts typed text into complete, partial or refused, and what
 * number it gives for a complete one. The rows come from the data function, and the test function
 * runs once for each.
 */
#include "views/CalcExpression.h"

#include <QtTest>

class tst_CalcExpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWhatIsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("value");
        const int complete = int(CalcExpression::State::Complete);
        const int partial = int(CalcExpression::State::Partial);
        const int refused = int(CalcExpression::State::Refused);
        QTest::newRow("a number") << "25.4" << complete << 25.4;
        QTest::newRow("a product") << "25.4*2" << complete << 50.8;
        QTest::newRow("products before sums") << "1+2*3" << complete << 7.0;
        QTest::newRow("left to right") << "8-2-1" << complete << 5.0;
        QTest::newRow("division") << "10/4" << complete << 2.5;
        QTest::newRow("parentheses") << "(1+2)*3" << complete << 9.0;
        QTest::newRow("signs") << "-2*-3" << complete << 6.0;
        QTest::newRow("spaces") << " 1 + 1 " << complete << 2.0;
        QTest::newRow("a point first") << ".5*4" << complete << 2.0;
        QTest::newRow("a point last") << "3." << complete << 3.0;
        // From here on the value column is only a filler, since the number is compared for
        // complete rows alone.
        QTest::newRow("empty") << "" << partial << 0.0;
        QTest::newRow("an operator at the end") << "25.4*" << partial << 0.0;
        QTest::newRow("an open parenthesis") << "(1+2" << partial << 0.0;
        QTest::newRow("two points") << "1.2.3" << partial << 0.0;
        QTest::newRow("division by zero") << "1/0" << partial << 0.0;
        // The divisor shows itself as zero only after 2-2 has been worked out, so a look at the
        // text for "/0" would not catch it.
        QTest::newRow("division by a zero sum") << "1/(2-2)" << partial << 0.0;
        QTest::newRow("a letter") << "25.4x" << refused << 0.0;
        QTest::newRow("a comma") << "1,5" << refused << 0.0;
        // Qt's own number parsing would take this as 100000, so evaluate has to turn the letter
        // away itself.
        QTest::newRow("an exponent") << "1e5" << refused << 0.0;
        // QChar::isDigit accepts this character too, so a test for digits has to be limited to 0
        // to 9.
        QTest::newRow("a digit of another script") << QString::fromUtf8("\u0663") << refused << 0.0;
    }
    void readsWhatIsTyped() {
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(double, value);
        double read = 0;
        QCOMPARE(int(CalcExpression::evaluate(text, &read)), state);
        // QCOMPARE compares doubles with a small relative tolerance, so 25.4*2 need not equal 50.8
        // to the last bit.
        if (state == int(CalcExpression::State::Complete))
            QCOMPARE(read, value);
    }
};

QTEST_GUILESS_MAIN(tst_CalcExpression)
#include "tst_CalcExpression.moc"
