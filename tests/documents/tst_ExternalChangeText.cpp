/*
 * Checks the question shown when another program has changed an open file, as externalChangePrompt
 * builds it from path, time and locale. The fixed text before and after the time is checked first
 * and cut off, so that the time can be tested alone in each locale.
 */
#include "documents/ExternalChangeText.h"

#include <QtTest>

class tst_ExternalChangeText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeIsTheLongTimeWithoutTheZone_data();
    void timeIsTheLongTimeWithoutTheZone();
};

void tst_ExternalChangeText::timeIsTheLongTimeWithoutTheZone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("timeStart");
    QTest::addColumn<QString>("timeEnd");
    // The same string at both ends leaves no room for a zone name after the time.
    QTest::newRow("C") << "C"
                       << "04:24:34"
                       << "04:24:34";
    QTest::newRow("German") << "de_DE"
                            << "04:24:34"
                            << "04:24:34";
    // Start and end are given apart, so the kind of space before AM does not matter.
    QTest::newRow("US English, with AM") << "en_US"
                                         << "4:24:34"
                                         << "AM";
}

void tst_ExternalChangeText::timeIsTheLongTimeWithoutTheZone() {
    QFETCH(QString, locale);
    QFETCH(QString, timeStart);
    QFETCH(QString, timeEnd);
    const QLocale l(locale);
    // 04:24:35 is shown to the even second.
    const QDateTime when(QDate(2026, 3, 9), QTime(4, 24, 35));
    const QString text = externalChangePrompt(QStringLiteral("/jobs/p.src"), when, l);
    // The date comes from the same locale as the prompt, so the row needs no date text of its own.
    const QString head = QStringLiteral("/jobs/p.src has been modified by another application!"
                                        "\r\n\r     File Modified on ") +
                         l.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ');
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\rReload?")));
    // What is left after cutting both fixed parts is the time, such as "04:24:34"; the two checks
    // above make sure that the parts are there.
    const QString time = text.mid(head.size()).chopped(QStringLiteral("\rReload?").size());
    QVERIFY2(time.startsWith(timeStart) && time.endsWith(timeEnd), qPrintable(time));
    QVERIFY2(!time.contains(when.timeZoneAbbreviation()), qPrintable(time));
}

QTEST_GUILESS_MAIN(tst_ExternalChangeText)
#include "tst_ExternalChangeText.moc"
