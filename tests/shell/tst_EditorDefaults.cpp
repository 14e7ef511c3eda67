/*
 * Checks the colours and font a new editor window starts with, as EditorDefaults reads them from
 * the settings. One test reads from a store whose file does not exist and expects the built-in
 * values; the other writes values first and expects those, with the built-in one in place of a
 * size that cannot be read.
 */
#include "settings/SettingsStore.h"
#include "shell/EditorDefaults.h"

#include <QTemporaryDir>
#include <QTest>

class tst_EditorDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartIsBoldNavyEightPointArialOnWhite() {
        QTemporaryDir dir;
        const SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        const EditorDefaults d = EditorDefaults::read(s);
        // White, 0xFFFFFF. The font colour below is 0x800000, which is navy because blue is in the
        // highest of the three bytes.
        QCOMPARE(d.EditorColor, 16777215);
        QCOMPARE(d.EditorFontColor, 8388608);
        QCOMPARE(d.EditorFontSize, 8);
        QCOMPARE(d.EditorFontName, QStringLiteral("Arial"));
        QCOMPARE(d.EditorFontStyle, FontStyles(FontStyle::Bold));
    }

    void storedValuesAreReadWithTheStoreRules_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("expected");
        // Numbers may be stored in hexadecimal: 0x0C is 12.
        QTest::newRow("hex size") << QStringLiteral("0x0C") << 12;
        // Falls back to 8, the size of a first start.
        QTest::newRow("size not a number") << QStringLiteral("big") << 8;
    }
    void storedValuesAreReadWithTheStoreRules() {
        QFETCH(QString, size);
        QFETCH(int, expected);
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        const QString o = QStringLiteral("Options Settings");
        s.WriteText(o, QStringLiteral("FButton1_FontSize"), size);
        s.WriteText(o, QStringLiteral("FButton1_FontColor"), QStringLiteral("255"));
        s.WriteText(o, QStringLiteral("FButton1_FontStyle"),
                    QStringLiteral("[fsItalic,fsUnderline]"));
        // The background comes from another section than the font, and a negative number is kept
        // as it is.
        s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"), QStringLiteral("-2147483643"));
        const EditorDefaults d = EditorDefaults::read(s);
        QCOMPARE(d.EditorFontSize, expected);
        QCOMPARE(d.EditorFontColor, 255);
        QCOMPARE(d.EditorColor, -2147483643);
        QCOMPARE(d.EditorFontStyle, FontStyle::Italic | FontStyle::Underline);
    }
};

QTEST_GUILESS_MAIN(tst_EditorDefaults)
#include "tst_EditorDefaults.moc"
