/*
 * Checks that files survive being loaded and saved: load() gives the raw bytes, the recognised
 * format and a buffer for the editor, and save() turns text and format back into bytes. Most tests
 * write known bytes, load them, save them again and compare what is on disk. Others make a save or
 * a load fail and check that the error is reported and the old content stays. Where the editor's
 * text cannot give the file back, keepsOwnBytes() says so and the loaded bytes are saved instead.
 */
#include "files/DocumentFile.h"
#include "files/Windows1252.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using Encoding = TextFormat::Encoding;
using LineEnd = TextFormat::LineEnd;

namespace {

QByteArray allBytes() {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    return all;
}

// Limits the size of files this process may write, so that a write fails part-way even for
// root; the signal the kernel sends for it is ignored so that write() reports the error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Ignored before the limit falls: the default action for this signal ends the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes first, so that the signal is still ignored while the low limit holds.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class tst_DocumentFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unchangedFileSavesIdentically_data();
    void unchangedFileSavesIdentically();
    void unreadablePathGivesErrorAndNoBytes_data();
    void unreadablePathGivesErrorAndNoBytes();
    void saveIntoMissingFolderReportsError();
    void failedWriteLeavesOldFile();
    void saveOverFolderFails();
    void saveKeepsPermissions_data();
    void saveKeepsPermissions();
    void saveThroughSymlinkWritesTarget();
    void saveAddsBomOnlyWhenFormatHasOne();
    void windows1252SaveNeverWritesAQuestionMark();
    void anyBytesSaveBackUnedited();
    void longLinesAreBrokenOnlyForTheEditor_data();
    void longLinesAreBrokenOnlyForTheEditor();
    void utf16WithMarkIsReadAsText_data();
    void utf16WithMarkIsReadAsText();

private:
    // Shared by the tests, which therefore use different file names; it is deleted with the test
    // object.
    QTemporaryDir m_dir;
};

void tst_DocumentFile::unchangedFileSavesIdentically_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<LineEnd>("lineEnd");

    // The expected line end is the first one in the bytes, as in the mixed row, which begins with
    // CRLF. With none at all, as here, CrLf is expected.
    QTest::newRow("empty") << QByteArray() << Encoding::Ascii << false << LineEnd::CrLf;
    QTest::newRow("ascii crlf") << QByteArray("N10 G90\r\nN20 X1\r\n") << Encoding::Ascii << false
                                << LineEnd::CrLf;
    QTest::newRow("ascii lf") << QByteArray("N10 G90\nN20 X1\n") << Encoding::Ascii << false
                              << LineEnd::Lf;
    QTest::newRow("ascii cr") << QByteArray("N10 G90\rN20 X1\r") << Encoding::Ascii << false
                              << LineEnd::Cr;
    QTest::newRow("mixed line ends")
        << QByteArray("a\r\nb\nc\rd\n\r\n") << Encoding::Ascii << false << LineEnd::CrLf;
    QTest::newRow("utf8") << QByteArray("\xC3\x84nderung\r\n\xE2\x82\xAC 5\r\n") << Encoding::Utf8
                          << false << LineEnd::CrLf;
    QTest::newRow("utf8 with bom")
        << QByteArray("\xEF\xBB\xBFMa\xC3\x9F\n") << Encoding::Utf8 << true << LineEnd::Lf;
    // LF (0x0A) comes before CR (0x0D), hence Lf. 0x80 right after 0x7F is not valid UTF-8, so the
    // bytes are taken for Windows-1252.
    QTest::newRow("windows-1252, all 256 bytes")
        << allBytes() << Encoding::Windows1252 << false << LineEnd::Lf;
    QTest::newRow("no final line end")
        << QByteArray("x\r\ny") << Encoding::Ascii << false << LineEnd::CrLf;
    // The length is given because the constructor would otherwise stop at the NUL.
    QTest::newRow("nul bytes") << QByteArray("a\0b\r\n", 5) << Encoding::Ascii << false
                               << LineEnd::CrLf;
}

