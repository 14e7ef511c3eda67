/*
 * Checks that the list of open documents survives a round trip through the settings file, and that
 * stored values which do not fit together are read within bounds. A session is a list of
 * documents, each a path with two numbers, and the index of the one in front. The first test
 * writes with one store and reads with another on the same file; the second feeds raw values to a
 * store and reads the session from it.
 */
#include "documents/LastSession.h"

#include "settings/SettingsStore.h"

#include <QTemporaryDir>
#include <QtTest>

using Doc = LastSession::Document;

class tst_LastSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Written and read back through the file, the option kept beside the documents.
    void aSessionComesBackAsItWasWritten() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.reg"));
        LastSession written;
        written.documents = {{QStringLiteral("/jobs/BRKT100.src"), 120, 100},
                             {QStringLiteral("/jobs/Ölwanne Ø40.tap"), 0, 0},
                             {QStringLiteral("/jobs/TOOLS.use"), 7, 3}};
        written.front = 1;
        {
            // The inner block ends the life of the writing store before the file is opened again,
            // so what is read below came through the file.
            SettingsStore store(file);
            LastSession::setReopenAtStart(store, true);
            // Four documents are written first, then three. File3 of the longer list must be gone
            // afterwards, while the option set before both writes must still be there.
            LastSession longer;
            longer.documents = {{"/a", 1, 1}, {"/b", 1, 1}, {"/c", 1, 1}, {"/d", 1, 1}};
            longer.write(store);
            written.write(store);
        }
        SettingsStore store(file);
        QVERIFY(LastSession::reopenAtStart(store));
        QCOMPARE(LastSession::read(store), written);
        QVERIFY(!store.valueExists(QString::fromLatin1(LastSession::Section), "File3"));
    }

    void aHandEditedSessionReadsWithinBounds_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<Doc>>("documents");
        QTest::addColumn<int>("front");
        QTest::newRow("nothing stored") << QStringList{} << QList<Doc>{} << 0;
        // The count is only an upper limit: reading ends after File1, as no File2 is stored. A
        // missing Line1 gives 0, 0.
        QTest::newRow("a count beyond the values there")
            << QStringList{"Count=1000000", "Front=1", "File0=/a", "Line0=4,2", "File1=/b"}
            << QList<Doc>{{"/a", 4, 2}, {"/b", 0, 0}} << 1;
        // Front counts in the stored numbering. With File1 passed over, stored index 2 becomes
        // index 1 of the list.
        QTest::newRow("a document without a path is passed over")
            << QStringList{"Count=3", "Front=2", "File0=/a", "File1=", "File2=/c", "Line2=9,9"}
            << QList<Doc>{{"/a", 0, 0}, {"/c", 9, 9}} << 1;
        // Text that is no number and a negative one both become 0, as does a second number left
        // out. Front 7 in a list of two falls back to 0.
        QTest::newRow("lines that are no numbers, a front beyond the list")
            << QStringList{"Count=2", "Front=7", "File0=/a", "Line0=x,-3", "File1=/b", "Line1=12"}
            << QList<Doc>{{"/a", 0, 0}, {"/b", 12, 0}} << 0;
        QTest::newRow("a negative count")
            << QStringList{"Count=-2", "File0=/a"} << QList<Doc>{} << 0;
    }
    void aHandEditedSessionReadsWithinBounds() {
        QFETCH(QStringList, values);
        QFETCH(QList<Doc>, documents);
        QFETCH(int, front);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s.reg")));
        // The name is the part before the first = and the value is all that follows it, so a value
        // may hold an = itself.
        for (const QString& v : values)
            store.WriteText(QString::fromLatin1(LastSession::Section), v.section(u'=', 0, 0),
                            v.section(u'=', 1));
        const LastSession read = LastSession::read(store);
        QCOMPARE(read.documents, documents);
        QCOMPARE(read.front, front);
        QVERIFY(!LastSession::reopenAtStart(store));
    }
};

QTEST_APPLESS_MAIN(tst_LastSession)
#include "tst_LastSession.moc"
