/*
 * Checks where the editor looks for its own files, given the folder of the program. Each row
 * builds a small tree and names the folder that must be found.
 */
#include "shell/ProgramFolder.h"

#include "support/TempTree.h"

#include <QTest>

class tst_ProgramFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFolderIsFoundWhereTheFilesAre_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        // Both places have a read-me here; the one beside the program wins.
        QTest::newRow("read-me beside the program")
            << QStringList{"bin/readme.txt", "share/pelmar-editor/readme.txt"} << "bin";
        QTest::newRow("installed: bin/ and share/pelmar-editor/")
            << QStringList{"share/pelmar-editor/readme.txt", "share/pelmar-editor/Pelmarhelp.hlp"}
            << "share/pelmar-editor";
        QTest::newRow("nothing anywhere: the program's own folder") << QStringList{} << "bin";
    }
    void theFolderIsFoundWhereTheFilesAre() {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        TempTree tree;
        // Made explicitly because two of the rows put no file into it.
        tree.mkdir(QStringLiteral("bin"));
        for (const QString& f : files)
            tree.write(f, "x");
        QCOMPARE(ProgramFolder::locate(tree.path(QStringLiteral("bin"))), tree.path(found));
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_ProgramFolder.moc"