void tst_DocumentFile::unchangedFileSavesIdentically() {
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(LineEnd, lineEnd);
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.src"));
    writeFile(path, bytes);

    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    QCOMPARE(loaded.bytes, bytes);
    QCOMPARE(loaded.format.encoding, encoding);
    QCOMPARE(loaded.format.bom, bom);
    QCOMPARE(loaded.format.lineEnd, lineEnd);
    // The mark is recorded in the format and left out of the editor's text; in UTF-8 it takes
    // three bytes.
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    QCOMPARE(loaded.buffer().toByteArray(),
             encoding == Encoding::Windows1252 ? Windows1252::toUtf8(body) : body);
    // False means that text and format are enough to make the file again, which the second half of
    // the test then does.
    QVERIFY(!loaded.keepsOwnBytes());

    // What the editor would hold: a copy of the buffer, saved back with the recorded format.
    const QByteArray editorBuffer = loaded.buffer().toByteArray();
    // Without this, a save that wrote nothing would pass too.
    writeFile(path, "something else entirely");
    const QString error = DocumentFile::save(path, editorBuffer, loaded.format);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(path), bytes);
}

void tst_DocumentFile::unreadablePathGivesErrorAndNoBytes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder") << m_dir.path() << QString();
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("nothing.src"))
                                  << QStringLiteral("No such file");
    QTest::newRow("missing folder")
        << m_dir.filePath(QStringLiteral("no/such.src")) << QStringLiteral("No such file");
    // Reading from this device never ends, so load() has to refuse it by its kind and not by what
    // it reads.
    QTest::newRow("device") << QStringLiteral("/dev/zero") << QStringLiteral("not a regular");
    // The superuser may read a file whatever its permissions, so the row would fail for root.
    if (geteuid() != 0) {
        const QString locked = m_dir.filePath(QStringLiteral("locked.src"));
        writeFile(locked, "secret");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        QTest::newRow("no rights") << locked << QStringLiteral("Permission denied");
    }
}

void tst_DocumentFile::unreadablePathGivesErrorAndNoBytes() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    QVERIFY(!loaded.ok());
    QVERIFY2(loaded.error.contains(path), qPrintable(loaded.error));
    if (!reason.isEmpty())
        QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
    QVERIFY(loaded.bytes.isEmpty());
}

void tst_DocumentFile::saveIntoMissingFolderReportsError() {
    // A file where the path needs a folder stops root as well, which missing rights would not.
    const QString notAFolder = m_dir.filePath(QStringLiteral("plain.txt"));
    writeFile(notAFolder, "I am a file");
    const QString path = notAFolder + QStringLiteral("/part.src");
    const QString error = DocumentFile::save(path, QByteArray("N10\r\n"), TextFormat{});
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(readFile(notAFolder), QByteArray("I am a file"));
}

void tst_DocumentFile::failedWriteLeavesOldFile() {
    // A folder of its own, so that the listing at the end shows only what this test leaves behind.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tap"));
    const QByteArray old = "N10 old contents\r\n";
    writeFile(path, old);
    QString error;
    {
        // 100000 bytes are too many for a limit of 4096, so the save fails on the way. The limit
        // holds for the whole process, which is why the block ends it before the checks.
        FileSizeLimit limit(4096);
        error = DocumentFile::save(path, QByteArray(100000, 'x'), TextFormat{});
    }
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("too large")), qPrintable(error));
    QCOMPARE(readFile(path), old);
    // The temporary file is gone too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("big.tap")});
}

void tst_DocumentFile::saveOverFolderFails() {
    const QString folder = m_dir.filePath(QStringLiteral("sub.src"));
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/inside"), "keep");
    const QString error = DocumentFile::save(folder, QByteArray("x"), TextFormat{});
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(readFile(folder + QStringLiteral("/inside")), QByteArray("keep"));
}

void tst_DocumentFile::saveKeepsPermissions_data() {
    QTest::addColumn<int>("permissions");
    // In octal the rows are 0600, 0644 and 0750. No single default for new files could pass all
    // three, so the rights must come from the old file.
    QTest::newRow("owner read-write only") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTest::newRow("group and others may read")
        << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
               QFileDevice::ReadOther);
    QTest::newRow("executable") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup);
}

