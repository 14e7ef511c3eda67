#include "views/HelpFile.h"

#include <QTest>

class HelpFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topicsAreFoundByNumber() {
        const HelpFile help = HelpFile::parse(QStringLiteral(
            "#10 Main\r\nfirst line\r\nsecond\r\n#140 Find in files\r\nSearch a folder.\r\n"));
        QCOMPARE(help.numbers(), QList<int>({10, 140}));
        QCOMPARE(help.topic(140).title, QStringLiteral("Find in files"));
        QCOMPARE(help.topic(10).text, QStringLiteral("first line\nsecond"));
        QCOMPARE(help.topic(999).title, QStringLiteral("Main"));
        QVERIFY(HelpFile::parse(QStringLiteral("no topics")).isEmpty());
    }

    void theShippedHelpFileHasTheMainTopic() {
        const HelpFile help = HelpFile::read(qEnvironmentVariable("PELMAR_SOURCE_DIR") +
                                             QStringLiteral("/resources/Pelmarhelp.hlp"));
        QVERIFY(help.numbers().contains(10));
    }
};

QTEST_GUILESS_MAIN(HelpFileTest)
#include "tst_HelpFile.moc"
