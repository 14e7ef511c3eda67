/*
 * Tests folder listing and file identity against real entries made with POSIX calls in a temporary
 * tree. init gives each test, and each row of a data-driven one, a tree of its own, and m_root
 * keeps the root's path as native bytes for the calls that build entries. A reader is opened by
 * path or by a parent descriptor and a name, then passes entries to a callback that returns
 * whether to go on. The FileIdentity checks borrow the reader's descriptor to look at entries by
 * name.
 */
#include "platform/DirectoryReader.h"
#include "platform/FileIdentity.h"
#include "platform/NativeName.h"
#include "support/TempTree.h"

#include <QElapsedTimer>
#include <QtTest>

#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Kind = DirectoryReader::Kind;

class tst_DirectoryReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyEntryOnceWithItsKind();
    void whatCannotBeListedIsRefusedAtOnce_data();
    void whatCannotBeListedIsRefusedAtOnce();
    void aBigFolderAndAReaderInsideAnother();
    void stopsWhenTold();
    void aLinkLeadsToTheFolderItNames();

private:
    // The result is a temporary, so a pointer from constData() on it lasts only to the end of the
    // calling expression.
    QByteArray native(const char* rel) const { return m_root + '/' + rel; }
    /// The entries of the folder, by name, with their kind and whether they lead to a folder.
    /// A name listed twice counts as two in the size.
    static std::map<QByteArray, std::pair<Kind, bool>> listed(DirectoryReader& reader, int* calls) {
        std::map<QByteArray, std::pair<Kind, bool>> out;
        reader.forEach([&](const char* name, Kind kind) {
            // Counted apart from the map, where a repeated name would overwrite its first entry.
            // Calls and map size must both be 7 to show that no name came twice.
            ++*calls;
            // Asked from inside the callback, so the reader must answer about an entry while its
            // listing is still under way.
            out[name] = {kind, reader.leadsToFolder(name)};
            return true;
        });
        return out;
    }

    std::unique_ptr<TempTree> m_tree;
    QByteArray m_root;
};

void tst_DirectoryReader::init() {
    m_tree = std::make_unique<TempTree>();
    m_root = QFile::encodeName(m_tree->root());
}

void tst_DirectoryReader::cleanup() {
    m_tree.reset();
}

void tst_DirectoryReader::everyEntryOnceWithItsKind() {
    QVERIFY(::mkdir(native("sub").constData(), 0700) == 0);
    QVERIFY(::close(::open(native("part\xff.src").constData(), O_CREAT | O_WRONLY, 0600)) == 0);
    QVERIFY(::close(::open(native(".hidden").constData(), O_CREAT | O_WRONLY, 0600)) == 0);
    // Link targets are relative to the folder holding the link, so they work whatever the current
    // directory is.
    QVERIFY(::symlink("sub", native("to-sub").constData()) == 0);
    QVERIFY(::symlink("part\xff.src", native("to-file").constData()) == 0);
    QVERIFY(::symlink("nowhere", native("dangling").constData()) == 0);
    QVERIFY(::mkfifo(native("fifo").constData(), 0600) == 0);
    DirectoryReader reader(m_tree->root());
    QVERIFY(reader.isOpen());
    int calls = 0;
    const auto entries = listed(reader, &calls);
    // One folder, two files, three links and a FIFO make 7, so the entries "." and ".." must not
    // be passed on.
    QCOMPARE(calls, 7);
    // The file system may leave the kind unknown: then only leadsToFolder tells.
    const auto is = [&](const char* name, Kind kind, bool folder) {
        // A failed check returns from the lambda alone, so the names after it are still checked.
        const auto it = entries.find(name);
        QVERIFY2(it != entries.end(), name);
        QVERIFY2(it->second.first == kind || it->second.first == Kind::Unknown, name);
        QCOMPARE(it->second.second, folder);
    };
    QCOMPARE(entries.size(), size_t(7));
    is("sub", Kind::Folder, true);
    is("part\xff.src", Kind::File, false);
    is(".hidden", Kind::File, false);
    is("to-sub", Kind::Link, true);
    is("to-file", Kind::Link, false);
    is("dangling", Kind::Link, false);
    is("fifo", Kind::File, false);
    // The names are the system's bytes; as text they come back to the same bytes.
    QCOMPARE(NativeName::encode(NativeName::decode("part\xff.src")), QByteArray("part\xff.src"));
    // Read to its end, the folder stays open for looking at its entries.
    QVERIFY(FileIdentity::at(reader.fd(), "sub"));
    // release() hands the descriptor over: the reader is no longer open and the caller has to
    // close it.
    const int fd = reader.release();
    QVERIFY(fd >= 0 && !reader.isOpen());
    ::close(fd);
}

void tst_DirectoryReader::whatCannotBeListedIsRefusedAtOnce_data() {
    QTest::addColumn<QByteArray>("rel");
    QTest::newRow("missing") << QByteArray("none");
    QTest::newRow("a file") << QByteArray("file");
    // A plain open of a FIFO for reading blocks until a writer comes, so a reader that opened it
    // that way would hang here.
    QTest::newRow("a FIFO without a writer") << QByteArray("fifo");
    QTest::newRow("a link to a file") << QByteArray("link");
}