void tst_DocumentFile::saveKeepsPermissions() {
    QFETCH(int, permissions);
    const QString path = m_dir.filePath(QStringLiteral("perm.src"));
    writeFile(path, "old");
    const auto perms = QFileDevice::Permissions::fromInt(permissions);
    QVERIFY(QFile::setPermissions(path, perms));
    const QString error = DocumentFile::save(path, QByteArray("new"), TextFormat{});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("new"));
    // The user bits QFileInfo adds mirror the owner bits; compare what was set.
    const auto mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(path).permissions() & mask, perms);
}

void tst_DocumentFile::saveThroughSymlinkWritesTarget() {
    const QString target = m_dir.filePath(QStringLiteral("real.src"));
    const QString link = m_dir.filePath(QStringLiteral("link.src"));
    writeFile(target, "old");
    QVERIFY(QFile::link(target, link));
    const QString error = DocumentFile::save(link, QByteArray("new"), TextFormat{});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A save that renames a new file onto the given path would leave a plain file here and the old
    // text in the target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), QByteArray("new"));
}

void tst_DocumentFile::saveAddsBomOnlyWhenFormatHasOne() {
    const QString path = m_dir.filePath(QStringLiteral("bom.txt"));
    TextFormat withBom;
    withBom.encoding = Encoding::Utf8;
    withBom.bom = true;
    QVERIFY(DocumentFile::save(path, QByteArray("abc"), withBom).isEmpty());
    // The literal is split because a, b and c are hex digits and would be read as part of the
    // escape before them.
    QCOMPARE(readFile(path), QByteArray("\xEF\xBB\xBF"
                                        "abc"));
    // Without a format the bytes go out as given. Nothing is taken over from the file that is
    // there, which still begins with a mark.
    QVERIFY(DocumentFile::save(path, QByteArray("{\\rtf1 x}")).isEmpty());
    QCOMPARE(readFile(path), QByteArray("{\\rtf1 x}"));
}

void tst_DocumentFile::windows1252SaveNeverWritesAQuestionMark() {
    const QString path = m_dir.filePath(QStringLiteral("cp.src"));
    writeFile(path, "old");
    TextFormat cp1252;
    cp1252.encoding = Encoding::Windows1252;
    // The euro sign has the code 0x80 in Windows-1252, the Chinese character has none. One such
    // character makes the whole save fail, and the old file stays.
    const QByteArray text = u"\u20AC \u4E2D"_qs.toUtf8();
    QVERIFY(!DocumentFile::canHold(text, cp1252));
    QVERIFY(DocumentFile::canHold(text, TextFormat{}));
    QVERIFY(!DocumentFile::save(path, text, cp1252).isEmpty());
    QCOMPARE(readFile(path), QByteArray("old"));
    QVERIFY(DocumentFile::save(path, u"\u20AC \u2013"_qs.toUtf8(), cp1252).isEmpty());
    QCOMPARE(readFile(path), QByteArray("\x80 \x96"));
}

