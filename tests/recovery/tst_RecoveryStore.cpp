/*
 * Checks how the text of open documents is kept for recovery and offered again after the program
 * has ended. A RecoverySnapshot describes a document in a text header and encodes its body,
 * RecoveryStore writes both to one file and finds the files left by ended processes, and
 * RecoveryWriter does the encoding and writing on its own thread. Most tests write through one of
 * these and read back through orphans() and readBody(). The snapshots belong by default to a
 * process from an earlier boot, since those of a running one would not be offered.
 */
#include "files/DocumentFile.h"
#include "files/RtfReader.h"
#include "recovery/RecoveryStore.h"
#include "recovery/RecoveryWriter.h"

#include "support/TempTree.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>

// Both types are columns in the tables below; the macro has to stand at global scope.
Q_DECLARE_METATYPE(ProcessIdentity)
Q_DECLARE_METATYPE(TextFormat)

namespace {

// The permission bits alone, without the file type. A failed stat gives -1, which no real mode
// equals, so the check fails with a clear value.
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// This process with another boot id. The host stays the same, which matters: a snapshot from
// another host is not offered.
ProcessIdentity ended() {
    ProcessIdentity p = ProcessIdentity::current();
    p.bootId = QStringLiteral("a boot before this one");
    return p;
}

RecoverySnapshot snapshotOf(const QString& path, ProcessIdentity process = ended()) {
    RecoverySnapshot s;
    s.path = path;
    s.caption = path.section(QLatin1Char('/'), -1);
    // The 123 milliseconds show that the header keeps the time finer than whole seconds.
    s.snapshotTime = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    s.process = process;
    return s;
}

TextFormat formatOf(TextFormat::Encoding e, bool bom, TextFormat::LineEnd le, bool rtf = false) {
    TextFormat f;
    f.encoding = e;
    f.bom = bom;
    f.lineEnd = le;
    f.rtf = rtf;
    return f;
}

} // namespace

