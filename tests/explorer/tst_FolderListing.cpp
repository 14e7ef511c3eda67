/*
 * Checks how a folder's content is listed, how two listings are compared, and how a background
 * lister joins both steps. Listings are written as short strings: entries() turns one into a
 * vector, the text() overloads turn vectors back, and applied() replays a diff. The diff test
 * needs no disk, while the others build a temporary folder first and then read it. The last one
 * sends a request to the lister and waits for its signal, which carries the listing and the runs
 * against an earlier one.
 */
#include "explorer/FolderLister.h"
#include "explorer/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
/// "d:name" for a folder, "name" for a file, blank-separated.
std::vector<FolderEntry> entries(const QString& text) {
    std::vector<FolderEntry> out;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(QStringLiteral("d:")))
            out.push_back({word.mid(2), true});
        else
            out.push_back({word, false});
    }
    return out;
}

// The reverse of entries(), as long as no name has a blank in it and no file name begins with
// "d:".
QString text(const std::vector<FolderEntry>& list) {
    QStringList words;
    for (const FolderEntry& e : list)
        words << (e.dir ? QStringLiteral("d:") : QString()) + e.name;
    return words.join(QLatin1Char(' '));
}

/// "-row,count" for a removal, "+row,count" for an insertion.
QString text(const std::vector<ListingRun>& runs) {
    QStringList words;
    for (const ListingRun& r : runs)
        words << QStringLiteral("%1%2,%3")
                     .arg(r.kind == ListingRun::Remove ? '-' : '+')
                     .arg(r.row)
                     .arg(r.count);
    return words.join(QLatin1Char(' '));
}

/// Applies the runs as the explorer's model does.
std::vector<FolderEntry> applied(std::vector<FolderEntry> list, const std::vector<ListingRun>& runs,
                                 const std::vector<FolderEntry>& after) {
    // Each row counts in the list as the runs before it have left it. So removals have to come
    // from the bottom up and insertions from the top down; then an inserted row has the same
    // number in the list and in after, which is why one r.row serves for both.
    for (const ListingRun& r : runs) {
        if (r.kind == ListingRun::Remove)
            list.erase(list.begin() + r.row, list.begin() + r.row + r.count);
        else
            list.insert(list.begin() + r.row, after.begin() + r.row,
                        after.begin() + r.row + r.count);
    }
    return list;
}
} // namespace

