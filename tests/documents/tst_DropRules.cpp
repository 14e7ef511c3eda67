/*
 * Checks how a dropped text entry becomes a path to open, a message or nothing: one $ comes off
 * the front, an existing file is opened, and a missing one is reported only if its name has an
 * extension. Each row brings its own list of existing files, so the test needs none on disk.
 */
#include "documents/DropRules.h"

#include <QSet>
#include <QtTest>

class tst_DropRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void associatedDrop_data();
    void associatedDrop();
};

void tst_DropRules::associatedDrop_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("openPath");
    QTest::addColumn<QString>("message");

    const QStringList files{QStringLiteral("C:\\JOBS\\A.use"), QStringLiteral("$B.use"),
                            QStringLiteral("C:\\JOBS\\PART1")};
    QTest::newRow("existing file opens") << "C:\\JOBS\\A.use" << files << "C:\\JOBS\\A.use"
                                         << "";
    QTest::newRow("one leading $ dropped before the test")
        << "$C:\\JOBS\\A.use" << files << "C:\\JOBS\\A.use"
        << "";
    // Only the first $ is a mark; the second belongs to the file name.
    QTest::newRow("only one $ dropped") << "$$B.use" << files << "$B.use"
                                        << "";
    QTest::newRow("existing file without extension opens")
        << "C:\\JOBS\\PART1" << files << "C:\\JOBS\\PART1"
        << "";
    QTest::newRow("missing file with extension is named")
        << "C:\\JOBS\\C.use" << files << ""
        << "The file \rC:\\JOBS\\C.use\r\t\t does not exist";
    QTest::newRow("missing marked file is named without its $")
        << "$C:\\JOBS\\C.use" << files << ""
        << "The file \rC:\\JOBS\\C.use\r\t\t does not exist";
    QTest::newRow("heading gives nothing") << "Use files" << files << ""
                                           << "";
    // A dot before the last backslash is no extension, so the entry is passed over in silence like
    // a heading.
    QTest::newRow("dot in the folder only gives nothing") << "C:\\V1.2\\TOOLS" << files << ""
                                                          << "";
    QTest::newRow("extension after a drive colon is named")
        << "D:X.ddd" << files << ""
        << "The file \rD:X.ddd\r\t\t does not exist";
    // The empty path is listed as existing here and in the next row, so the lookup alone would let
    // it through; an entry with nothing left in it must still open nothing.
    QTest::newRow("empty entry gives nothing") << "" << QStringList{QString()} << ""
                                               << "";
    QTest::newRow("a lone $ gives nothing") << "$" << QStringList{QString()} << ""
                                            << "";
}

void tst_DropRules::associatedDrop() {
    QFETCH(QString, entry);
    QFETCH(QStringList, existing);
    QFETCH(QString, openPath);
    QFETCH(QString, message);
    const QSet<QString> files(existing.begin(), existing.end());
    // The leading :: is needed, as the plain name would find the test slot of this class. The
    // lookup compares whole paths, case included.
    const AssociatedDrop drop =
        ::associatedDrop(entry, [&](const QString& p) { return files.contains(p); });
    QCOMPARE(drop.openPath, openPath);
    QCOMPARE(drop.message, message);
}

QTEST_GUILESS_MAIN(tst_DropRules)
#include "tst_DropRules.moc"
