#include "views/ui/PathElideDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QtTest>

// The text of a narrow list keeps the part that differs: the file name of a path, the start
// and the extension of a name.
class tst_PathElideDelegate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsThePartThatDiffers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room"); ///< in widths of "M"
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits") << "BRKT100.lst" << 40 << "BRKT100.lst";
        QTest::newRow("a path keeps its file name")
            << "/home/jo/jobs/customer/BRKT100.lst" << 14 << "/BRKT100.lst";
        QTest::newRow("a drive path too")
            << "C:\\JOBS\\CUSTOMER\\BRKT100.LST" << 14 << "\\BRKT100.LST";
        QTest::newRow("a name keeps its extension") << "BRKT100_LONGER_NAME.lst" << 8 << ".lst";
        QTest::newRow("a file name wider than the room keeps its extension")
            << "/home/jo/BRKT100_LONGER_NAME.lst" << 8 << ".lst";
    }
    void keepsThePartThatDiffers() {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, kept);
        const QFontMetrics metrics(QApplication::font());
        const int width = room * metrics.horizontalAdvance(u'M');
        const QString shown = PathElideDelegate::elided(text, metrics, width);
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        QVERIFY2(shown.endsWith(kept), qPrintable(shown));
        if (shown != text) {
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            // Where the file name fits, the path's start stays too; else the name is shown.
            if (kept.front() == u'/' || kept.front() == u'\\')
                QCOMPARE(shown.front(), text.front());
            else
                QVERIFY2(shown.front() == u'B', qPrintable(shown));
        }
    }
};

QTEST_MAIN(tst_PathElideDelegate)
#include "tst_PathElideDelegate.moc"
