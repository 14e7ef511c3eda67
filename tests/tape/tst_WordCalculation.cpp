/*
 * Checks the arithmetic done on a single word of a tape line. wordAt finds the word at a column,
 * compute works out its new value in the form of the old one, and the test puts that value back
 * into the line to compare the whole.
 */
#include "tape/WordCalculation.h"

#include <QTest>

class tst_WordCalculation : public QObject {
    Q_OBJECT
private slots:
    void compute_data();
    void compute();
};

void tst_WordCalculation::compute_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QByteArray>("after"); // empty: nothing to do
    // Column 5 is the 0 of 10.5, but the whole value is doubled; 21 keeps its decimal point
    // because 10.5 had one.
    QTest::newRow("on the word's value")
        << QByteArray("G1 X10.5 Y2.") << 5 << "*2" << QByteArray("G1 X21. Y2.");
    // Column 8 is the blank behind the word, which still counts as on it. The leading minus works
    // on the old value: 10.5 - 0.25 = 10.25.
    QTest::newRow("right after the word")
        << QByteArray("G1 X10.5 Y2.") << 8 << "-0.25" << QByteArray("G1 X10.25 Y2.");
    // An expression that starts with a number replaces the value: 25.4/2 is 12.7, written with the
    // three decimals of 1.000.
    QTest::newRow("a whole new value, the form kept")
        << QByteArray("G1X1.000Y2.") << 2 << "25.4/2" << QByteArray("G1X12.700Y2.");
    QTest::newRow("a value written without a zero")
        << QByteArray("Z-.5") << 1 << "*2" << QByteArray("Z-1.");
    QTest::newRow("a whole word stays whole")
        << QByteArray("S1200 M3") << 2 << "*1.5" << QByteArray("S1800 M3");
    QTest::newRow("no word there") << QByteArray("G1 X10.5 (NOTE)") << 12 << "*2" << QByteArray();
    QTest::newRow("an expression word") << QByteArray("X[#1*2]") << 1 << "*2" << QByteArray();
    QTest::newRow("no value") << QByteArray("X10.") << 1 << "*(" << QByteArray();
}

void tst_WordCalculation::compute() {
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(QString, expression);
    QFETCH(QByteArray, after);
    const auto word = WordCalculation::wordAt(line, column, TapeDialect{});
    std::optional<QByteArray> value;
    if (word)
        value = WordCalculation::compute(line, *word, expression, nullptr);
    // No word at the column and an expression that gives no value both leave value unset, which
    // the table marks with an empty result.
    QCOMPARE(value.has_value(), !after.isEmpty());
    if (value)
        QCOMPARE(line.left(word->valueStart) + *value + line.mid(word->valueEnd), after);
}

QTEST_GUILESS_MAIN(tst_WordCalculation)
#include "tst_WordCalculation.moc"