class tst_FolderListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void diffGivesRunsThatTurnOneListingIntoTheOther_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("runs");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
        QTest::newRow("unchanged") << "d:a b c"
                                   << "d:a b c"
                                   << "";
        QTest::newRow("first listing") << ""
                                       << "d:a b c"
                                       << "+0,3";
        QTest::newRow("all gone") << "d:a b c"
                                  << ""
                                  << "-0,3";
        QTest::newRow("one put in") << "a b d"
                                    << "a b c d"
                                    << "+2,1";
        // From the last row upwards: taking row 3 first leaves row 0 where it was. Were row 0
        // taken first, d would have moved to row 2.
        QTest::newRow("first and last gone") << "a b c d"
                                             << "b c"
                                             << "-3,1 -0,1";
        // Without b the list is a c e; d goes in at 2 for a c d e, then f and g at 4. The
        // insertion rows are those of the new listing.
        QTest::newRow("mixed") << "a b c e"
                               << "a c d e f g"
                               << "-1,1 +2,1 +4,2";
        QTest::newRow("runs of several") << "a b c d e f"
                                         << "a d x y f"
                                         << "-4,1 -1,2 +2,2";
        // The name alone does not make an entry the same: x as a file goes and x as a folder
        // comes.
        QTest::newRow("file became a folder") << "d:a x y"
                                              << "d:a d:x y"
                                              << "-1,1 +1,1";
        // Runs can only remove and insert, not move, so with the order turned round the whole
        // listing is replaced.
        QTest::newRow("order not kept") << "a b c"
                                        << "c b a"
                                        << "-0,3 +0,3";
    }
    void diffGivesRunsThatTurnOneListingIntoTheOther() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, runs);
        const auto b = entries(before);
        const auto a = entries(after);
        const auto got = FolderListing::diff(b, a);
        // The exact runs are compared as well as their effect, because removing everything and
        // inserting it anew would also give the right listing.
        QCOMPARE(text(got), runs);
        QCOMPARE(text(applied(b, got, a)), after);
    }

    void readListsEverythingFoldersFirstRegardlessOfCase_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("files");
        // A locale of a language sorts numbers by their value and letters by the alphabet;
        // the C locale sorts by character codes, with the case folded.
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << "d:_x d:.hidden d:9 d:10 d:alpha d:Beta d:linkdir"
                                 << ".dot A.txt b.txt file9 file10 Ökonom pipe zbroken";
        // By code, 1 comes before 9, so 10 precedes 9, and _ (0x5F) stands between the digits and
        // a (0x61). Ö folds to ö (0xF6), beyond z.
        QTest::newRow("C") << QLocale::c() << "d:.hidden d:10 d:9 d:_x d:alpha d:Beta d:linkdir"
                           << ".dot A.txt b.txt file10 file9 pipe zbroken Ökonom";
    }
    void readListsEverythingFoldersFirstRegardlessOfCase() {
        QFETCH(QLocale, locale);
        QFETCH(QString, folders);
        QFETCH(QString, files);
        // read() takes no locale; it sorts by the default one, which therefore has to be set
        // before the call.
        QLocale::setDefault(locale);
        QTemporaryDir tmp;
        QDir d(tmp.path());
        for (const char* dir : {"Beta", "alpha", "10", "9", ".hidden", "_x"})
            QVERIFY(d.mkdir(QString::fromLatin1(dir)));
        for (const char* file : {"b.txt", "A.txt", ".dot", "file10", "file9", "Ökonom"}) {
            QFile f(d.filePath(QString::fromUtf8(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
#ifdef Q_OS_UNIX
        // A link to a folder is a folder, a broken link and a FIFO are files.
        QVERIFY(QFile::link(d.filePath(QStringLiteral("alpha")), d.filePath("linkdir")));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("absent")), d.filePath("zbroken")));
        QCOMPARE(::mkfifo(QFile::encodeName(d.filePath("pipe")).constData(), 0600), 0);
#else
        folders.remove(QStringLiteral(" d:linkdir"));
        files.remove(QStringLiteral(" pipe")).remove(QStringLiteral(" zbroken"));
#endif
        bool ok = false;
        const auto list = FolderListing::read(tmp.path(), &ok);
        QVERIFY(ok);
        QCOMPARE(text(list), folders + QLatin1Char(' ') + files);
    }

    void unreadableFoldersGiveNothingAtOnce() {
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("file.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QStringList paths{tmp.filePath(QStringLiteral("absent")), file};
#ifdef Q_OS_UNIX
        // A FIFO nobody writes to would hold an opening that waits for a writer.
        const QString fifo = tmp.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        paths << fifo;
        // The file goes in while the folder can still be written to. The rights come back after
        // the checks, so that the temporary directory can be removed with its content.
        const QString closed = tmp.filePath(QStringLiteral("closed"));
        QVERIFY(QDir().mkdir(closed));
        QFile(closed + QStringLiteral("/inside")).open(QIODevice::WriteOnly);
        ::chmod(QFile::encodeName(closed).constData(), 0);
        if (::geteuid() != 0) // the superuser reads it anyway
            paths << closed;
#endif
        for (const QString& path : std::as_const(paths)) {
            bool ok = true;
            QVERIFY(FolderListing::read(path, &ok).empty());
            QVERIFY2(!ok, qPrintable(path));
        }
#ifdef Q_OS_UNIX
        ::chmod(QFile::encodeName(closed).constData(), 0700);
#endif
    }

    void listerHandsBackTheListingAndItsRunsOnItsOwnThread() {
        QTemporaryDir tmp;
        for (const char* name : {"a", "c"})
            QFile(tmp.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
        QDir(tmp.path()).mkdir(QStringLiteral("sub"));
        FolderLister lister;
        QSignalSpy spy(&lister, &FolderLister::listed);
        // The listing the caller knows: it has b, which is not on disk, and lacks sub and c.
        auto before = std::make_shared<const std::vector<FolderEntry>>(entries("a b"));
        lister.list(7, tmp.path(), before);
        QVERIFY(spy.wait(5000));
        auto result = spy.at(0).at(0).value<std::shared_ptr<const FolderListed>>();
        // The ticket comes back as it was given, so a caller can tell which request an answer
        // belongs to.
        QCOMPARE(result->ticket, quint64(7));
        QVERIFY(result->ok);
        QCOMPARE(text(*result->entries), QStringLiteral("d:sub a c"));
        // From a b: b goes from row 1, sub comes in at row 0 before a, and c at row 2 gives sub a
        // c.
        QCOMPARE(text(result->runs), QStringLiteral("-1,1 +0,1 +2,1"));
    }
};

QTEST_GUILESS_MAIN(tst_FolderListing)
#include "tst_FolderListing.moc"
