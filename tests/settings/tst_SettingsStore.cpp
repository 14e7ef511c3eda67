#include "settings/SettingsStore.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>

namespace {

// QVERIFY returns from this helper alone, so a failed open is recorded while the calling test runs
// on. The destructor of f flushes and closes the file, so the bytes are on disk when the call
// returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// The text in UTF-16LE with its mark, unit by unit.
QByteArray utf16(const QString& text) {
    // Low byte first: the euro sign U+20AC goes out as AC 20. Surrogates are neither checked nor
    // paired, which lets a test produce a lone U+D800 as 00 D8.
    QByteArray out("\xff\xfe");
    for (QChar c : text) {
        out += char(c.unicode() & 0xff);
        out += char(c.unicode() >> 8);
    }
    return out;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_SettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersFollowTheStoreRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << QStringLiteral("193") << 193;
        QTest::newRow("negative") << QStringLiteral("-2147483633") << -2147483633;
        QTest::newRow("0x hex") << QStringLiteral("0x10") << 16;
        QTest::newRow("0X hex") << QStringLiteral("0XfF") << 255;
        QTest::newRow("dollar hex") << QStringLiteral("$800000") << 8388608;
        QTest::newRow("system colour in hex") << QStringLiteral("0x8000000F") << -2147483633;
        QTest::newRow("bare 0x is not hex") << QStringLiteral("0x") << 7;
        QTest::newRow("not a number") << QStringLiteral("eight") << 7;
        QTest::newRow("bad hex") << QStringLiteral("0xZZ") << 7;
        QTest::newRow("empty") << QString() << 7;
        QTest::newRow("too large") << QStringLiteral("99999999999") << 7;
        QTest::newRow("blanks around decimal") << QStringLiteral(" 193 ") << 193;
        QTest::newRow("blanks around 0x hex") << QStringLiteral("\t0x10 ") << 16;
        QTest::newRow("blanks around dollar hex") << QStringLiteral(" $FF\t") << 255;
        QTest::newRow("highest 32-bit hex") << QStringLiteral("0xFFFFFFFF") << -1;
        QTest::newRow("0x hex above 32 bits") << QStringLiteral("0x100000000") << 7;
        QTest::newRow("dollar hex above 32 bits") << QStringLiteral("$100000010") << 7;
        QTest::newRow("negative hex") << QStringLiteral("0x-1") << 7;
    }
    void numbersFollowTheStoreRule() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        s.WriteText(QStringLiteral("Options Settings"), QStringLiteral("FButton1_FontSize"), text);
        QCOMPARE(s.ReadNumber(QStringLiteral("Options Settings"),
                              QStringLiteral("FButton1_FontSize"), 7),
                 expected);
    }

    // The second write differs from the first in letter case, so it must replace 128 with 255 in
    // the same value instead of adding one. The spelling of the first write stays in both the
    // listing and the exported key line.
    void namesIgnoreCaseAndKeepTheirFirstSpelling() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        s.WriteText(QStringLiteral("Options Settings"), QStringLiteral("FButton1_FontColor"),
                    QStringLiteral("128"));
        s.WriteText(QStringLiteral("OPTIONS SETTINGS"), QStringLiteral("fbutton1_fontcolor"),
                    QStringLiteral("255"));
        QCOMPARE(s.ReadNumber(QStringLiteral("options settings"),
                              QStringLiteral("FButton1_Fontcolor"), 0),
                 255);
        const auto values = s.ListSection(QStringLiteral("Options Settings"));
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().first, QStringLiteral("FButton1_FontColor"));
        QVERIFY(s.serialize().contains("[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\"
                                       "Options Settings]"));
    }

    void sectionsListInCreationOrderAndDeleteWithTheirKeys() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        for (const char* n : {"F2", "F0", "F1"})
            s.WriteText(QStringLiteral("MRU Items"), QString::fromLatin1(n),
                        QString::fromLatin1(n));
        QStringList order;
        for (const auto& v : s.ListSection(QStringLiteral("MRU Items")))
            order << v.first;
        QCOMPARE(order,
                 QStringList({QStringLiteral("F2"), QStringLiteral("F0"), QStringLiteral("F1")}));
        s.WriteNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), 3);
        s.WriteFlag(QStringLiteral("Search Items"), QStringLiteral("Item0"), true);
        QCOMPARE(s.ReadText(QStringLiteral("Search Items"), QStringLiteral("Item0"), {}),
                 QStringLiteral("1"));
        s.DeleteSection(QStringLiteral("Search Items"));
        QVERIFY(!s.sectionExists(QStringLiteral("Search Items\\count")));
        QCOMPARE(s.ReadNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), -1),
                 -1);
        QVERIFY(s.ListSection(QStringLiteral("Nowhere")).isEmpty());
    }

    void keyPathsFromTheTopAndNamesWithPoints() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        s.WriteText(QStringLiteral("\\Software\\Pelmar Editor\\Settings\\Search Items"),
                    QStringLiteral("Item0"), QStringLiteral("x"));
        QCOMPARE(s.ReadText(QStringLiteral("Search Items"), QStringLiteral("Item0"), {}),
                 QStringLiteral("x"));
        s.WriteText(QStringLiteral("Main Settings.FindTxt_Items"), QStringLiteral("Count"),
                    QStringLiteral("1"));
        QVERIFY(s.sectionExists(QStringLiteral("Main Settings.FindTxt_Items")));
        QVERIFY(!s.sectionExists(QStringLiteral("Main Settings")));
    }

    void theFileRoundTripsWithOwnerOnlyRights() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/settings.reg"));
        const QString tricky = QStringLiteral("C:\\jobs\\\"quoted\"\nnext = ~ line");
        {
            SettingsStore s(path);
            SettingsBatch batch(s);
            s.WriteText(QStringLiteral("Main Settings"), QStringLiteral("ComboDir_Text"), tricky);
            s.WriteText(QStringLiteral("Main Settings"), QStringLiteral("Empty"), QString());
            s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"),
                        QStringLiteral("16777215"));
            QVERIFY(!QFile::exists(path));
        }
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        SettingsStore again(path);
        QVERIFY(!again.wasDamaged());
        QCOMPARE(
            again.ReadText(QStringLiteral("Main Settings"), QStringLiteral("ComboDir_Text"), {}),
            tricky);
        QVERIFY(again.valueExists(QStringLiteral("main settings"), QStringLiteral("empty")));
        QCOMPARE(again.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 0), 16777215);
    }

    void aFileThatIsNoExportIsSetAsideAndEarlierCopiesKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        // The second round overwrites the good file of the first with new damage. Its copy has to
        // get a name of its own, .bad2, since .bad still holds the first damage.
        for (const QByteArray& damaged : {QByteArray("first damage"), QByteArray("second")}) {
            writeFile(path, damaged);
            SettingsStore s(path);
            QVERIFY(s.wasDamaged());
            QCOMPARE(s.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 16777215),
                     16777215);
            s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"), QStringLiteral("1"));
            // The store s is still open here, so outside a batch a write has to reach the file at
            // once.
            QCOMPARE(
                SettingsStore(path).ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 0),
                1);
        }
        QCOMPARE(readFile(path + QStringLiteral(".bad")), QByteArray("first damage"));
        QCOMPARE(readFile(path + QStringLiteral(".bad2")), QByteArray("second"));
    }

    // The header does not settle the encoding: REGEDIT4 and 5.00 files both occur in UTF-8 without
    // a mark, and REGEDIT4 also in Windows-1252. The reader has to judge by the bytes, and the
    // rows must yield the same text.
    void theFormsTheRegistryEditorWritesAreRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray body = "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\"
                                "Main Settings]\r\n\"ComboDir_Text\"=\"C:\\\\J\xc3\xbcrgen\\\\"
                                "\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d\"\r\n\r\n";
        QTest::newRow("REGEDIT4 in UTF-8") << QByteArray("REGEDIT4") + body;
        // The copy of body is recoded: ü from C3 BC to FC, the euro sign from E2 82 AC to 80, the
        // curly quotes to 93 and 94. FC does not occur in valid UTF-8, which tells the two forms
        // apart.
        QTest::newRow("REGEDIT4 in Windows-1252")
            << QByteArray("REGEDIT4") + QByteArray(body)
                                            .replace("\xc3\xbc", "\xfc")
                                            .replace("\xe2\x82\xac", "\x80")
                                            .replace("\xe2\x80\x9c", "\x93")
                                            .replace("\xe2\x80\x9d", "\x94");
        QTest::newRow("5.00 in UTF-8") << QByteArray("Windows Registry Editor Version 5.00") + body;
        QTest::newRow("5.00 in UTF-8 with its mark")
            << QByteArray("\xef\xbb\xbfWindows Registry Editor Version 5.00") + body;
        const QString text =
            QStringLiteral("Windows Registry Editor Version 5.00") + QString::fromUtf8(body);
        QTest::newRow("5.00 in UTF-16LE with its mark") << utf16(text);
    }
    void theFormsTheRegistryEditorWritesAreRead() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        writeFile(path, bytes);
        SettingsStore s(path);
        QVERIFY(!s.wasDamaged());
        QCOMPARE(s.ReadText(QStringLiteral("Main Settings"), QStringLiteral("ComboDir_Text"), {}),
                 QStringLiteral("C:\\Jürgen\\€ “q”"));
    }

    // The bytes are spelled out in full, with CRLF line ends and an empty line after the header
    // and after the last value. The form depends on the value: REGEDIT4 in Windows-1252 where that
    // can be read back unchanged, else 5.00 in UTF-16LE.
    void theWrittenFileIsWhatARegistryImportReads_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray key =
            "[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\Main Settings]\r\n";
        // Every character has a byte in the ANSI code page: the old form in that code page.
        QTest::newRow("Windows-1252")
            << QStringLiteral("C:\\Jürgen\\€ “q”")
            << QByteArray("REGEDIT4\r\n\r\n") + key +
                   "\"ComboDir_Text\"=\"C:\\\\J\xfcrgen\\\\\x80 \x93q\x94\"\r\n\r\n";
        // One that has none: the newer form, in UTF-16LE with its mark.
        const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n") +
                             QString::fromLatin1(key) +
                             QStringLiteral("\"ComboDir_Text\"=\"加工 ß\"\r\n\r\n");
        QTest::newRow("UTF-16") << QStringLiteral("加工 ß") << utf16(text);
        // Windows-1252 bytes that would read as UTF-8 are not written in that form.
        const QByteArray mojibake =
            utf16(QString(text).replace(QStringLiteral("加工 ß"), QStringLiteral("Ã©")));
        // In Windows-1252 these two characters are the bytes C3 A9, which are also valid UTF-8 for
        // é. Read as UTF-8 the value would come back as é, so the store has to choose UTF-16
        // although both characters have a byte.
        QTest::newRow("ANSI that looks like UTF-8") << QStringLiteral("Ã©") << mojibake;
    }
    void theWrittenFileIsWhatARegistryImportReads() {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        {
            SettingsStore s(path);
            s.WriteText(QStringLiteral("Main Settings"), QStringLiteral("ComboDir_Text"), value);
        }
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(SettingsStore(path).ReadText(QStringLiteral("Main Settings"),
                                              QStringLiteral("ComboDir_Text"), {}),
                 value);
    }

    void linesTheStoreDoesNotKnowAreKeptInTheirKey() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        // The dword, the hex value over two lines, the note and the line without quotes are no
        // text values. They stand between color and after to show that parsing goes on behind them
        // and that they keep their place.
        const QByteArray rich = "[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\Rich]\r\n"
                                "\"color\"=\"255\"\r\n"
                                "\"Depth\"=dword:00000010\r\n"
                                "\"Blob\"=hex:01,02,03,\\\r\n"
                                "  04,05\r\n"
                                "; a note\r\n"
                                "colour = typo\r\n"
                                "\"after\"=\"x\"\r\n";
        writeFile(path, "REGEDIT4\r\n\r\n" + rich +
                            "\r\n[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\Options "
                            "Settings]\r\n\"FButton1_FontSize\"=\"10\"\r\n");
        {
            SettingsStore s(path);
            QVERIFY(!s.wasDamaged());
            QCOMPARE(s.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 0), 255);
            QCOMPARE(s.ReadText(QStringLiteral("Rich"), QStringLiteral("after"), {}), "x");
            QCOMPARE(s.ReadNumber(QStringLiteral("Options Settings"),
                                  QStringLiteral("FButton1_FontSize"), 8),
                     10);
            QCOMPARE(s.ListSection(QStringLiteral("Rich")).size(), 2);
            s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"), QStringLiteral("128"));
        }
        const QByteArray written = readFile(path);
        // The lines are checked as one block, so the loss or move of a single line breaks the
        // match. 255 occurs once in rich, so the replacement touches the color line alone.
        QVERIFY2(written.contains(QByteArray(rich).replace("255", "128")), written.constData());
        QVERIFY(!QFile::exists(path + QStringLiteral(".bad")));
    }

    void whatIsReadIsWrittenSoThatItReadsTheSame_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("lines before the first key") << QByteArray("REGEDIT4\n; note\n\"a\"=\"b\"\n"
                                                                  "[HKEY_CURRENT_USER\\A]\n");
        // [A] and [a] are one key, so 1 and 2 compete for the value v. The hex line ends in a
        // backslash, which in this format joins the next line to it; written carelessly, it would
        // swallow the line that follows.
        QTest::newRow("a key named twice, an open continuation between")
            << QByteArray("REGEDIT4\n[A]\n\"v\"=\"1\"\n\"x\"=hex:01,\\\n[B]\n  lone\n[a]\n"
                          "\"V\"=\"2\"\n  more\n");
        QTest::newRow("value names and texts to escape")
            << QByteArray("REGEDIT4\n[A\\ B ]\n\"q\\\"\\\\\"=\"C:\\\\x\\\\\"\n\"n\"=\"a\\nb\\rc\"\n"
                          "\"e\"=\"\"\n@=\"default\"\n[]\n[x]]\n");
        QTest::newRow("a lone surrogate in UTF-16") << utf16(
            QStringLiteral("REGEDIT4\n[A]\n\"v\"=\"") + QChar(0xD800) + QStringLiteral("\"\n"));
        // FF does not occur in UTF-8, so these bytes cannot be read that way, and Windows-1252
        // assigns no character to 81, 8D, 8F, 90 and 9D. They still have to survive.
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("REGEDIT4\n[A]\n\"v\"=\"\x81\x8d\x8f\x90\x9d\x80\xff\"\n");
        QTest::newRow("deeper than the registry allows")
            << QByteArray("REGEDIT4\n[A]\n\"v\"=\"1\"\n[A" + QByteArray("\\k").repeated(600) +
                          "]\n\"w\"=\"2\"\n[A]\n\"u\"=\"3\"\n");
    }
    // The first serialize may tidy what it read, such as line ends or a key named twice; from then
    // on reading and writing must change nothing. Hence the second output is compared with the
    // first and not with the input.
    void whatIsReadIsWrittenSoThatItReadsTheSame() {
        QFETCH(QByteArray, bytes);
        SettingsStore first(QString(), SettingsStore::Mode::ReadOnly);
        QVERIFY(first.readFrom(bytes));
        const QByteArray once = first.serialize();
        SettingsStore second(QString(), SettingsStore::Mode::ReadOnly);
        QVERIFY(second.readFrom(once));
        QCOMPARE(second.serialize(), once);
    }

    void keysAndValuesInNumbersTakeTheirShareOfTimeAndSpace() {
        // A key path as deep as the registry allows is written once, not once per level.
        QByteArray deep =
            "REGEDIT4\n[HKEY_CURRENT_USER" + QByteArray("\\key").repeated(512) + "]\n\"v\"=\"1\"\n";
        SettingsStore s(QString(), SettingsStore::Mode::ReadOnly);
        QVERIFY(s.readFrom(deep));
        QVERIFY2(s.serialize().size() < 2 * deep.size(), QByteArray::number(s.serialize().size()));
        QCOMPARE(s.ReadText(QStringLiteral("\\key").repeated(512), QStringLiteral("v"), {}),
                 QStringLiteral("1"));
        // A million levels are kept as text, and the store goes without a stack overflow.
        deep = "REGEDIT4\n[HKEY_CURRENT_USER" + QByteArray("\\k").repeated(1'000'000) + "]\n";
        {
            SettingsStore huge(QString(), SettingsStore::Mode::ReadOnly);
            QVERIFY(huge.readFrom(deep));
            QVERIFY(huge.serialize().size() < 2 * deep.size());
        }
        // 80,000 values of one key.
        QByteArray many = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\M]\n";
        for (int i = 0; i < 80'000; ++i)
            many += "\"Item" + QByteArray::number(i) + "\"=\"" + QByteArray::number(i) + "\"\n";
        QVERIFY(s.readFrom(many));
        QCOMPARE(s.valueCount(QStringLiteral("M")), 80'000);
        QCOMPARE(s.ReadNumber(QStringLiteral("M"), QStringLiteral("item79999"), 0), 79'999);
        QCOMPARE(s.presentItemCount(QStringLiteral("M"), 2147483647), 80'000);
        for (int i = 0; i < 80'000; i += 2)
            s.deleteValue(QStringLiteral("M"), QStringLiteral("Item%1").arg(i));
        QCOMPARE(s.ListSection(QStringLiteral("M")).first().first, QStringLiteral("Item1"));
        QCOMPARE(s.ReadNumber(QStringLiteral("M"), QStringLiteral("Item79999"), 0), 79'999);
    }

    void aHugeValueIsReadWithinTheBoundAndKeptWhole() {
        QByteArray file = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\"
                          "Main Settings]\r\n\"FindTxt_Text\"=\"" +
                          QByteArray(10'000'000, 'x') + "\"\r\n\r\n";
        SettingsStore s(QString(), SettingsStore::Mode::ReadOnly);
        QVERIFY(s.readFrom(file));
        // Both ways of reading cut the ten million characters to MaxTextLength, while serialize
        // still gives them whole, so the limit applies to what is handed out and not to what is
        // kept.
        QCOMPARE(
            s.ReadText(QStringLiteral("Main Settings"), QStringLiteral("FindTxt_Text"), {}).size(),
            SettingsStore::MaxTextLength);
        QCOMPARE(s.ListSection(QStringLiteral("Main Settings")).first().second.size(),
                 SettingsStore::MaxTextLength);
        QCOMPARE(s.serialize(), file);
    }

    void readOnlyStoresNeverWrite() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("garbage");
        // The bytes may sit in the buffer of f until it is closed, and the store opened next has
        // to find them in the file.
        f.close();
        SettingsStore s(path, SettingsStore::Mode::ReadOnly);
        s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"), QStringLiteral("1"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".bad")));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("garbage"));
    }

    // On a full file system the file keeps its old content, the failure is told once (not at
    // every change after it) and the next write that fits is made again.
    void aFullFileSystemKeepsTheOldFileAndIsToldOnce() {
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(mountPoint));
        // A small file system of its own, in a mount namespace only the child sees.
        const ChildProcess::Outcome out = ChildProcess::run([&] {
            if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                        "size=64k,mode=0700") != 0)
                return ChildProcess::Unsupported;
            const QString path = mountPoint + QStringLiteral("/settings.reg");
            QStringList told;
            QByteArray old;
            {
                SettingsStore s(path);
                s.setWriteFailureHandler([&](const QString& text) { told << text; });
                s.WriteText(QStringLiteral("Main"), QStringLiteral("Kept"), QStringLiteral("1"));
                old = readFile(path);
                if (!old.contains("Kept") || !told.isEmpty())
                    return 10;
                // Fill what is left.
                QFile filler(mountPoint + QStringLiteral("/filler"));
                if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    return 11;
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size()) {
                }
                filler.close();
                s.WriteText(QStringLiteral("Main"), QStringLiteral("Lost"), QString(40000, u'y'));
                s.WriteText(QStringLiteral("Main"), QStringLiteral("Again"), QStringLiteral("2"));
                if (readFile(path) != old)
                    return 12;
                if (told.size() != 1 || !told.first().contains(path) ||
                    !told.first().contains(QStringLiteral("No space left")))
                    return 13;
                if (QDir(mountPoint).entryList(QDir::Files | QDir::Hidden).size() != 2)
                    return 14; // no temporary file left over
                QFile::remove(mountPoint + QStringLiteral("/filler"));
                if (!s.flush())
                    return 15;
            }
            SettingsStore again(path);
            return again.ReadText(QStringLiteral("Main"), QStringLiteral("Again"), {}) ==
                           QStringLiteral("2")
                       ? 0
                       : 16;
        });
        if (out.code == ChildProcess::Unsupported)
            QSKIP("No mount namespace for a small file system here");
        QCOMPARE(out.code, 0);
    }
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_SettingsStore.moc"
