/*
 * Checks two readers of a font style text and the writer that goes with them. StyleFromText picks
 * out known names wherever they occur and ignores the rest, while parseFontStyleSet takes a whole
 * bracketed set or returns no value. A set that parses is written again by fontStyleSetText, which
 * puts the members in a fixed order.
 */
#include "settings/FontStyle.h"
#include "settings/StyleFromText.h"

#include <QtTest>

// QTest columns and QFETCH need the type known to Qt's meta-type system.
Q_DECLARE_METATYPE(FontStyles)

class tst_StyleFromText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void styleFromText_data();
    void styleFromText();
    void setForm_data();
    void setForm();
};

void tst_StyleFromText::styleFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<FontStyles>("expected");
    QTest::newRow("empty") << "" << FontStyles();
    QTest::newRow("empty set") << "[]" << FontStyles();
    QTest::newRow("bold alone") << "[fsBold]" << FontStyles(FontStyle::Bold);
    QTest::newRow("italic and underline only")
        << "[fsItalic,fsUnderline]" << (FontStyle::Italic | FontStyle::Underline);
    QTest::newRow("underline alone") << "[fsUnderline]" << FontStyles(FontStyle::Underline);
    QTest::newRow("bold and strike-out")
        << "[fsBold,fsStrikeOut]" << (FontStyle::Bold | FontStyle::StrikeOut);
    QTest::newRow("letter case ignored")
        << "[FSBOLD,fsitalic]" << (FontStyle::Bold | FontStyle::Italic);
    // The search is for substrings: fsStrikeOut counts even behind a leading x.
    QTest::newRow("found anywhere, no brackets")
        << "xfsStrikeOut fsUnderline" << (FontStyle::StrikeOut | FontStyle::Underline);
    // The prefix is part of the name, so bold without fs adds nothing.
    QTest::newRow("unknown names add nothing") << "[fsHeavy,bold]" << FontStyles();
    QTest::newRow("all four") << "[fsBold,fsItalic,fsUnderline,fsStrikeOut]"
                              << (FontStyle::Bold | FontStyle::Italic | FontStyle::Underline |
                                  FontStyle::StrikeOut);
}

void tst_StyleFromText::styleFromText() {
    QFETCH(QString, text);
    QFETCH(FontStyles, expected);
    QCOMPARE(StyleFromText(text), expected);
}

void tst_StyleFromText::setForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<FontStyles>("styles");
    QTest::addColumn<QString>("written");
    QTest::newRow("empty set") << "[]" << true << FontStyles() << "[]";
    QTest::newRow("members in fixed order")
        << "[fsStrikeOut,fsBold]" << true << (FontStyle::Bold | FontStyle::StrikeOut)
        << "[fsBold,fsStrikeOut]";
    QTest::newRow("blanks and case")
        << " [ fsitalic , FSUNDERLINE ] " << true << (FontStyle::Italic | FontStyle::Underline)
        << "[fsItalic,fsUnderline]";
    // One unknown member rejects the whole set, fsBold included, instead of giving half a style.
    QTest::newRow("unknown member") << "[fsBold,fsHeavy]" << false << FontStyles() << "";
    QTest::newRow("no brackets") << "fsBold" << false << FontStyles() << "";
}

void tst_StyleFromText::setForm() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(FontStyles, styles);
    QFETCH(QString, written);
    const std::optional<FontStyles> parsed = parseFontStyleSet(text);
    QCOMPARE(parsed.has_value(), valid);
    // Only a valid row leaves a value in parsed to dereference; for the others styles and written
    // are not used.
    if (valid) {
        QCOMPARE(*parsed, styles);
        QCOMPARE(fontStyleSetText(*parsed), written);
    }
}

QTEST_GUILESS_MAIN(tst_StyleFromText)
#include "tst_StyleFromText.moc"
