/*
 * Checks the search for a text in a block of bytes against a plain loop that spells out the rule,
 * and then the reading of files in windows. The first test builds random windows from a fixed
 * seed, so a failure can be repeated, and compares windowContains with reference for the three
 * kinds of scan. The second writes files with the text laid across the borders of the reads and
 * asks fileContains. The length of the first read is set after construction and before the file is
 * searched.
 */
#include "findfiles/ContentSearch.h"

#include <QtTest>

#include <random>

class tst_ContentSearch : public QObject {
    Q_OBJECT

    static char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
    /// The rule itself: some start position where all L bytes are equal (folded or not).
    static bool reference(const QByteArray& hay, const QByteArray& text, bool caseSensitive) {
        // The bound ends the loop once fewer bytes are left than the text has, so a hay shorter
        // than the text gives false without being read.
        for (qsizetype i = 0; i + text.size() <= hay.size(); ++i) {
            qsizetype k = 0;
            while (k < text.size() &&
                   (caseSensitive ? hay[i + k] == text[k] : fold(hay[i + k]) == fold(text[k])))
                ++k;
            if (k == text.size())
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // Every window length and position around the vector widths, against the rule; the
    // bytes after the window (the padding) hold the text too and must never count.
    void agreesWithTheRule_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<ContentSearch::Scan>("scan");
        const std::pair<const char*, ContentSearch::Scan> scans[] = {
            {"widest", ContentSearch::Scan::Widest},
            {"narrow", ContentSearch::Scan::Narrow},
            {"bytes", ContentSearch::Scan::Bytes}};
        for (const auto& [name, scan] : scans) {
            // Returns the row's address because an auto return type would drop the reference and
            // hand back a copy of QTest's row.
            auto row = [&](const char* what) {
                return &QTest::newRow(qPrintable(QString("%1, %2").arg(what, name)));
            };
            *row("one letter") << QByteArray("m") << false << scan;
            *row("two letters") << QByteArray("Mi") << false << scan;
            *row("words") << QByteArray("plunge mill") << false << scan;
            *row("words, case heeded") << QByteArray("Plunge Mill") << true << scan;
            *row("no letters at the ends") << QByteArray("[x@") << false << scan;
            *row("long") << QByteArray("G01 X12.5 Y7.25 F200 PLUNGE MILL S1500") << false << scan;
        }
    }
    void agreesWithTheRule() {
        QFETCH(QByteArray, text);
        QFETCH(bool, caseSensitive);
        QFETCH(ContentSearch::Scan, scan);
        ContentSearch search(text, caseSensitive, scan);
        std::mt19937 rnd(11);
        // Holds "@", "[", "`" and "{", the ASCII neighbours of the letter ranges. Folding by
        // setting bit 0x20 without a range check would make "[" equal to "{" and "@" equal to "`".
        const QByteArray alphabet = "pPlLmMiI [{@`xX" + text;
        for (int n = 0; n <= 100; ++n) {
            for (int trial = 0; trial < 30; ++trial) {
                QByteArray hay(n, ' ');
                for (char& c : hay)
                    c = alphabet[int(rnd() % alphabet.size())];
                // Random bytes alone would hardly ever contain the longer texts, so every third
                // trial plants one, with some letters raised to capitals. Where case is heeded
                // such a copy may not match; reference decides.
                if (trial % 3 == 0 && n >= text.size()) {
                    QByteArray put = text;
                    for (char& c : put)
                        if (rnd() % 2 && c >= 'a' && c <= 'z')
                            c = char(c - 32);
                    hay.replace(int(rnd() % (n - text.size() + 1)), text.size(), put);
                }
                // Only the first n bytes are the window. With n = 0 the buffer starts with the
                // text itself, and the answer must still be false.
                QByteArray buffer = hay + text + text + QByteArray(ContentSearch::Padding, 'x');
                QCOMPARE(search.windowContains(buffer.constData(), n),
                         reference(hay, text, caseSensitive));
            }
        }
    }

    // A file is read in windows, its first read short where several threads read: a text
    // across any border of the reads or windows is found, one cut off by the file's end not.
    void findsTextAcrossEveryReadBorder_data() {
        QTest::addColumn<qsizetype>("firstRead");
        QTest::newRow("whole windows") << qsizetype(0);
        QTest::newRow("a short first read") << ContentSearch::FirstRead;
    }
    void findsTextAcrossEveryReadBorder() {
        QFETCH(qsizetype, firstRead);
        const QByteArray text("plunge mill");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.src"));
        const qsizetype borders[] = {ContentSearch::FirstRead, ContentSearch::WindowSize,
                                     ContentSearch::ReadSize};
        for (const qsizetype size : {qsizetype(5000), qsizetype(40000), qsizetype(300000)}) {
            for (const qsizetype border : borders) {
                // For the 11-byte text, border - 5 splits it into 5 and 6 bytes and border - 1
                // leaves a single byte before the border. The last two places end exactly with the
                // file and run over its end.
                for (const qsizetype at :
                     {border - 5, border - 1, border, size - text.size(), size - 4}) {
                    // Drops places with room for fewer than four bytes, as when the border lies
                    // beyond the end of a small file.
                    if (at < 0 || at + 4 > size)
                        continue;
                    QByteArray bytes(size, 'g');
                    // The text is cut to what fits, so the file keeps its exact size: at 4996 of
                    // 5000 only "plun" is written.
                    bytes.replace(at, std::min(text.size(), size - at),
                                  text.left(std::min(text.size(), size - at)));
                    QFile f(path);
                    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write(bytes);
                    f.close();
                    ContentSearch search(text, false);
                    search.setFirstRead(firstRead);
                    // In the file of 5000 bytes, 4989 + 11 = 5000 is found and 4996 + 11 = 5007 is
                    // not.
                    QCOMPARE(search.fileContains(path, size), at + text.size() <= size);
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_ContentSearch)
#include "tst_ContentSearch.moc"