// Pieces of every kind a file may hold, put together at random: the editor always gets valid
// UTF-8, and the unedited save gives the same bytes.
void tst_DocumentFile::anyBytesSaveBackUnedited() {
    // Among them are single bytes that are not UTF-8, a surrogate written as UTF-8 (ED A0 80) and
    // the five codes Windows-1252 leaves undefined. The long piece is one byte short of the limit,
    // so with a few plain bytes after it the line has to be broken.
    const QList<QByteArray> pieces = {"N10 G01",
                                      "\r\n",
                                      "\n",
                                      "\r",
                                      "\xEF\xBB\xBF",
                                      "\xFF\xFE",
                                      "\xFE\xFF",
                                      QByteArray("N\0001\0", 4),
                                      QByteArray("\0N\0001", 4),
                                      "\x00\xD8",
                                      "\x3D\xD8\x00\xDE",
                                      "{\\rtf1 ",
                                      "\xC3\x9F",
                                      "\xE2\x82\xAC",
                                      "\xF0\x9F\x98\x80",
                                      "\x80",
                                      "\x81\x8D\x8F\x90\x9D",
                                      "\xFF",
                                      "\xC3",
                                      "\xED\xA0\x80",
                                      QByteArray(1, '\0'),
                                      QByteArray(DocumentFile::LineLimit - 1, 'x')};
    // A fixed seed gives the same files in every run, so a failure can be repeated.
    QRandomGenerator random(20261222);
    const QString path = m_dir.filePath(QStringLiteral("any.src"));
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        for (int n = random.bounded(7); n > 0; --n)
            bytes += pieces[random.bounded(int(pieces.size()))];
        writeFile(path, bytes);
        const DocumentFile::Loaded loaded = DocumentFile::load(path);
        QVERIFY(loaded.ok());
        QCOMPARE(loaded.bytes, bytes);
        // RTF is left out of the UTF-8 check; its bytes only have to come back.
        if (!loaded.format.rtf)
            QVERIFY2(TextFormat::isValidUtf8(loaded.buffer()), bytes.toHex().constData());
        const QByteArray editorText = loaded.buffer().toByteArray();
        // If the editor's text cannot give the file back, for instance because a long line was
        // broken, the loaded bytes are saved without a format. Otherwise the text is saved with
        // the recorded format.
        const QString error = loaded.keepsOwnBytes()
                                  ? DocumentFile::save(path, loaded.bytes)
                                  : DocumentFile::save(path, editorText, loaded.format);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(readFile(path) == bytes, bytes.toHex().constData());
    }
}

void tst_DocumentFile::longLinesAreBrokenOnlyForTheEditor_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines"); // in the editor's text
    QTest::addColumn<bool>("broken");
    const qsizetype limit = DocumentFile::LineLimit;
    // A line end at the very end counts as an empty last line, hence 2 without a break. The limit
    // covers the line without its line end.
    QTest::newRow("at the limit") << QByteArray(limit, 'x') + "\r\n" << 2 << false;
    QTest::newRow("one beyond") << QByteArray(limit + 1, 'x') << 2 << true;
    // A line of exactly the limit stays whole, and 2 * limit + 5 bytes need three lines: four in
    // all.
    QTest::newRow("CR line ends") << QByteArray(limit, 'x') + "\r" + QByteArray(2 * limit + 5, 'y')
                                  << 4 << true;
    // 0xDF becomes two bytes in UTF-8, and the limit applies to those: two full lines and an empty
    // one.
    QTest::newRow("Windows-1252, each byte two in UTF-8") << QByteArray(limit, '\xDF') + "\n"
                                                          << 3 << true;
    QByteArray threes;
    // Adds whole three-byte characters, so the text ends at most 12 bytes beyond the limit and two
    // lines are enough.
    while (threes.size() < limit + 10)
        threes += "\xE2\x82\xAC";
    QTest::newRow("UTF-8, never cut inside a character") << threes << 2 << true;
}

void tst_DocumentFile::longLinesAreBrokenOnlyForTheEditor() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(bool, broken);
    const QString path = m_dir.filePath(QStringLiteral("long.tap"));
    writeFile(path, bytes);
    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    QVERIFY(loaded.ok());
    const QByteArray text = loaded.buffer().toByteArray();
    QCOMPARE(loaded.linesBroken, broken);
    // A broken line puts line ends in the text that the file does not have, so the text can no
    // longer be saved in its place.
    QCOMPARE(loaded.keepsOwnBytes(), broken);
    // With the line ends taken out on both sides, the rest must be the same: breaking adds the
    // file's own line end and changes nothing else.
    QCOMPARE(QByteArray(text).replace(loaded.format.lineEndBytes().toByteArray(), ""),
             QByteArray(loaded.format.encoding == Encoding::Windows1252 ? Windows1252::toUtf8(bytes)
                                                                        : bytes)
                 .replace(loaded.format.lineEndBytes().toByteArray(), ""));
    QVERIFY(TextFormat::isValidUtf8(text));
    // CRLF is replaced first. The other way round, its CR would turn into a second line.
    const QList<QByteArray> parts =
        QByteArray(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    QCOMPARE(parts.size(), lines);
    for (const QByteArray& part : parts)
        QVERIFY(part.size() <= DocumentFile::LineLimit);
}

