/*
 * Checks the texts for the caret position, the selection length and the key states. Qt Test calls
 * each function ending in `_data` first, then runs the test of the same name once for each row,
 * and the test fetches its columns by name. The rows hand in their own locale, so the results
 * don't depend on the settings of the machine.
 */
#include "documents/StatusTexts.h"

#include <QtTest>

class tst_StatusTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caret_data();
    void caret();
    void selection_data();
    void selection();
    void keys();
};

// The numbers are wrapped in qint64 because `<<` checks its operand's type against the column; a
// plain int would stop the test.
void tst_StatusTexts::caret_data() {
    QTest::addColumn<qint64>("line0");
    QTest::addColumn<qint64>("column0");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("start of the document") << qint64(0) << qint64(0) << us << "1:1";
    QTest::newRow("both counted from one") << qint64(9) << qint64(4) << us << "10:5";
    QTest::newRow("thousands grouped") << qint64(1499) << qint64(999) << us << "1,500:1,000";
    // Both counts come in from zero, so 2345677 must be shown as 2,345,678.
    QTest::newRow("millions grouped") << qint64(2345677) << qint64(0) << us << "2,345,678:1";
    QTest::newRow("the locale's separator")
        << qint64(1499) << qint64(0) << QLocale(QLocale::German, QLocale::Germany) << "1.500:1";
    // The C locale leaves the separator out unless told; the panel groups in every locale.
    QTest::newRow("grouped where the locale omits it")
        << qint64(1499) << qint64(0) << QLocale::c() << "1,500:1";
}

void tst_StatusTexts::caret() {
    QFETCH(qint64, line0);
    QFETCH(qint64, column0);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(StatusTexts::caret(line0, column0, locale), text);
}

void tst_StatusTexts::selection_data() {
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("empty selection") << qint64(0) << us << "No text selected";
    QTest::newRow("negative length is empty") << qint64(-1) << us << "No text selected";
    QTest::newRow("one character") << qint64(1) << us << "1:Selected";
    QTest::newRow("fifteen hundred, grouped") << qint64(1500) << us << "1,500:Selected";
    QTest::newRow("the locale's separator")
        << qint64(1500) << QLocale(QLocale::German, QLocale::Germany) << "1.500:Selected";
    QTest::newRow("grouped where the locale omits it")
        << qint64(1500) << QLocale::c() << "1,500:Selected";
}

void tst_StatusTexts::selection() {
    QFETCH(qint64, length);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(StatusTexts::selection(length, locale), text);
}

void tst_StatusTexts::keys() {
    QCOMPARE(StatusTexts::modified(), QStringLiteral("Modified"));
    QCOMPARE(StatusTexts::insertKey(true), QStringLiteral("OVR"));
    QCOMPARE(StatusTexts::insertKey(false), QStringLiteral("INS"));
    QCOMPARE(StatusTexts::capsKey(true), QStringLiteral("CAP"));
    // A key that is off gives an empty text. QString's equality treats null and empty alike, so
    // either would pass here.
    QCOMPARE(StatusTexts::capsKey(false), QString());
    QCOMPARE(StatusTexts::numKey(true), QStringLiteral("NUM"));
    QCOMPARE(StatusTexts::numKey(false), QString());
}

// No widget is created here, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_StatusTexts)
#include "tst_StatusTexts.moc"
