/*
 * Tests the conversion between the bytes of file names and QString text without losing bytes that
 * are not valid UTF-8. decode turns each such byte into one code unit in the low surrogate range
 * and encode turns it back. shown spells those bytes as \xHH for people, and fromShown reads that
 * spelling again. The last test covers paths in which Qt has already replaced bytes with U+FFFD,
 * which resolved restores by means of the entries on disk.
 */
#include "platform/NativeName.h"
#include "support/TempTree.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_NativeName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesBecomeTextAndBack_data();
    void bytesBecomeTextAndBack();
    void typedEscapesAreBytes_data();
    void typedEscapesAreBytes();
    void aTextNotFromTheSystemIsWrittenAsUtf8();
    void argumentsKeepTheirBytes();
    void aLostByteIsFoundAgain();

private:
    // O_EXCL makes the open fail if the name exists, so true means that a new, distinct file was
    // made.
    bool makeFile(const QByteArray& native) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        return fd >= 0 && ::close(fd) == 0;
    }
};

void tst_NativeName::bytesBecomeTextAndBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("/tmp/a.src") << QStringLiteral("/tmp/a.src")
                           << QStringLiteral("/tmp/a.src");
    // The literal is split because c and e are hex digits and would otherwise be read as part of
    // the \xa8 escape.
    QTest::newRow("utf-8 letters") << QByteArray("pi\xc3\xa8"
                                                 "ce\xe2\x82\xac.src")
                                   << QStringLiteral("pièce€.src") << QStringLiteral("pièce€.src");
    QTest::newRow("four-byte character")
        << QByteArray("\xf0\x9f\x94\xa7.tap") << QStringLiteral("🔧.tap") << QStringLiteral("🔧.tap");
    // An escaped byte is 0xDC00 plus its value: 0xFF becomes 0xDCFF.
    QTest::newRow("a 0xff byte") << QByteArray("part\xff.src")
                                 << QStringLiteral("part") + QChar(0xDCFF) + QStringLiteral(".src")
                                 << QStringLiteral("part\\xFF.src");
    QTest::newRow("latin-1 e grave") << QByteArray("pi\xe8"
                                                   "ce")
                                     << QStringLiteral("pi") + QChar(0xDCE8) + QStringLiteral("ce")
                                     << QStringLiteral("pi\\xE8ce");
    // E2 announces three bytes but only two are there, so each of them is escaped on its own.
    QTest::newRow("cut-off sequence at the end")
        << QByteArray("a\xe2\x82") << QStringLiteral("a") + QChar(0xDCE2) + QChar(0xDC82)
        << QStringLiteral("a\\xE2\\x82");
    // Read loosely, C0 AF would give 0x2F, a slash. Escaping both bytes keeps a path separator
    // from appearing in the text where the name has none.
    QTest::newRow("overlong slash")
        << QByteArray("\xc0\xaf") << QString(QChar(0xDCC0)) + QChar(0xDCAF)
        << QStringLiteral("\\xC0\\xAF");
    // These bytes would decode to U+DCFF, the very unit that stands for a lone byte FF. Accepting
    // them would make encode return one byte instead of three.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xb3\xbf") << QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCBF)
        << QStringLiteral("\\xED\\xB3\\xBF");
    // F4 90 80 80 works out to U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80")
        << QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)
        << QStringLiteral("\\xF4\\x90\\x80\\x80");
    QTest::newRow("stray continuation between letters")
        << QByteArray("\xc3\xa9\x80\xc3\xa9")
        << QStringLiteral("é") + QChar(0xDC80) + QStringLiteral("é") << QStringLiteral("é\\x80é");
    // EF BF BD is valid UTF-8 for U+FFFD, so it is neither escaped nor taken for a lost byte.
    QTest::newRow("replacement character is a letter")
        << QByteArray("a\xef\xbf\xbd") << QStringLiteral("a\uFFFD") << QStringLiteral("a\uFFFD");
}

void tst_NativeName::bytesBecomeTextAndBack() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(NativeName::decode(bytes), text);
    QCOMPARE(NativeName::encode(text), bytes);
    QCOMPARE(NativeName::shown(text), shown);
    // Text and shown form differ exactly in the rows that hold escaped bytes.
    QCOMPARE(NativeName::hasEscapedBytes(text), text != shown);
    QCOMPARE(NativeName::fromShown(shown), text);
}

