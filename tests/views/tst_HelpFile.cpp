/*
 * Checks how help text is split into numbered topics, turned into HTML pages with links, and
 * searched. Two tests parse small texts written in place, and the last one reads the shipped help
 * file and looks for missing topics and links that lead nowhere.
 */
#include "views/HelpFile.h"

#include "support/SourceTree.h"

#include <QFile>
#include <QTest>

class tst_HelpFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topicsAreFoundByNumber() {
        const HelpFile help = HelpFile::parse(QStringLiteral(
            "#10 Main\r\nfirst line\r\nsecond\r\n#140 Find in files\r\nSearch a folder.\r\n"));
        QCOMPARE(help.numbers(), QList<int>({10, 140}));
        QCOMPARE(help.topic(140).title, QStringLiteral("Find in files"));
        // Line ends come out as a single line feed, and the one before the next topic is dropped.
        QCOMPARE(help.topic(10).text, QStringLiteral("first line\nsecond"));
        // An unknown number falls back to the first topic instead of giving an empty one.
        QCOMPARE(help.topic(999).title, QStringLiteral("Main"));
        QVERIFY(HelpFile::parse(QStringLiteral("no topics")).isEmpty());
    }

    void pagesLinksAndSearch() {
        const HelpFile help = HelpFile::parse(QStringLiteral(
            "#20 Second\nSee [[10]] and [[10|the start]], not [[99]].\n\n- one\n  more\n- two\n"
            "#10 First <page>\nWords & more.\n"));
        // The order is that of the file, not of the numbers: 20 stands first in the text.
        QCOMPARE(help.order(), (QList<int>{20, 10}));
        // links() reports what is written, so a repeated target stays twice and the missing 99 is
        // still listed. The dead link check below depends on that.
        QCOMPARE(help.links(20), (QList<int>{10, 10, 99}));
        const QString page = help.html(20);
        // A link without its own label takes the title of its target, with the angle brackets
        // escaped.
        QVERIFY(page.contains(QStringLiteral("<a href=\"topic:10\">First &lt;page&gt;</a>")));
        QVERIFY(page.contains(QStringLiteral("<a href=\"topic:10\">the start</a>")));
        // A target that does not exist must not become a link in the page.
        QVERIFY(!page.contains(QStringLiteral("topic:99")));
        // An indented line continues the list item above it, joined by one space.
        QVERIFY(page.contains(QStringLiteral("<li>one more</li><li>two</li>")));
        QVERIFY(help.html(10).contains(QStringLiteral("Words &amp; more.")));
        QVERIFY(help.contentsHtml().indexOf(QStringLiteral("topic:20")) <
                help.contentsHtml().indexOf(QStringLiteral("topic:10")));
        // The words are found whatever their case, one in the title and one in the text.
        QCOMPARE(help.search(QStringLiteral("words FIRST")), QList<int>{10});
        QCOMPARE(help.search(QStringLiteral("see one")), QList<int>{20});
        QVERIFY(help.search(QStringLiteral("absent")).isEmpty());
    }

    void theShippedHelpFileHasEveryTopicAndNoDeadLink() {
        const QString path = sourceFile(QStringLiteral("resources/Pelmarhelp.hlp"));
        QVERIFY2(QFile::exists(path), missingSourceFile(path).constData());
        const HelpFile help = HelpFile::read(path);
        for (int topic : {10, 100, 110, 120, 130, 140, 180, 220, 230, 240, 250})
            QVERIFY2(help.contains(topic), qPrintable(QString::number(topic)));
        for (int topic : help.numbers()) {
            // As many links as opening brackets means that no link in the text is malformed and
            // passed over by the parser.
            QCOMPARE(help.topic(topic).text.count(QStringLiteral("[[")), help.links(topic).size());
            for (int link : help.links(topic))
                QVERIFY2(help.contains(link),
                         qPrintable(QStringLiteral("%1 -> %2").arg(topic).arg(link)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_HelpFile)
#include "tst_HelpFile.moc"