class tst_RecoveryStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each row of each test, so every row starts with a fresh folder. The
    // _data slots run earlier than that and must not use m_tree or m_store.
    void init() {
        m_tree = std::make_unique<TempTree>();
        m_store = std::make_unique<RecoveryStore>(m_tree->path(QStringLiteral("state/recovery")));
    }

    void headerKeepsEveryField_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<bool>("timed");
        QTest::newRow("plain path") << QStringLiteral("/work/part.src") << false << true;
        // The header has one field per line, so a line break in a name must be escaped. The
        // percent sign needs it too, or the %20 in this name would come back as a blank.
        QTest::newRow("blanks, percent, colon and a line break")
            << QStringLiteral("/w/a b%20:c\nd: e.src") << false << true;
        QTest::newRow("letters beyond ASCII") << u"/w/\u00E9t\u00E9 \u4E2D.tap"_qs << false << true;
        // Kept as the file system's bytes (NativeName): the name comes back as it was.
        QTest::newRow("a byte that is not UTF-8")
            << QStringLiteral("/w/part") + QChar(0xDCFF) + QStringLiteral(".src") << false << true;
        QTest::newRow("new document, no file time") << QStringLiteral("untitled7") << true << false;
    }
    void headerKeepsEveryField() {
        QFETCH(QString, path);
        QFETCH(bool, untitled);
        QFETCH(bool, timed);
        RecoverySnapshot s = snapshotOf(path);
        s.untitled = untitled;
        // The two formats differ in encoding, BOM, line end and RTF flag, so a header that mixed
        // them up in any of these would be noticed.
        s.format = formatOf(TextFormat::Encoding::Windows1252, false, TextFormat::LineEnd::Cr);
        s.bodyFormat = formatOf(TextFormat::Encoding::Utf8, true, TextFormat::LineEnd::Lf, true);
        if (timed)
            s.recordedTime = FileTime(1700000000, 999999999);
        s.bodySize = 42;
        const QByteArray header = s.header();
        if (QTest::currentDataTag() == QByteArray("a byte that is not UTF-8"))
            QVERIFY2(header.contains("\npath: /w/part%FF.src\n"), header.constData());
        qsizetype size = 0;
        // The text after the header must not be counted in size, which tells a reader where the
        // body begins. Comparing the body with the stated size of 42 is not part of parsing: four
        // bytes follow here and the header is still accepted.
        const auto back = RecoverySnapshot::parseHeader(header + "body", &size);
        QVERIFY(back);
        QCOMPARE(size, header.size());
        QCOMPARE(back->path, s.path);
        QCOMPARE(back->caption, s.caption);
        QCOMPARE(back->untitled, untitled);
        QCOMPARE(back->format, s.format);
        QCOMPARE(back->bodyFormat, s.bodyFormat);
        QCOMPARE(back->recordedTime, s.recordedTime);
        QCOMPARE(back->snapshotTime, s.snapshotTime);
        QCOMPARE(back->process, s.process);
        QCOMPARE(back->bodySize, 42);
    }

    // Each row damages one thing in a good header. The replacements rely on the exact text of the
    // default fields, such as "body-size: 0" and "encoding: ascii"; if that text changes, nothing
    // is replaced, the header stays good and the row fails.
    void damagedHeadersAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        RecoverySnapshot s = snapshotOf(QStringLiteral("/w/p.src"));
        const QByteArray good = s.header();
        QTest::newRow("empty") << QByteArray();
        // The new first line is 18 bytes long with its line break and takes the place of the first
        // 18 bytes of the good header.
        QTest::newRow("another magic") << QByteArray("PELMAR-RECOVERY 2\n") + good.mid(18);
        QTest::newRow("cut before its end") << good.left(good.size() - 1);
        // Renaming the field keeps the number of lines, so it has to be missed by name.
        QTest::newRow("a field missing") << QByteArray(good).replace("pid: ", "pod: ");
        QTest::newRow("a number that is not")
            << QByteArray(good).replace("body-size: 0", "body-size: x");
        QTest::newRow("a negative size")
            << QByteArray(good).replace("body-size: 0", "body-size: -1");
        QTest::newRow("an unknown encoding")
            << QByteArray(good).replace("encoding: ascii", "encoding: ebcdic");
        QTest::newRow("a line without a value")
            << QByteArray(good).replace("untitled: 0\n", "untitled\n");
        // One more than 999999999, the largest value, which headerKeepsEveryField stores and reads
        // back.
        QTest::newRow("nanoseconds out of range") << QByteArray(good).replace(
            "snapshot-time", "recorded-time: 1 1000000000\nsnapshot-time");
    }
    void damagedHeadersAreRefused() {
        QFETCH(QByteArray, bytes);
        // The size pointer may be null when the caller does not need it.
        QVERIFY(!RecoverySnapshot::parseHeader(bytes, nullptr));
    }

    // The kept bytes are what Save writes for the text in the document's format.
    void keptBytesAreWhatSaveWrites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextFormat>("format");
        QTest::addColumn<int>("keptAs");
        using E = TextFormat::Encoding;
        using L = TextFormat::LineEnd;
        QTest::newRow("UTF-8") << u"caf\u00E9\n"_qs << formatOf(E::Utf8, false, L::Lf)
                               << int(E::Utf8);
        QTest::newRow("UTF-8 with a BOM")
            << u"caf\u00E9\r\n"_qs << formatOf(E::Utf8, true, L::CrLf) << int(E::Utf8);
        QTest::newRow("Windows-1252")
            << u"Ma\u00DF \u20AC\r\n"_qs << formatOf(E::Windows1252, false, L::CrLf)
            << int(E::Windows1252);
        QTest::newRow("ASCII") << QStringLiteral("G01 X1\r") << formatOf(E::Ascii, false, L::Cr)
                               << int(E::Ascii);
        // ASCII has no byte for this letter, so the body goes over to UTF-8, while a text within
        // ASCII keeps its encoding as in the row above.
        QTest::newRow("ASCII that took a character beyond it")
            << u"G01 \u00E9\n"_qs << formatOf(E::Ascii, false, L::Lf) << int(E::Utf8);
    }
    void keptBytesAreWhatSaveWrites() {
        QFETCH(QString, text);
        QFETCH(TextFormat, format);
        QFETCH(int, keptAs);
        const QByteArray utf8 = text.toUtf8();
        const QString saved = m_tree->path(QStringLiteral("saved.src"));
        // The expected bytes come from a real save and are not spelled out here, so a change in
        // how Save encodes has to be matched by the snapshot.
        QVERIFY(DocumentFile::save(saved, utf8, format.savedWith(utf8)).isEmpty());
        RecoverySnapshot s = snapshotOf(saved);
        s.format = format;
        // Sets s.bodyFormat as well as returning the bytes, so the checks of bodyFormat and
        // editorText have to come after it.
        const RecoverySnapshot::Bytes bytes = s.encode(utf8, nullptr, false);
        QCOMPARE(int(s.bodyFormat.encoding), keptAs);
        // The kept bytes come in two parts, and body() is given the text again. Joined, they must
        // equal the saved file, BOM included.
        const QByteArray kept = bytes.head.toByteArray() + bytes.body(utf8).toByteArray();
        QCOMPARE(kept, m_tree->read(saved));
        // The way back: the stored bytes must give the editor the same UTF-8 text that was
        // encoded.
        QCOMPARE(s.editorText(kept), utf8);
    }

    // A character Windows-1252 has no byte for: kept as UTF-8, as the answer Yes saves it; the
    // document keeps its format, so Save asks again.
    void textWindows1252CannotHoldIsKeptAsUtf8() {
        const QByteArray utf8 = u"Ma\u00DF \u4E2D\r\n"_qs.toUtf8();
        RecoverySnapshot s = snapshotOf(QStringLiteral("/w/p.src"));
        s.format = formatOf(TextFormat::Encoding::Windows1252, false, TextFormat::LineEnd::CrLf);
        const RecoverySnapshot::Bytes bytes = s.encode(utf8, nullptr, false);
        // The two formats part here: bodyFormat says how the kept bytes are to be read, and format
        // says what the document still is.
        QCOMPARE(s.bodyFormat.encoding, TextFormat::Encoding::Utf8);
        QCOMPARE(s.format.encoding, TextFormat::Encoding::Windows1252);
        QCOMPARE(bytes.body(utf8).toByteArray(), utf8);
    }

    void writtenSnapshotIsPrivateAndReadsBack() {
        RecoverySnapshot s = snapshotOf(QStringLiteral("/w/p.src"));
        const QString name = RecoveryStore::newName();
        // write returns an error text, so an empty result means success.
        QVERIFY(m_store->write(name, s, "\xEF\xBB\xBF", "body\r\n").isEmpty());
        // The folder and the file are open to their owner alone, since they hold the text of
        // documents.
        QCOMPARE(modeOf(m_store->folder()), 0700);
        QCOMPARE(modeOf(QDir(m_store->folder()).filePath(name)), 0600);
        const QList<RecoveryStore::Entry> found = m_store->orphans();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].name, name);
        // The size is not set on s. The store counts it from both parts: 3 bytes of BOM and 6 of
        // "body\r\n" make 9.
        QCOMPARE(found[0].snapshot.bodySize, 9);
        QCOMPARE(m_store->readBody(found[0]), QByteArray("\xEF\xBB\xBF"
                                                         "body\r\n"));
        // Written again, the file is replaced whole; nothing else is left in the folder.
        QVERIFY(m_store->write(name, s, {}, "new").isEmpty());
        // value(0) gives an empty entry if nothing was found, so the comparison fails where an
        // index would run past the end.
        QCOMPARE(m_store->readBody(m_store->orphans().value(0)), QByteArray("new"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // be found.
        QCOMPARE(QDir(m_store->folder()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        m_store->remove(name);
        QVERIFY(m_store->orphans().isEmpty());
    }

    // Only a snapshot whose process has certainly ended is offered.
    void snapshotsOfRunningProcessesArePassedOver_data() {
        QTest::addColumn<ProcessIdentity>("process");
        QTest::addColumn<bool>("offered");
        const ProcessIdentity me = ProcessIdentity::current();
        QTest::newRow("this process") << me << false;
        ProcessIdentity p = me;
        p.bootId = QStringLiteral("another boot");
        QTest::newRow("a process of an earlier boot") << p << true;
        p = me;
        // The process number is in use, but its holder started at another time, so the process
        // that wrote the snapshot has ended.
        p.startTime = me.startTime + 1000;
        QTest::newRow("its number taken by another process since") << p << true;
        p = me;
        p.pid = 0x3ffffff0; // beyond any process number the kernel hands out
        QTest::newRow("no process of that number") << p << true;
        p = me;
        // The boot id differs as well, which on this host would mean ended. On another host it
        // says nothing, so the host has to be considered first.
        p.host = QStringLiteral("another-machine");
        p.bootId = QStringLiteral("another boot");
        QTest::newRow("a process of another machine sharing the folder") << p << false;
    }
    void snapshotsOfRunningProcessesArePassedOver() {
        QFETCH(ProcessIdentity, process);
        QFETCH(bool, offered);
        QVERIFY(m_store
                    ->write(RecoveryStore::newName(), snapshotOf(QStringLiteral("/p"), process), {},
                            "x")
                    .isEmpty());
        QCOMPARE(m_store->orphans().size(), offered ? 1 : 0);
        // A snapshot that is not offered is still a good one, and must not be renamed as damaged.
        QCOMPARE(QDir(m_store->folder()).entryList({QStringLiteral("*.bad")}), QStringList());
    }

    void filesThatAreNotWholeSnapshotsAreSetAside_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        RecoverySnapshot s = snapshotOf(QStringLiteral("/w/p.src"));
        // The length of "body", so the file is whole as it stands and the first two rows are off
        // by one byte each way.
        s.bodySize = 4;
        const QByteArray whole = s.header() + "body";
        const QString uuid = RecoveryStore::newName();
        QTest::newRow("body cut short") << uuid << whole.left(whole.size() - 1);
        QTest::newRow("body too long") << uuid << whole + "x";
        QTest::newRow("empty") << uuid << QByteArray();
        // The literal is split because E is a hex digit and would otherwise be read as part of the
        // \x7f escape.
        QTest::newRow("not a snapshot") << uuid
                                        << QByteArray("\x7f"
                                                      "ELF\x02\x01\x01");
        // Set aside although its content is good, while the names in otherFilesAreLeftAlone are
        // passed over.
        QTest::newRow("a whole snapshot under a name not ours")
            << QStringLiteral("mine.snapshot") << whole;
    }
    void filesThatAreNotWholeSnapshotsAreSetAside() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QDir dir(m_store->folder());
        m_tree->write(dir.filePath(name), bytes);
        // One set aside before keeps its name: the new one takes the next.
        m_tree->write(dir.filePath(name + QStringLiteral(".bad")), "earlier");
        // Looking for orphans is also what renames the damaged files, so the checks below depend
        // on this call.
        QVERIFY(m_store->orphans().isEmpty());
        QVERIFY(!dir.exists(name));
        QCOMPARE(m_tree->read(dir.filePath(name + QStringLiteral(".bad"))), QByteArray("earlier"));
        QCOMPARE(m_tree->read(dir.filePath(name + QStringLiteral(".bad2"))), bytes);
        // Set aside files are left as they are from then on.
        QVERIFY(m_store->orphans().isEmpty());
        // The earlier .bad file and the new .bad2: the second search added no further ending to
        // either.
        QCOMPARE(dir.entryList(QDir::Files).size(), 2);
    }

    // The journal of interrupted saves, its copies and whatever else is not a snapshot stay
    // as they are.
    void otherFilesAreLeftAlone() {
        // A search goes through the whole folder, so it must pass over files that other parts of
        // the program need to finish an interrupted save.
        const QDir dir(m_store->folder());
        const QStringList names{QStringLiteral("part.src.a1b2c3.journal"),
                                QStringLiteral("part.src.a1b2c3.journal.part"),
                                QStringLiteral("part.src.a1b2c3.old"), QStringLiteral("notes.txt")};
        for (const QString& name : names)
            m_tree->write(dir.filePath(name), name.toUtf8());
        QVERIFY(m_store->orphans().isEmpty());
        for (const QString& name : names)
            QCOMPARE(m_tree->read(dir.filePath(name)), name.toUtf8());
        QCOMPARE(dir.entryList(QDir::Files).size(), names.size());
    }

    void temporaryFilesOfCutWritesGoOnceTheyAreOld() {
        // The six characters after the snapshot name mark a file whose writing was not finished. A
        // fresh one may belong to a write still going on in another process, so age decides, taken
        // from the modification time.
        const QDir dir(m_store->folder());
        const QString old = RecoveryStore::newName() + QStringLiteral(".aB3xY9");
        const QString fresh = RecoveryStore::newName() + QStringLiteral(".Qw12er");
        m_tree->write(dir.filePath(old), "partial");
        m_tree->write(dir.filePath(fresh), "being written");
        QFile f(dir.filePath(old));
        // Qt sets a file time only on an open file. Nothing is written after that, so the time two
        // days back stays.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2),
                              QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(m_store->orphans().isEmpty());
        QCOMPARE(dir.entryList(QDir::Files), QStringList{fresh});
    }

    // The writer encodes and writes on its own thread in the order asked; a write still
    // waiting gives way to a newer one of its file, and a removal to nothing.
    void writerKeepsTheLastWordPerFile() {
        RecoveryWriter writer(*m_store);
        const QString a = RecoveryStore::newName();
        const QString b = RecoveryStore::newName();
        for (int i = 0; i < 20; ++i) {
            RecoveryWriter::Job job;
            // Odd numbers go to a and even ones to b, so the last text for a is 19 and the last
            // for b is 18.
            job.name = i % 2 ? a : b;
            job.snapshot = snapshotOf(QStringLiteral("/w/p.src"));
            job.snapshot.format =
                formatOf(TextFormat::Encoding::Windows1252, false, TextFormat::LineEnd::CrLf);
            // Each text carries its number, which shows later which write was the last to reach
            // the file.
            job.text = u"\u20AC"_qs.toUtf8() + QByteArray::number(i);
            writer.write(std::move(job));
            // Comes after the writes 1 to 9 of a and before 11 to 19. Carried out too late, it
            // would delete the newer text; the file must still be there at the end.
            if (i == 10)
                writer.remove(a);
        }
        writer.remove(b);
        // Waits for the writer's thread; without it, the search below could run before the last
        // write or removal.
        writer.flush();
        const QList<RecoveryStore::Entry> found = m_store->orphans();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].name, a);
        // The euro sign is the single byte 0x80 in Windows-1252, which also shows that the writer
        // did the encoding. The literal is split so that the digits are not read as part of the
        // escape.
        QCOMPARE(m_store->readBody(found[0]), QByteArray("\x80"
                                                         "19"));
    }

    // The writer keeps the largest text buffer it wrote for the next copy, until let go.
    void writerKeepsItsLargestBufferForTheNextCopy() {
        RecoveryWriter writer(*m_store);
        // The largest comes in the middle, so a writer that kept just the first or the last buffer
        // would fail.
        for (const int size : {1000, 100000, 10}) {
            RecoveryWriter::Job job;
            job.name = RecoveryStore::newName();
            job.snapshot = snapshotOf(QStringLiteral("/w/p.src"));
            job.text = QByteArray(size, 'x');
            writer.write(std::move(job));
            // Flushing after each job makes sure its buffer is back with the writer before the
            // next one comes in.
            writer.flush();
        }
        // Taking the spare hands it over, so the second call finds nothing left.
        QVERIFY(writer.takeSpare().capacity() >= 100000);
        QCOMPARE(writer.takeSpare().capacity(), 0);
        RecoveryWriter::Job job;
        job.name = RecoveryStore::newName();
        job.snapshot = snapshotOf(QStringLiteral("/w/p.src"));
        job.text = QByteArray(500, 'x');
        writer.write(std::move(job));
        writer.flush();
        // Drops the buffer that the job of 500 bytes left behind, so that the memory is not held
        // until the next copy.
        writer.releaseSpare();
        QCOMPARE(writer.takeSpare().capacity(), 0);
    }

    void writerWritesRichText() {
        RecoveryWriter writer(*m_store);
        RecoveryWriter::Job job;
        job.name = RecoveryStore::newName();
        job.snapshot = snapshotOf(QStringLiteral("/w/doc.rtf"));
        job.snapshot.format.rtf = true;
        // Rich text goes to the writer as a parsed document in place of text, and asRtf tells it
        // to write RTF from that. The parsed form covers a letter beyond ASCII, a bold run and a
        // paragraph end.
        job.rich = RtfReader::read("{\\rtf1\\ansi Ma\\'df {\\b bold}\\par}");
        job.asRtf = true;
        writer.write(std::move(job));
        writer.flush();
        const QList<RecoveryStore::Entry> found = m_store->orphans();
        QCOMPARE(found.size(), 1);
        QVERIFY(found[0].snapshot.bodyFormat.rtf);
        const auto body = m_store->readBody(found[0]);
        // Tests that a body was read before looking into it, and the return on failure protects
        // the next line too.
        QVERIFY(body && body->startsWith("{\\rtf1"));
        // Read again, the escape \'df is the letter ß and the paragraph end is a line break of two
        // characters.
        QCOMPARE(RtfReader::read(*body).text, u"Ma\u00DF bold\r\n"_qs);
    }

private:
    // Declared before the store, so it is destroyed after it and the folder outlasts the store
    // that uses it.
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<RecoveryStore> m_store;
};

QTEST_GUILESS_MAIN(tst_RecoveryStore)
#include "tst_RecoveryStore.moc"
