/*
 * Tests which files count as the program's own types and that the code agrees with the packaging
 * files. initTestCase runs first and puts a made-up program folder into XDG_DATA_DIRS, which
 * changes the environment of the whole process. The type lookups in filesOfOurTypes come after it
 * and rely on that folder's definitions.
 */
#include "platform/OwnFileTypes.h"

#include "support/SourceTree.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so the test would find no types in it.
QByteArray readSource(const QString& rel) {
    QFile f(sourceFile(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The types are those the package installs, resolved by the shared MIME database once it has
// read the definitions shipped beside a program that is not installed for the desktop.
class tst_OwnFileTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A program folder as the build tree lays it out: the definitions in mime/packages/.
        QVERIFY(QDir().mkpath(m_program.path(QStringLiteral("bin/mime/packages"))));
        // The definitions are found under mime/packages of the folder passed in, so they go below
        // bin and not below the root.
        QVERIFY(QFile::copy(sourceFile(QStringLiteral("packaging/pelmar-editor-mime.xml")),
                            m_program.path(QStringLiteral("bin/mime/packages/pelmar-editor.xml"))));
        const QString bin = m_program.path(QStringLiteral("bin"));
        // The return value is the cleaned path of the folder that was added, or an empty string
        // when nothing was added.
        QCOMPARE(OwnFileTypes::readDefinitionsBeside(bin), QDir::cleanPath(bin));
        QVERIFY(qEnvironmentVariable("XDG_DATA_DIRS").startsWith(QDir::cleanPath(bin) + u':'));
        // Once the folder is among the data folders it is not added again.
        const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
        QCOMPARE(OwnFileTypes::readDefinitionsBeside(bin), QString());
        QCOMPARE(qEnvironmentVariable("XDG_DATA_DIRS"), dirs);
        // A folder without definitions adds nothing.
        QCOMPARE(OwnFileTypes::readDefinitionsBeside(m_program.root()), QString());
    }

    void theTypesAreThoseThePackageInstalls() {
        const QByteArray xml = readSource(QStringLiteral("packaging/pelmar-editor-mime.xml"));
        QStringList defined;
        static const QRegularExpression type(QStringLiteral("<mime-type type=\"([^\"]+)\""));
        for (auto it = type.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
            defined << it.next().captured(1);
        // Lists are compared element by element, so names(), the XML and the desktop entry must
        // agree in order as well as in content.
        QCOMPARE(OwnFileTypes::names(), defined);
        const QByteArray desktop = readSource(QStringLiteral("packaging/pelmar-editor.desktop"));
        // The multiline option lets ^ and $ match at each line; without it they would match only
        // at the ends of the whole file.
        static const QRegularExpression mimeLine(QStringLiteral("^MimeType=(.*)$"),
                                                 QRegularExpression::MultilineOption);
        const QString listed = mimeLine.match(QString::fromUtf8(desktop)).captured(1);
        // A closing semicolon would leave an empty last part: "a;b;" has to give two types, hence
        // SkipEmptyParts.
        QCOMPARE(listed.split(u';', Qt::SkipEmptyParts), defined);
    }

    void filesOfOurTypes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        QTest::newRow("program") << "BRKT100.src" << true;
        QTest::newRow("program in capitals") << "BRKT100.SRC" << true;
        QTest::newRow("use file") << "tools.use" << true;
        QTest::newRow("list") << "BRKT100.lst" << true;
        QTest::newRow("listing") << "BRKT100.lis" << true;
        QTest::newRow("tape") << "BRKT100.tap" << true;
        QTest::newRow("plain text") << "readme.txt" << false;
        QTest::newRow("no extension") << "NOTES" << false;
        // The name also tells the test what to make: a slash at the end asks for a folder, a minus
        // in front for a path that is not created.
        QTest::newRow("a folder named as a program") << "release.src/" << false;
        QTest::newRow("missing") << "-gone.src" << false;
    }
    void filesOfOurTypes() {
        QFETCH(QString, name);
        QFETCH(bool, own);
        QString path;
        if (name.endsWith(u'/')) {
            path = m_files.path(name.chopped(1));
            QVERIFY(QDir().mkpath(path));
        } else if (name.startsWith(u'-')) {
            path = m_files.path(name.mid(1));
        } else {
            // Each file written gets the same content, so differing results come from the names.
            path = m_files.write(name, "N10 G01 X1.\r\n");
        }
        QCOMPARE(OwnFileTypes::isOwn(path), own);
    }

private:
    TempTree m_program;
    // Shared by all rows and not emptied between them, so no other row may create gone.src.
    TempTree m_files;
};

QTEST_GUILESS_MAIN(tst_OwnFileTypes)
#include "tst_OwnFileTypes.moc"
