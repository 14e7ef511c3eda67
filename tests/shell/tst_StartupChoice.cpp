/*
 * Checks which document the editor shows first and which others it opens with it.
 * chooseFirstDocument() takes the first argument, else the latest recent file, else the read-me in
 * the program folder.
 */
#include "shell/StartupChoice.h"

#include <QTest>

using Source = StartupChoice::Source;
Q_DECLARE_METATYPE(StartupChoice::Source)

class tst_StartupChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstDocumentAndTheOthers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("alsoOpen");
        using L = QStringList;
        // The recent file plays no part once an argument is given.
        QTest::newRow("one argument")
            << L{"/a.src"} << L{"/r.src"} << Source::Argument << "/a.src" << L{};
        QTest::newRow("every argument, in order")
            << L{"/a.src", "/b.src", "/c.tap"} << L{"/r.src"} << Source::Argument << "/a.src"
            << L{"/b.src", "/c.tap"};
        // Only the first recent file is opened; the second does not go into alsoOpen.
        QTest::newRow("no argument: the last document")
            << L{} << L{"/r.src", "/s.src"} << Source::Recent << "/r.src" << L{};
        QTest::newRow("first start: the read-me")
            << L{} << L{} << Source::ReadMe << "/prog/readme.txt" << L{};
        // The empty argument gives way to the read-me, since there are no recent files, but the
        // argument after it is still opened as a further document.
        QTest::newRow("an empty first argument counts as none")
            << L{"", "/b.src"} << L{} << Source::ReadMe << "/prog/readme.txt" << L{"/b.src"};
    }
    void theFirstDocumentAndTheOthers() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, recent);
        QFETCH(Source, source);
        QFETCH(QString, path);
        QFETCH(QStringList, alsoOpen);
        const StartupChoice c = chooseFirstDocument(arguments, recent, QStringLiteral("/prog"));
        QCOMPARE(c.source, source);
        QCOMPARE(c.path, path);
        QCOMPARE(c.alsoOpen, alsoOpen);
    }
};

QTEST_GUILESS_MAIN(tst_StartupChoice)
#include "tst_StartupChoice.moc"