// A file that begins with a UTF-16 mark is text: the editor gets its characters, an unedited
// save gives its bytes, an edited one UTF-16 of the same order after the same mark. Bytes after
// a mark that are not UTF-16 (an odd count, a surrogate without its pair) stay Windows-1252.
void tst_DocumentFile::utf16WithMarkIsReadAsText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("text"); // what the editor holds, as UTF-8
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("editedBytes"); // after "!" is appended

    // In "\0001" a NUL is followed by the digit 1, since an octal escape takes at most three
    // digits. The mark and five characters of two bytes make 12.
    QTest::newRow("little-endian")
        << QByteArray("\xFF\xFEN\0001\0\r\0\n\0\xC4\0", 12) << Encoding::Utf16Le
        << QByteArray("N1\r\n\xC3\x84") << LineEnd::CrLf
        << QByteArray("\xFF\xFEN\0001\0\r\0\n\0\xC4\0!\0", 14);
    QTest::newRow("big-endian, lf") << QByteArray("\xFE\xFF\0N\0\n\x20\xAC", 8) << Encoding::Utf16Be
                                    << QByteArray("N\n\xE2\x82\xAC") << LineEnd::Lf
                                    << QByteArray("\xFE\xFF\0N\0\n\x20\xAC\0!", 10);
    QTest::newRow("little-endian, a pair and a nul")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE\0\0", 8) << Encoding::Utf16Le
        << QByteArray("\xF0\x9F\x98\x80\0", 5) << LineEnd::CrLf
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE\0\0!\0", 10);
    // The encoding is remembered even without text: a ! typed into the empty file is written as 21
    // 00 after the mark.
    QTest::newRow("mark alone") << QByteArray("\xFF\xFE") << Encoding::Utf16Le << QByteArray()
                                << LineEnd::CrLf << QByteArray("\xFF\xFE!\0", 4);
    // Here FF and FE are not a mark but the letters ÿ and þ, which is why they show up in the
    // text.
    QTest::newRow("odd count stays windows-1252")
        << QByteArray("\xFF\xFEN\0001", 5) << Encoding::Windows1252
        << QByteArray("\xC3\xBF\xC3\xBEN\0001", 7) << LineEnd::CrLf
        << QByteArray("\xFF\xFEN\0001!", 6);
    // D800 needs a second half between DC00 and DFFF, but 004E follows.
    QTest::newRow("lone surrogate stays windows-1252")
        << QByteArray("\xFE\xFF\xD8\x00\0N", 6) << Encoding::Windows1252
        << QByteArray("\xC3\xBE\xC3\xBF\xC3\x98\0\0N", 9) << LineEnd::CrLf
        << QByteArray("\xFE\xFF\xD8\x00\0N!", 7);
}

void tst_DocumentFile::utf16WithMarkIsReadAsText() {
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, text);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, editedBytes);
    const QString path = m_dir.filePath(QStringLiteral("wide.src"));
    writeFile(path, bytes);

    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    QCOMPARE(loaded.format.encoding, encoding);
    QCOMPARE(loaded.format.lineEnd, lineEnd);
    QCOMPARE(loaded.buffer().toByteArray(), text);

    writeFile(path, "other");
    QString error = DocumentFile::save(path, loaded.buffer(), loaded.format);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(path), bytes);

    // The appended ! is plain ASCII, so only the format can tell save() whether to write it as one
    // byte or two, and in which order.
    error = DocumentFile::save(path, text + '!', loaded.format);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(path), editedBytes);
}

QTEST_GUILESS_MAIN(tst_DocumentFile)
#include "tst_DocumentFile.moc"
