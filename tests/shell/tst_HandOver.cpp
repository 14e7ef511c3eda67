/*
 * Checks the message by which one start of the editor passes its files to another, and the rule
 * that decides which of two starts came first. A HandOver is turned into text by message() and
 * back by read(), and startedBefore() compares the time and then the process id.
 */
#include "shell/HandOver.h"

#include <QtTest>

class tst_HandOver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aHandOverReadsBackAsItWasSent() {
        const HandOver sent{
            123456789012ULL, 4242, {"/jobs/Ölwanne Ø40.tap", "/jobs/a\nb.src", "/jobs/B.src"}};
        const HandOver read = HandOver::read(sent.message());
        QCOMPARE(read.startTime, sent.startTime);
        QCOMPARE(read.pid, sent.pid);
        // A name with a line break cannot be told in a line: it is left out.
        QCOMPARE(read.files, (QStringList{"/jobs/Ölwanne Ø40.tap", "/jobs/B.src"}));
    }

    void aMessageOfAnOlderStartIsFilesAlone() {
        const HandOver read = HandOver::read("/jobs/A.src\n/jobs/B.src\n");
        QCOMPARE(read.files, (QStringList{"/jobs/A.src", "/jobs/B.src"}));
        // Without a start time in the message it reads as 0, which puts such a start before any
        // that has a time.
        QCOMPARE(read.startTime, 0u);
        QVERIFY(read.startedBefore(HandOver{1, 1, {}}));
    }

    void startsAreOrderedByTimeThenId_data() {
        QTest::addColumn<quint64>("timeA");
        QTest::addColumn<qint64>("pidA");
        QTest::addColumn<quint64>("timeB");
        QTest::addColumn<qint64>("pidB");
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("earlier time, higher id")
            << quint64(10) << qint64(900) << quint64(11) << qint64(5) << true;
        QTest::newRow("later time, lower id")
            << quint64(12) << qint64(5) << quint64(11) << qint64(900) << false;
        // With equal times the id decides, so two different starts always have a clear order.
        QTest::newRow("same time: the lower id")
            << quint64(11) << qint64(41) << quint64(11) << qint64(42) << true;
        // The order is strict: neither of two equal starts comes before the other.
        QTest::newRow("the same start is not before itself")
            << quint64(11) << qint64(41) << quint64(11) << qint64(41) << false;
    }
    void startsAreOrderedByTimeThenId() {
        QFETCH(quint64, timeA);
        QFETCH(qint64, pidA);
        QFETCH(quint64, timeB);
        QFETCH(qint64, pidB);
        QFETCH(bool, aFirst);
        QCOMPARE((HandOver{timeA, pidA, {}}.startedBefore(HandOver{timeB, pidB, {}})), aFirst);
    }
};

// The tests run without any application object.
QTEST_APPLESS_MAIN(tst_HandOver)
#include "tst_HandOver.moc"
