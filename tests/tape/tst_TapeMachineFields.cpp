/*
 * Checks how text typed for a number of a machine is read or refused, and where each number is
 * kept. The first test finds a field by key, hands it to read with the text and a machine name,
 * and compares both the value and the refusal. The second test writes through the accessors in
 * table order, so it holds the order of the table as well.
 */
#include "tape/TapeMachineFields.h"

#include <QTest>

namespace {

// Searches the table in order by key. An unknown key ends the run through qFatal, so a mistyped
// key in a data row can't pass for a refusal.
const TapeMachineFields::Field& field(const char* key) {
    for (const TapeMachineFields::Field& f : TapeMachineFields::all())
        if (qstrcmp(f.key, key) == 0)
            return f;
    qFatal("no field %s", key);
}

} // namespace

class tst_TapeMachineFields : public QObject {
    Q_OBJECT
private slots:
    // What a typed value becomes, by the field's rule: a rate above zero, a clearance zero or
    // more, a home axis any number; a decimal comma reads as a point.
    void aTypedValueIsTakenOrRefused_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value"); // NaN: refused
        QTest::addColumn<QString>("refusal");
        // NaN equals nothing, itself included, so the test asks qIsNaN whether a row expects a
        // refusal and compares numbers only when there is a value.
        const double no = qQNaN();
        QTest::newRow("a rate") << QByteArray("rapidX") << " 12000 " << 12000.0 << "";
        QTest::newRow("a decimal comma") << QByteArray("rapidY") << "1,5" << 1.5 << "";
        QTest::newRow("a rate of zero")
            << QByteArray("rapidZ") << "0" << no
            << "Rapid rate Z (mm/min) of Drehbank Größe 2 must be a number above zero.";
        QTest::newRow("a clearance of zero") << QByteArray("peckClearance") << "0" << 0.0 << "";
        QTest::newRow("a clearance below zero")
            << QByteArray("peckClearance") << "-0.1" << no
            << "Peck clearance (mm) of Drehbank Größe 2 must be a number, zero or more.";
        QTest::newRow("a home below zero") << QByteArray("homeZ") << "-250" << -250.0 << "";
        QTest::newRow("not a number") << QByteArray("homeX") << "12 mm" << no
                                      << "Home X (mm) of Drehbank Größe 2 must be a number.";
        QTest::newRow("not finite") << QByteArray("homeY") << "inf" << no
                                    << "Home Y (mm) of Drehbank Größe 2 must be a number.";
    }
    void aTypedValueIsTakenOrRefused() {
        QFETCH(QByteArray, key);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        const TapeMachineFields::Reading r = TapeMachineFields::read(
            field(key.constData()), typed, QStringLiteral("Drehbank Größe 2"));
        QCOMPARE(r.refusal, refusal);
        QCOMPARE(r.value.has_value(), !qIsNaN(value));
        if (r.value)
            QCOMPARE(*r.value, value);
    }

    // Each field reads and writes its own number of the machine.
    void eachFieldIsItsOwnNumber() {
        TapeMachine m;
        double n = 1;
        // The numbers 1 to 7 all differ, so two entries that reached the same member would leave
        // another one without its number.
        for (const TapeMachineFields::Field& f : TapeMachineFields::all())
            f.of(m) = n++;
        QCOMPARE(m.rapidX, 1.0);
        QCOMPARE(m.rapidY, 2.0);
        QCOMPARE(m.rapidZ, 3.0);
        QCOMPARE(m.peckClearance, 4.0);
        QCOMPARE(m.home.x, 5.0);
        QCOMPARE(m.home.y, 6.0);
        QCOMPARE(m.home.z, 7.0);
    }
};

QTEST_GUILESS_MAIN(tst_TapeMachineFields)
#include "tst_TapeMachineFields.moc"
