/*
 * Checks how a hint is cut at a bar into a short and a long part, each row giving one hint and
 * both expected halves.
 */
#include "platform/HintText.h"

#include <QtTest>

class tst_HintText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parts_data();
    void parts();
};

void tst_HintText::parts_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortPart");
    QTest::addColumn<QString>("longPart");

    QTest::newRow("tooltip and status text")
        << "Main Edit Window Font|Set Font For Main Edit Window"
        << "Main Edit Window Font"
        << "Set Font For Main Edit Window";
    // Without a bar neither part is empty: both calls return the same full text.
    QTest::newRow("no bar: the whole hint both ways") << "Clock"
                                                      << "Clock"
                                                      << "Clock";
    // Only the first bar separates; the second stays in the long part as ordinary text.
    QTest::newRow("split at the first bar") << "a|b|c"
                                            << "a"
                                            << "b|c";
    // An empty short part stays empty once there is a bar; the long part does not stand in for it.
    QTest::newRow("bar first: no tooltip") << "|Status only"
                                           << ""
                                           << "Status only";
    QTest::newRow("bar last: no status text") << "Tip only|"
                                              << "Tip only"
                                              << "";
    QTest::newRow("blanks kept") << " a | b "
                                 << " a "
                                 << " b ";
    // Follows from the rule for no bar: the whole hint is empty, so both parts are.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_HintText::parts() {
    QFETCH(QString, hint);
    QFETCH(QString, shortPart);
    QFETCH(QString, longPart);
    QCOMPARE(HintText::shortPart(hint), shortPart);
    QCOMPARE(HintText::longPart(hint), longPart);
}

QTEST_GUILESS_MAIN(tst_HintText)
#include "tst_HintText.moc"
