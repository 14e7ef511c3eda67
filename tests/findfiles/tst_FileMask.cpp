/*
 * Checks in one table which file names a mask of stars and question marks accepts, ignoring case,
 * by building a FileMask for the row and asking it about the name.
 */
#include "findfiles/FileMask.h"

#include <QtTest>

class tst_FileMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matches_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("extension") << "*.src"
                                   << "PART1.src" << true;
        QTest::newRow("case ignored") << "*.SRC"
                                      << "part1.Src" << true;
        QTest::newRow("trailing blanks ignored") << "*.s  "
                                                 << "a.s" << true;
        // The two blanks line up with "rc" here, so a matcher that let them stand for any
        // character would accept the name.
        QTest::newRow("blanks of a short mask are no wildcard") << "*.s  "
                                                                << "a.src" << false;
        QTest::newRow("other extension") << "*.src"
                                         << "part1.use" << false;
        QTest::newRow("extension must end the name") << "*.src"
                                                     << "a.src.bak" << false;
        QTest::newRow("question mark is one character") << "p?.src"
                                                        << "p1.src" << true;
        QTest::newRow("question mark is not none") << "p?.src"
                                                   << "p.src" << false;
        // The first star takes "b" and the second "cz".
        QTest::newRow("star in the middle") << "a*z*.t"
                                            << "abzcz.t" << true;
        // Read literally the mask demands a dot, which Makefile lacks; this form has to accept
        // every name.
        QTest::newRow("star dot star: every name") << "*.*"
                                                   << "Makefile" << true;
        // A closing dot with nothing behind it asks for a name without extension, so the name
        // needs no dot of its own.
        QTest::newRow("star dot: names without extension") << "*."
                                                           << "Makefile" << true;
        QTest::newRow("star dot: not with extension") << "*."
                                                      << "a.src" << false;
        QTest::newRow("hidden name") << "*.src"
                                     << ".x.src" << true;
        // There is no "b" to find, but about 2.5 billion ways to place the five letters "a" among
        // 200. A matcher that tried them all would not finish in reasonable time.
        QTest::newRow("many stars, no match") << "*a*a*a*a*a*b" << QString(200, 'a') << false;
    }
    void matches() {
        QFETCH(QString, mask);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(FileMask(mask).matches(name), match);
    }
};

QTEST_GUILESS_MAIN(tst_FileMask)
#include "tst_FileMask.moc"
