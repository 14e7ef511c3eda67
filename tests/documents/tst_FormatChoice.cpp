/*
 * Checks how a text format is described, changed by a chosen encoding and matched to the encoding
 * ticked in the menu. Each of the three has a table of rows and a slot that runs them, with the
 * formats built by one helper. The choices offered cover fewer cases than the formats a file can
 * have, so the last table also has a row without a tick.
 */
#include "documents/FormatChoice.h"

#include <QtTest>

using Enc = TextFormat::Encoding;
using LE = TextFormat::LineEnd;
using Choice = FormatChoice::Encoding;

namespace {
// Sets all four fields the tests depend on, so a row never leans on a default of TextFormat. The
// rtf flag comes last with a default because a single row needs it.
TextFormat format(Enc encoding, bool bom, LE lineEnd, bool rtf = false) {
    TextFormat f;
    f.encoding = encoding;
    f.bom = bom;
    f.lineEnd = lineEnd;
    f.rtf = rtf;
    return f;
}
} // namespace

class tst_FormatChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFormatIsShownAsItIsSaved_data() {
        QTest::addColumn<TextFormat>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain ASCII") << format(Enc::Ascii, false, LE::CrLf) << "ASCII, CR LF";
        QTest::newRow("UTF-8") << format(Enc::Utf8, false, LE::Lf) << "UTF-8, LF";
        QTest::newRow("UTF-8 with its mark")
            << format(Enc::Utf8, true, LE::Cr) << "UTF-8 with mark, CR";
        QTest::newRow("Windows-1252")
            << format(Enc::Windows1252, false, LE::CrLf) << "Windows-1252, CR LF";
        // The mark is set here but not named in the text; only UTF-8 is shown with or without it.
        QTest::newRow("UTF-16 big-endian") << format(Enc::Utf16Be, true, LE::Lf) << "UTF-16 BE, LF";
        // For rich text the description is RTF alone, and encoding and line ends are left out.
        QTest::newRow("rich text") << format(Enc::Ascii, false, LE::CrLf, true) << "RTF";
    }
    void theFormatIsShownAsItIsSaved() {
        QFETCH(TextFormat, format);
        // QTEST compares the result with the column of that name in the current row, so the
        // expected text needs no QFETCH.
        QTEST(FormatChoice::describe(format), "shown");
    }

    // The encoding chosen replaces encoding and mark only; the line ends stay.
    void aChosenEncodingIsWhatIsSaved_data() {
        QTest::addColumn<TextFormat>("from");
        // The choice travels as an int and is cast back in the test, so the enum itself need not
        // be known to Qt's type system.
        QTest::addColumn<int>("choice");
        QTest::addColumn<TextFormat>("saved");
        QTest::newRow("Windows-1252 to UTF-8")
            << format(Enc::Windows1252, false, LE::Lf) << int(Choice::Utf8)
            << format(Enc::Utf8, false, LE::Lf);
        QTest::newRow("UTF-8 gets its mark")
            << format(Enc::Utf8, false, LE::CrLf) << int(Choice::Utf8WithMark)
            << format(Enc::Utf8, true, LE::CrLf);
        QTest::newRow("the mark goes with Windows-1252")
            << format(Enc::Utf8, true, LE::Cr) << int(Choice::Windows1252)
            << format(Enc::Windows1252, false, LE::Cr);
        // The mark of the UTF-16 file is not carried over: plain UTF-8 was chosen, so bom goes
        // from true to false while CR LF stays.
        QTest::newRow("UTF-16 to UTF-8, no mark")
            << format(Enc::Utf16Le, true, LE::CrLf) << int(Choice::Utf8)
            << format(Enc::Utf8, false, LE::CrLf);
    }
    void aChosenEncodingIsWhatIsSaved() {
        QFETCH(TextFormat, from);
        QFETCH(int, choice);
        QFETCH(TextFormat, saved);
        QCOMPARE(FormatChoice::withEncoding(from, Choice(choice)), saved);
    }

    void theMenuTicksTheEncodingAsSaved_data() {
        QTest::addColumn<TextFormat>("format");
        QTest::addColumn<int>("ticked"); // -1: none
        // ASCII has no entry of its own, so the UTF-8 one is ticked.
        QTest::newRow("ASCII is saved as UTF-8 once it holds more")
            << format(Enc::Ascii, false, LE::CrLf) << int(Choice::Utf8);
        QTest::newRow("UTF-8 with mark")
            << format(Enc::Utf8, true, LE::CrLf) << int(Choice::Utf8WithMark);
        QTest::newRow("Windows-1252")
            << format(Enc::Windows1252, false, LE::CrLf) << int(Choice::Windows1252);
        QTest::newRow("UTF-16: none of them") << format(Enc::Utf16Le, true, LE::CrLf) << -1;
    }
    void theMenuTicksTheEncodingAsSaved() {
        QFETCH(TextFormat, format);
        QFETCH(int, ticked);
        const auto chosen = FormatChoice::chosenEncoding(format);
        // A format that matches no choice gives an empty result, mapped to -1 so that it fits the
        // int column.
        QCOMPARE(chosen ? int(*chosen) : -1, ticked);
    }
};

QTEST_APPLESS_MAIN(tst_FormatChoice)
#include "tst_FormatChoice.moc"