void tst_DirectoryReader::whatCannotBeListedIsRefusedAtOnce() {
    QFETCH(QByteArray, rel);
    // The same three entries are made for each row; rel picks one of them, or "none", which is
    // never created.
    QVERIFY(::close(::open(native("file").constData(), O_CREAT | O_WRONLY, 0600)) == 0);
    QVERIFY(::mkfifo(native("fifo").constData(), 0600) == 0);
    QVERIFY(::symlink("file", native("link").constData()) == 0);
    QElapsedTimer clock;
    clock.start();
    DirectoryReader byPath(NativeName::decode(native(rel.constData())));
    const int parent = ::open(m_root.constData(), O_RDONLY | O_DIRECTORY);
    // The reader does not take over the parent descriptor; the test closes it itself.
    DirectoryReader byEntry(parent, rel.constData());
    ::close(parent);
    QVERIFY(!byPath.isOpen() && !byEntry.isOpen());
    int calls = 0;
    // The comma expression counts the call and returns true, so the callback itself never ends the
    // listing.
    byPath.forEach([&](const char*, Kind) { return ++calls, true; });
    QCOMPARE(calls, 0);
    QVERIFY(!byPath.leadsToFolder("x"));
    QVERIFY(clock.elapsed() < 5000); // a wait on the FIFO would never end
}

// More entries than one read of the system takes, listed while another reader lists its own
// folder inside it (a walk looking into a subfolder): each gets all of its own, once.
void tst_DirectoryReader::aBigFolderAndAReaderInsideAnother() {
    QVERIFY(::mkdir(native("big").constData(), 0700) == 0);
    QVERIFY(::mkdir(native("small").constData(), 0700) == 0);
    // The padding makes the names 101 to 104 bytes long, over 200,000 bytes in all for the 2000
    // files.
    const QByteArray pad(100, 'p');
    for (int i = 0; i < 2000; ++i)
        QVERIFY(::close(::open(native("big/").append(pad).append(QByteArray::number(i)).constData(),
                               O_CREAT | O_WRONLY, 0600)) == 0);
    for (const char* name : {"a", "b", "c"})
        QVERIFY(::close(::open(native("small/").append(name).constData(), O_CREAT | O_WRONLY,
                               0600)) == 0);
    DirectoryReader big(m_tree->root() + QStringLiteral("/big"));
    QSet<QByteArray> names;
    int inner = 0;
    big.forEach([&](const char* name, Kind) {
        // The set builds its own QByteArray from name, so it does not rely on the pointer after
        // the callback returns.
        names.insert(name);
        // True at set sizes 1, 501, 1001 and 1501, so the inner folder is listed 4 times with 3
        // entries each, 12 calls in all.
        if (names.size() % 500 == 1) {
            DirectoryReader small(m_tree->root() + QStringLiteral("/small"));
            small.forEach([&](const char*, Kind) { return ++inner, true; });
        }
        return true;
    });
    QCOMPARE(names.size(), 2000);
    QVERIFY(names.contains(pad + "0") && names.contains(pad + "1999"));
    QCOMPARE(inner, 4 * 3);
}

void tst_DirectoryReader::stopsWhenTold() {
    for (int i = 0; i < 10; ++i)
        QVERIFY(::close(::open(native("f").append(QByteArray::number(i)).constData(),
                               O_CREAT | O_WRONLY, 0600)) == 0);
    DirectoryReader reader(m_tree->root());
    int calls = 0;
    // Returns true, true, then false: the third call is the last, though ten files are there.
    reader.forEach([&](const char*, Kind) { return ++calls < 3; });
    QCOMPARE(calls, 3);
}

// One identity for a folder however it is reached: its path, a link to it, its entry.
void tst_DirectoryReader::aLinkLeadsToTheFolderItNames() {
    QVERIFY(::mkdir(native("sub\xfe").constData(), 0700) == 0);
    QVERIFY(::mkdir(native("other").constData(), 0700) == 0);
    QVERIFY(::symlink("sub\xfe", native("link").constData()) == 0);
    const auto byPath = FileIdentity::of(NativeName::decode(native("sub\xfe")));
    const auto byLink = FileIdentity::of(NativeName::decode(native("link")));
    DirectoryReader root(m_tree->root());
    const auto byEntry = FileIdentity::at(root.fd(), "sub\xfe");
    const auto other = FileIdentity::at(root.fd(), "other");
    // The values are dereferenced below, so a failed lookup has to end the test here.
    QVERIFY(byPath && byLink && byEntry && other);
    QVERIFY(byPath->isFolder() && byEntry->isFolder());
    // Having come through a link is remembered, yet it plays no part in the comparison below,
    // where byLink equals byPath.
    QVERIFY(!byPath->isLink() && byLink->isLink());
    QCOMPARE(*byLink, *byPath);
    QCOMPARE(*byEntry, *byPath);
    QVERIFY(!(*other == *byPath));
    // A name that does not exist gives an empty result, not an identity that compares unequal.
    QVERIFY(!FileIdentity::at(root.fd(), "none"));
}

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_DirectoryReader)
#include "tst_DirectoryReader.moc"