void tst_NativeName::typedEscapesAreBytes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("small letters") << QStringLiteral("a\\xff.src") << QByteArray("a\xff.src");
    // The two typed bytes together form é. The decode check in the test demands the ordinary
    // letter here, not two escaped units.
    QTest::newRow("bytes that form UTF-8")
        << QStringLiteral("\\xC3\\xA9.src") << QByteArray("\xc3\xa9.src");
    // A byte below 0x80 is valid UTF-8 by itself and is never escaped, so this spelling stays four
    // plain characters.
    QTest::newRow("below 0x80 is text") << QStringLiteral("\\x41") << QByteArray("\\x41");
    // An escape needs two hex digits; anything shorter is left as typed.
    QTest::newRow("one digit") << QStringLiteral("a\\xF") << QByteArray("a\\xF");
    QTest::newRow("not hex") << QStringLiteral("\\xFG") << QByteArray("\\xFG");
}

void tst_NativeName::typedEscapesAreBytes() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    const QString name = NativeName::fromShown(typed);
    QCOMPARE(NativeName::encode(name), bytes);
    QCOMPARE(NativeName::decode(bytes), name);
}

// A surrogate pair whose second half lies in the escape range is a character, not a byte.
void tst_NativeName::aTextNotFromTheSystemIsWrittenAsUtf8() {
    // 0x10CFF less 0x10000 is 0xCFF: its upper bits, 3, give D803 and its low ten bits, 0xFF, give
    // DCFF. encode therefore has to look at the unit before DCFF to tell a pair from a byte.
    const QString pair = QString::fromUtf8("\xf0\x90\xb3\xbf"); // U+10CFF: D803 DCFF
    QCOMPARE(pair.size(), 2);
    QCOMPARE(pair.at(1).unicode(), char16_t(0xDCFF));
    QCOMPARE(NativeName::encode(pair), QByteArray("\xf0\x90\xb3\xbf"));
    QVERIFY(!NativeName::hasEscapedBytes(pair));
    QCOMPARE(NativeName::shown(pair), pair);
}

void tst_NativeName::argumentsKeepTheirBytes() {
    const char* argv[] = {"pelmar-editor", "part\xff.src", "--", "\xc3\xa9.tap"};
    // Four entries give three results: the program name is dropped, while "--" is passed on like
    // any other argument.
    QCOMPARE(NativeName::arguments(4, argv),
             QStringList({QStringLiteral("part") + QChar(0xDCFF) + QStringLiteral(".src"),
                          QStringLiteral("--"), QStringLiteral("é.tap")}));
}

void tst_NativeName::aLostByteIsFoundAgain() {
    TempTree dir;
    const QByteArray folder = QFile::encodeName(dir.root());
    QVERIFY(::mkdir((folder + "/sub\xfe").constData(), 0700) == 0);
    QVERIFY(makeFile(folder + "/sub\xfe/part\xff.src"));
    // Both names turn into the same text, "two", U+FFFD, ".src", which makes the later lookup
    // ambiguous.
    QVERIFY(makeFile(folder + "/two\xf1.src"));
    QVERIFY(makeFile(folder + "/two\xf2.src"));
    // What Qt's classes make of the names: each byte a U+FFFD.
    const QString seen = QFile::decodeName(folder + "/sub\xfe/part\xff.src");
    // Makes sure a byte really was lost, or the next check would prove nothing.
    QVERIFY(seen.contains(QChar(QChar::ReplacementCharacter)));
    // Bytes were lost in the folder name and in the file name, and both have to come back.
    QCOMPARE(NativeName::encode(NativeName::resolved(seen)), folder + "/sub\xfe/part\xff.src");
    // Two entries read the same way: which one is meant cannot be told.
    const QString twice = QFile::decodeName(folder + "/two\xf1.src");
    QCOMPARE(NativeName::resolved(twice), twice);
    // A new file in a folder that is found again.
    const QString fresh = QFile::decodeName(folder + "/sub\xfe/new.src");
    // new.src does not exist, so the folder is restored and the last name is kept as given.
    QCOMPARE(NativeName::encode(NativeName::resolved(fresh)), folder + "/sub\xfe/new.src");
    // A name that exists as written stays as it is.
    QVERIFY(makeFile(folder + "/a\xef\xbf\xbd.src"));
    const QString real = dir.path(QStringLiteral("a\uFFFD.src"));
    QCOMPARE(NativeName::resolved(real), real);
}

QTEST_GUILESS_MAIN(tst_NativeName)
#include "tst_NativeName.moc"
