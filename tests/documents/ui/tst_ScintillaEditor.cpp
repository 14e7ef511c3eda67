/*
 * Checks the Scintilla editor against results reached another way: byte arrays edited alongside
 * it, a line table counted afresh from the text, the base class's search and an editor held in
 * memory. Two kinds of position are in play: the raw Scintilla messages take byte positions, while
 * the editor's own methods count characters, with a line break as two. The two agree only for
 * ASCII text whose line ends are all CR LF. Tests with pseudo-random edits start from fixed seeds,
 * so a failure comes back on the next run.
 */
#include "documents/ui/ScintillaEditor.h"
#include "findreplace/DocumentSearch.h"
#include "searchlist/StatementTable.h"
#include "support/AccessibilityListener.h"
#include "support/MemoryEditor.h"
#include "support/SearchOneByOneEditor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace {

/// The line table against the text: the byte start of every line and, while the character
/// index is kept, the character offset of every line start and of the end.
void checkLineTable(ScintillaEditor& ed, const char* step) {
    const QByteArray text = ed.bufferBytes();
    QVector<qsizetype> starts{0};
    QVector<qsizetype> characters{0}; // before each line start
    qsizetype counted = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character; every other byte begins one.
        // Counting those gives the characters up to and including this byte.
        if ((uchar(text[i]) & 0xc0) != 0x80)
            ++counted;
        // A CR LF pair ends its line at the LF, so the CR counts only where no LF follows.
        // "a\r\nb\rc" gives the starts 0, 3 and 5.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            starts.append(i + 1);
            characters.append(counted);
        }
    }
    QVector<qsizetype> got;
    QVector<qsizetype> gotCharacters;
    // The index need not be there, as for a text that is plain ASCII; then only the byte starts
    // are compared.
    const bool indexed = ed.SendScintilla(QsciScintilla::SCI_GETLINECHARACTERINDEX) &
                         QsciScintilla::SC_LINECHARACTERINDEX_UTF32;
    const long lines = ed.SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
    for (long l = 0; l < lines; ++l) {
        got.append(ed.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, l));
        if (indexed)
            gotCharacters.append(
                ed.SendScintilla(QsciScintilla::SCI_INDEXPOSITIONFROMLINE, l,
                                 long(QsciScintilla::SC_LINECHARACTERINDEX_UTF32)));
    }
    // Written out before the comparisons, because a failing QCOMPARE leaves the function at once.
    // Hex makes the CR and LF bytes visible.
    if (got != starts || (indexed && gotCharacters != characters))
        qWarning() << "after" << step << "the text is" << text.toHex(' ');
    // A failure returns from this helper only; a caller that wants to stop has to ask whether the
    // test has failed.
    QCOMPARE(got, starts);
    if (indexed) {
        QCOMPARE(gotCharacters, characters);
        // The index asked for the line after the last gives the number of characters in the whole
        // text.
        QCOMPARE(qsizetype(ed.SendScintilla(QsciScintilla::SCI_INDEXPOSITIONFROMLINE, lines,
                                            long(QsciScintilla::SC_LINECHARACTERINDEX_UTF32))),
                 counted);
    }
}

} // namespace

class tst_ScintillaEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadKeepsBytesAndClearsModified_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("C1,10,20\r\nL2\r\n");
        QTest::newRow("lf") << QByteArray("a\nb\n");
        QTest::newRow("cr") << QByteArray("a\rb");
        // The length is passed because the literal holds a NUL, at which the array would otherwise
        // end.
        QTest::newRow("nul and C1 control") << QByteArray("a\0\xc2\x81\xc3\xbf\r\n", 8);
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9\r\n\xe2\x82\xac");
        QTest::newRow("empty") << QByteArray();
    }
    void loadKeepsBytesAndClearsModified() {
        QFETCH(QByteArray, bytes);
        ScintillaEditor ed;
        ed.loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
        QCOMPARE(ed.bufferBytes(), bytes);
        QVERIFY(!ed.isModified());
        // Loading is no edit: there is nothing to undo that would lead back to the empty editor.
        QVERIFY(!ed.canUndo());
    }

    // The copy for a snapshot goes around the buffer's gap wherever the typing left it, into
    // the memory it is given when that is large enough.
    void copyOfBytesIsTheBufferWhereverTheGapIs_data() {
        QTest::addColumn<int>("at");
        // The rows give byte positions; -1 stands for the end, since the length is known only once
        // the test has built its text.
        QTest::newRow("gap at the start") << 0;
        QTest::newRow("gap in the middle") << 5000;
        QTest::newRow("gap at the end") << -1;
    }
    void copyOfBytesIsTheBufferWhereverTheGapIs() {
        QFETCH(int, at);
        QByteArray bytes;
        for (int i = 0; bytes.size() < 20000; ++i)
            bytes += "N" + QByteArray::number(i) + " G01 X1.5\r\n";
        ScintillaEditor ed;
        ed.loadBytes(bytes, ScintillaEditor::LineEnd::CrLf);
        const int pos = at < 0 ? int(bytes.size()) : at;
        // Scintilla keeps its text in a buffer with a gap that moves to where text is inserted, so
        // this insertion decides where the gap lies when the bytes are copied.
        ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "typed");
        bytes.insert(pos, "typed");
        QByteArray copy = ed.copyOfBytes();
        QCOMPARE(copy, bytes);
        // Given back, the same memory takes the next copy, also after more typing.
        const char* memory = copy.constData();
        ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "more");
        bytes.insert(pos, "more");
        // The move makes this the sole owner of the memory. The text has grown by four bytes and
        // still has to land in the same block.
        QByteArray again = ed.copyOfBytes(std::move(copy));
        QCOMPARE(again, bytes);
        QCOMPARE(again.constData(), memory);
        // Memory still shared with another array is left as it is.
        const QByteArray shared = again;
        // The edit comes before the copy, so that a copy written into the shared memory would show
        // up in shared as an additional x.
        ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "x");
        const QByteArray third = ed.copyOfBytes(shared);
        QCOMPARE(shared, bytes);
        // Only now does the expected text get the x: the line above needs it as it was when shared
        // was made.
        bytes.insert(pos, "x");
        QCOMPARE(third, bytes);
    }

    // Positions count a line break as two characters, whatever the file's line ends.
    void positionsCountLineBreaksAsTwo_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("abc\r\nde\r\nf");
        QTest::newRow("lf") << QByteArray("abc\nde\nf");
        // Split so that b and c, both hex digits, are not read as part of the escape before them.
        QTest::newRow("utf8 lf") << QByteArray("\xc3\xa4"
                                               "bc\nde\nf");
        QTest::newRow("mixed") << QByteArray("abc\r\nde\nf");
        QTest::newRow("mixed cr") << QByteArray("abc\rde\r\nf");
    }
    void positionsCountLineBreaksAsTwo() {
        QFETCH(QByteArray, bytes);
        ScintillaEditor ed;
        ed.loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
        QCOMPARE(ed.lineCount(), 3);
        // abc takes 0 to 2 and its break 3 and 4, so de starts at 5; with its own break at 7 and
        // 8, f is at 9 and the length is 10. In the LF text d is only at byte 4.
        QCOMPARE(ed.lineStart(1), qint64(5));
        QCOMPARE(ed.lineStart(2), qint64(9));
        QCOMPARE(ed.textLength(), qint64(10));
        QCOMPARE(ed.lineFromPosition(6), 1);
        QCOMPARE(ed.lineLengthAt(6), qint64(2));
        QCOMPARE(ed.lineText(1), QStringLiteral("de"));
        // Four positions from 6: the e, two for the line break, and the f. Only the last character
        // of the selected text is compared, since the break in between may differ from row to row.
        ed.setSelection(6, 4);
        QCOMPARE(ed.selectionStart(), qint64(6));
        QCOMPARE(ed.selectionLength(), qint64(4));
        QCOMPARE(ed.selectedText().right(1), QStringLiteral("f"));
        QCOMPARE(ed.findText(QStringLiteral("f"), 0, ed.textLength(), false, false), qint64(9));
        QCOMPARE(ed.lineFromPosition(-1), 2);
    }

    // Every format the editor has a style for keeps it; runs of further formats come back in
    // the default format.
    void richTextKeepsAsManyFormatsAsThereAreStyles() {
        RtfDocument doc;
        // Three formats more than there are styles, so that some have to give way.
        const int formats = ScintillaEditor::MaxFormats + 3;
        for (int i = 0; i < formats; ++i) {
            // The run is built before its two letters are appended, so the length of the text so
            // far is its start.
            RtfRun run{doc.text.size(), 2, RtfFormat{}};
            run.format.color = quint32(i + 1);
            doc.text += QStringLiteral("ab");
            doc.runs.append(run);
        }
        ScintillaEditor ed;
        ed.loadRich(doc);
        const RtfDocument back = ed.richDocument();
        QCOMPARE(back.text, doc.text);
        // The three runs without a style of their own all fall back to the default format and
        // merge into one run of 2 * 3 characters.
        QCOMPARE(back.runs.size(), ScintillaEditor::MaxFormats + 1);
        for (int i = 0; i < ScintillaEditor::MaxFormats; ++i)
            QCOMPARE(back.runs[i], doc.runs[i]);
        QCOMPARE(back.runs.last().format, RtfFormat{});
        QCOMPARE(back.runs.last().length, qsizetype(2 * 3));
    }

    // An ASCII text counts bytes as characters until other characters come in.
    void positionsStayRightWhenAsciiTextTakesOtherCharacters() {
        ScintillaEditor ed;
        ed.loadBytes("abc\r\nde\r\nf", ScintillaEditor::LineEnd::CrLf);
        ed.setSelection(6, 0);
        ed.replaceSelection(u"\u20AC\u00DF"_qs);
        QCOMPARE(ed.lineText(1), u"d\u20AC\u00DFe"_qs);
        QCOMPARE(ed.lineStart(2), qint64(11));
        QCOMPARE(ed.textLength(), qint64(12));
        QCOMPARE(ed.findText(QStringLiteral("f"), 0, ed.textLength(), false, false), qint64(11));
        QCOMPARE(ed.findText(u"\u00DF"_qs, 0, ed.textLength(), false, false), qint64(7));
        ed.setSelection(6, 2);
        QCOMPARE(ed.selectedText(), u"\u20AC\u00DF"_qs);
        QCOMPARE(ed.lineLengthAt(7), qint64(4));
    }

    void findHonoursCaseWholeWordAndRange() {
        ScintillaEditor ed;
        ed.loadBytes("Tool tool toolbar\r\nTOOL", ScintillaEditor::LineEnd::CrLf);
        const qint64 all = ed.textLength();
        // The last two arguments are whole word and match case. With case matched, Tool at 0 is
        // passed over and tool at 5 is found.
        QCOMPARE(ed.findText(QStringLiteral("tool"), 0, all, false, true), qint64(5));
        QCOMPARE(ed.findText(QStringLiteral("tool"), 6, all - 6, false, false), qint64(10));
        // As a whole word, toolbar at 10 doesn't count; the next is TOOL, at 19 because the first
        // line has 17 characters and its break takes two.
        QCOMPARE(ed.findText(QStringLiteral("tool"), 6, all - 6, true, false), qint64(19));
        // The range covers only "ool": a match has to lie inside it whole.
        QCOMPARE(ed.findText(QStringLiteral("tool"), 6, 3, false, false), qint64(-1));
        // An empty search text finds nothing, rather than matching at every position.
        QCOMPARE(ed.findText(QString(), 0, all, false, false), qint64(-1));
    }

    void editsSetModifiedAndUndoGroupsAreOneStep() {
        ScintillaEditor ed;
        ed.loadBytes("one two", ScintillaEditor::LineEnd::CrLf);
        ed.beginUndoGroup();
        ed.setSelection(0, 3);
        ed.replaceSelection(QStringLiteral("1"));
        // The second word has moved: after the first replacement the text is "1 two", with two at
        // 2.
        ed.setSelection(2, 3);
        ed.replaceSelection(QStringLiteral("2"));
        ed.endUndoGroup();
        QCOMPARE(ed.text(), QStringLiteral("1 2"));
        QVERIFY(ed.isModified());
        // A single undo takes back both replacements, since they were made inside one group.
        ed.undo();
        QCOMPARE(ed.text(), QStringLiteral("one two"));
        ed.setModified(false);
        QVERIFY(!ed.isModified());
        // After the undo the text is again the one loaded, so the flag must also be settable where
        // no edit stands behind it.
        ed.setModified(true);
        QVERIFY(ed.isModified());
    }

    void textLimitRefusesInputBeyondIt() {
        ScintillaEditor ed;
        ed.setTextLimit(5);
        ed.show();
        // Typed keys come one by one, so the first five go in and the other two are refused.
        QTest::keyClicks(&ed, QStringLiteral("abcdefg"));
        QCOMPARE(ed.text(), QStringLiteral("abcde"));
        QApplication::clipboard()->setText(QStringLiteral("xy"));
        ed.paste();
        QCOMPARE(ed.text(), QStringLiteral("abcde"));
        // The characters selected make room for those pasted: 5 - 2 + 2 is still within the limit
        // of five.
        ed.setSelection(0, 2);
        ed.paste();
        QCOMPARE(ed.text(), QStringLiteral("xycde"));
    }

    // Input the limit refuses whole leaves the document as it was: nothing in it, and not
    // modified, whether the text comes from the clipboard or the keyboard, over a selection or not.
    void refusedInputLeavesTheDocumentUnmodified_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("how");
        QTest::addRow("paste into an empty document")
            << QByteArray() << 0 << u"abcdef"_qs << u"command"_qs;
        QTest::addRow("paste at the end of a full one")
            << QByteArray("abcde") << 0 << u"x"_qs << u"command"_qs;
        // Taking away two and adding three would give six characters, one over the limit. The
        // paste is refused whole and the two selected characters have to stay, still selected.
        QTest::addRow("paste over a selection, too long")
            << QByteArray("abcde") << 2 << u"xyz"_qs << u"command"_qs;
        QTest::addRow("Ctrl+V over a selection, too long")
            << QByteArray("abcde") << 2 << u"xyz"_qs << u"ctrl+v"_qs;
        // The first line alone would fit into five characters, but the input goes in whole or not
        // at all.
        QTest::addRow("Shift+Insert into an empty document")
            << QByteArray() << 0 << u"abc\r\ndef"_qs << u"shift+insert"_qs;
        QTest::addRow("key at the end of a full one")
            << QByteArray("abcde") << 0 << u"x"_qs << u"typed"_qs;
    }
    void refusedInputLeavesTheDocumentUnmodified() {
        QFETCH(QByteArray, before);
        QFETCH(int, selected);
        QFETCH(QString, input);
        QFETCH(QString, how);
        ScintillaEditor ed;
        ed.loadBytes(before, ScintillaEditor::LineEnd::CrLf);
        ed.setTextLimit(5);
        ed.show();
        // Selects the last characters, such as "de" from 3 on; with none selected the caret is at
        // the end.
        ed.setSelection(before.size() - selected, selected);
        QApplication::clipboard()->setText(input);
        if (how == u"typed")
            QTest::keyClicks(&ed, input);
        else if (how == u"ctrl+v")
            QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
        else if (how == u"shift+insert")
            QTest::keyClick(&ed, Qt::Key_Insert, Qt::ShiftModifier);
        else
            ed.paste();
        QCOMPARE(ed.bytes().toByteArray(), before);
        QCOMPARE(ed.selectionLength(), qint64(selected));
        QVERIFY(!ed.isModified());
        // Nothing on the undo stack either: a paste that first deleted the selection and then put
        // it back would leave a trace here.
        QCOMPARE(ed.SendScintilla(QsciScintilla::SCI_CANUNDO), 0L);
        // What fits goes in by the same ways.
        QApplication::clipboard()->setText(QStringLiteral("z"));
        // In a full document one character has to be selected for the z to fit, so abcde becomes
        // zbcde; in the empty one there is nothing to select.
        ed.setSelection(0, before.isEmpty() ? 0 : 1);
        QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.bytes().toByteArray(), "z" + before.mid(1));
        QVERIFY(ed.isModified());
    }

    // A key delivers its character as text; one beyond the Basic Multilingual Plane comes as a
    // surrogate pair and is typed like any other, where the caret is, in a read-only editor not.
    void typedCharactersBeyondTheBmpAreEntered_data() {
        QTest::addColumn<QString>("typed");
        QTest::addRow("emoji between letters") << u"A\U0001F600B\U0001F600C"_qs;
        QTest::addRow("CJK extension B, Latin-1, euro") << u"\U0002000B\u00DF\u20AC"_qs;
    }
    void typedCharactersBeyondTheBmpAreEntered() {
        QFETCH(QString, typed);
        for (const bool readOnly : {false, true}) {
            ScintillaEditor ed;
            ed.loadBytes("N10", ScintillaEditor::LineEnd::CrLf);
            ed.setReadOnly(readOnly);
            ed.show();
            // The caret stands behind the N, so the typed text must appear between N and 10 in its
            // original order.
            ed.setSelection(1, 0);
            for (qsizetype i = 0; i < typed.size(); ++i) {
                // A high surrogate is sent together with the low one after it, two units in one
                // event, as the pair makes a single character. Adding n - 1 at the end of the loop
                // skips the second unit.
                const qsizetype n = typed.at(i).isHighSurrogate() ? 2 : 1;
                // The key code is 0, so the editor has nothing but the text of the event to go by.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed.mid(i, n));
                QApplication::sendEvent(&ed, &press);
                i += n - 1;
            }
            QCOMPARE(ed.text(), readOnly ? QStringLiteral("N10") : u"N"_qs + typed + u"10"_qs);
        }
    }

    // With an assistive technology listening, edits and caret moves are announced at their
    // offset in characters (a character outside the Basic Multilingual Plane counting as one,
    // a CRLF as two), on the first line and after the first; with none, nothing is announced.
    void accessibilityAnnouncesEditsWhileActive() {
        // Eleven bytes but seven characters: two bytes for é, four for the clef, and one each for
        // x, CR, LF, a and b. An offset counted in bytes or in UTF-16 units would differ from the
        // one expected.
        const QByteArray bytes("\xc3\xa9\xf0\x9d\x84\x9ex\r\nab");
        const int end = 7; // é 𝄞 x CR LF a b
        ScintillaEditor ed;
        ed.resize(300, 200);
        ed.show();
        ed.loadBytes(bytes, ScintillaEditor::LineEnd::CrLf);
        const auto byteLength = [&] { return qint64(ed.bufferBytes().size()); };
        // Takes a byte position, unlike the offsets announced. Events are processed afterwards, so
        // that an announcement made from the event loop has arrived before the list is read.
        const auto caretAt = [&](qint64 bytePos) {
            ed.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(bytePos));
            QCoreApplication::processEvents();
        };
        QList<Announcement>* announced = nullptr;
        {
            AccessibilityListener listener;
            announced = &listener.announcements();
            // As an assistive technology does, ask for the editor's interface first.
            auto* iface = QAccessible::queryAccessibleInterface(&ed);
            QVERIFY(iface && iface->textInterface());
            caretAt(byteLength());
            // value(0) yields a default announcement when the list is empty, so a missing one
            // fails the comparison instead of running past the list.
            QCOMPARE(announced->value(0), (Announcement{QAccessible::TextCaretMoved, end, {}}));
            // Cleared before each step, so that the first entry belongs to the step that follows.
            announced->clear();
            ed.replaceSelection(QStringLiteral("Z\u00fc"));
            QCOMPARE(announced->value(0),
                     (Announcement{QAccessible::TextInserted, end, QStringLiteral("Z\u00fc")}));
            announced->clear();
            ed.undo();
            // The removal is announced where the text stood, together with the text that has gone.
            QCOMPARE(announced->value(0),
                     (Announcement{QAccessible::TextRemoved, end, QStringLiteral("Z\u00fc")}));
            announced->clear();
            // Two bytes of é and four of the clef come before byte 6, which makes character offset
            // 2.
            caretAt(6); // after the character outside the BMP
            QCOMPARE(announced->value(0), (Announcement{QAccessible::TextCaretMoved, 2, {}}));
            announced->clear();
            ed.replaceSelection(QStringLiteral("q"));
            QCOMPARE(announced->value(0),
                     (Announcement{QAccessible::TextInserted, 2, QStringLiteral("q")}));
            // With the q the characters are é, the clef, q, x, CR, LF, a and b: eight in all, the
            // caret behind the q at 3, and "ab" from 6 to 8.
            QCOMPARE(iface->textInterface()->characterCount(), end + 1);
            QCOMPARE(iface->textInterface()->cursorPosition(), 3);
            QCOMPARE(iface->textInterface()->text(6, 8), QStringLiteral("ab"));
        }
        announced->clear();
        // The listener has gone out of scope by now; the same kinds of edit and caret move must
        // add nothing to the list.
        caretAt(0);
        ed.replaceSelection(QStringLiteral("n"));
        caretAt(byteLength());
        QVERIFY(announced->isEmpty());
    }

    // The editor's line table follows every line end an edit makes, splits or joins: CR LF
    // pairs broken up by an insertion or a deletion, a CR or an LF put next to its partner,
    // long runs without line ends and runs of nothing else, through undo and redo too. With
    // characters beyond ASCII the character offset of every line start follows as well.
    void lineTableFollowsEveryEditOfLineEnds_data() {
        QTest::addColumn<QByteArrayList>("pieces");
        // With CR and LF drawn as separate pieces, pairs come together and break apart by chance,
        // within one insertion and against the text around it.
        QTest::newRow("ascii") << QByteArrayList{"\r", "\n", "a", "G", " "};
        QTest::newRow("beyond ascii")
            << QByteArrayList{"\r", "\n", "a", "\xc3\xa9", "\xf0\x9f\x98\x80", " "};
    }
    void lineTableFollowsEveryEditOfLineEnds() {
        QFETCH(QByteArrayList, pieces);
        // Holds all three kinds of line end from the outset, and an empty line after the last one.
        const QByteArray start("G01 X1\r\nG02\rY\nZ\r\n");
        ScintillaEditor ed;
        ed.loadBytes(start, ScintillaEditor::LineEnd::CrLf);
        const auto check = [&ed](const char* step) { checkLineTable(ed, step); };
        quint32 seed = 20261222;
        const auto next = [&seed](quint32 below) {
            // A linear congruential generator; the unsigned product wraps round modulo 2^32. The
            // lowest eight bits are dropped, as they repeat after short cycles.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % below;
        };
        // Deletions keep whole characters, so that the text stays valid UTF-8.
        const auto boundary = [&ed](long at) {
            const QByteArray text = ed.bufferBytes();
            // Steps back over continuation bytes to the first byte of the character. Position 0
            // and the end of the text are boundaries already.
            while (at > 0 && at < text.size() && (uchar(text[qsizetype(at)]) & 0xc0) == 0x80)
                --at;
            return at;
        };
        for (int round = 0; round < 400; ++round) {
            const long length = ed.SendScintilla(QsciScintilla::SCI_GETLENGTH);
            // Short and long texts, on both sides of the sixteen-byte blocks of the scan.
            QByteArray piece;
            // One piece of text in three is long, 40 to 99 parts; the others have 1 to 4.
            for (quint32 n = next(3) == 0 ? 40 + next(60) : 1 + next(4); n > 0; --n)
                piece += pieces.at(qsizetype(next(quint32(pieces.size()))));
            // One round in three deletes; an empty text gets an insertion instead.
            if (next(3) == 0 && length > 0) {
                const long from = boundary(long(next(quint32(length))));
                // The end lies 1 to 70 bytes after the start and not beyond the text.
                const long to =
                    boundary(from + 1 + long(next(quint32(std::min<long>(length - from, 70)))));
                // Inside a multi-byte character the end can fall back onto the start; then nothing
                // is deleted in this round.
                if (to > from)
                    ed.SendScintilla(QsciScintilla::SCI_DELETERANGE, from, to - from);
            } else {
                // The draw goes up to length itself, so text can also be appended at the very end.
                ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT,
                                 boundary(long(next(quint32(length + 1)))), piece.constData());
            }
            // Checked after each edit, so that an error shows with the text that caused it and
            // isn't covered by later edits.
            check("edit");
        }
        // Walks back through the whole history and checks the table at every step; all the way
        // back, the bytes must be those loaded.
        while (ed.SendScintilla(QsciScintilla::SCI_CANUNDO)) {
            ed.SendScintilla(QsciScintilla::SCI_UNDO);
            check("undo");
        }
        QCOMPARE(ed.bufferBytes(), start);
        while (ed.SendScintilla(QsciScintilla::SCI_CANREDO)) {
            ed.SendScintilla(QsciScintilla::SCI_REDO);
            check("redo");
        }
    }

    // A character index built anew counts every line that holds more than ASCII, wherever
    // the buffer's gap stands (before such a line, inside it, after it): lines of any length
    // against the scan's blocks, several such lines in a row, a last line with or without
    // such characters, a document of one line of ASCII.
    void newCharacterIndexCountsEveryLineBeyondAscii_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("beyond ASCII to the end") << 300 << QByteArray("X1 \xf0\x9f\x98\x80");
        QTest::newRow("ASCII at the end") << 300 << QByteArray("X1 Y2");
        // No line is generated, so the document is just this text without a line end.
        QTest::newRow("one line of ASCII") << 0 << QByteArray("G1 X1 Y2");
    }
    void newCharacterIndexCountsEveryLineBeyondAscii() {
        QFETCH(int, lines);
        QFETCH(QByteArray, last);
        quint32 seed = 4242;
        const auto next = [&seed](quint32 below) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % below;
        };
        const QByteArrayList beyond{"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
        const QByteArrayList ends{"\r\n", "\n", "\r"};
        QByteArray text;
        for (int line = 0; line < lines; ++line) {
            // A line in four holds characters beyond ASCII, one or more, half of them first.
            const bool mixed = next(4) == 0;
            QByteArray content = mixed ? beyond.at(qsizetype(next(3))) : QByteArray();
            // Up to 149 parts are put at the front or the back by chance, which leaves the first
            // character beyond ASCII anywhere in the line.
            for (quint32 n = next(150); n > 0; --n)
                content.insert(next(2) ? content.size() : 0, mixed && next(30) == 0
                                                                 ? beyond.at(qsizetype(next(3)))
                                                                 : QByteArray("G"));
            // Half of the mixed lines get one more such character right at the start, where the
            // scan meets it first.
            if (mixed && next(2) == 0)
                content.prepend(beyond.at(qsizetype(next(3))));
            text += content + ends.at(qsizetype(next(3)));
        }
        text += last;
        ScintillaEditor ed;
        ed.loadBytes(text, ScintillaEditor::LineEnd::CrLf);
        checkLineTable(ed, "loading");
        for (int round = 0; round < 80; ++round) {
            // An edit and its reverse leave the gap where they were made.
            long at = long(next(quint32(text.size() + 1)));
            // Moves to the start of a character, so that the x doesn't tear one apart while it is
            // in the text.
            while (at > 0 && at < text.size() && (uchar(text[qsizetype(at)]) & 0xc0) == 0x80)
                --at;
            ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, at, "x");
            ed.SendScintilla(QsciScintilla::SCI_DELETERANGE, at, 1);
            // An index that is already kept has to be released first; otherwise the request below
            // could be met by the old one without counting the lines.
            if (ed.SendScintilla(QsciScintilla::SCI_GETLINECHARACTERINDEX) &
                QsciScintilla::SC_LINECHARACTERINDEX_UTF32)
                ed.SendScintilla(QsciScintilla::SCI_RELEASELINECHARACTERINDEX,
                                 long(QsciScintilla::SC_LINECHARACTERINDEX_UTF32));
            ed.SendScintilla(QsciScintilla::SCI_ALLOCATELINECHARACTERINDEX,
                             long(QsciScintilla::SC_LINECHARACTERINDEX_UTF32));
            // Without the index checkLineTable() would skip the character offsets, and the round
            // would check nothing of what it is for.
            QVERIFY(ed.SendScintilla(QsciScintilla::SCI_GETLINECHARACTERINDEX) &
                    QsciScintilla::SC_LINECHARACTERINDEX_UTF32);
            checkLineTable(ed, "a new index");
            // A failed comparison in the helper ends only the helper, so the loop has to stop here
            // itself.
            if (QTest::currentTestFailed())
                return;
        }
        // Each x was taken out again, so after all rounds the text is the one loaded.
        QCOMPARE(ed.bufferBytes(), text);
    }

    // Replacing keeps NUL bytes, in the text replaced and in the replace text.
    void replaceKeepsNulBytes() {
        ScintillaEditor ed;
        ed.loadBytes(QByteArray("foo\0foo\0", 8), ScintillaEditor::LineEnd::CrLf);
        ed.setSelection(0, 0);
        // Both arrays are built with their length, since reading the literal on its own would stop
        // at the NUL. The second search has to go on behind a replacement that contains one.
        DocumentSearch::replace(ed, {QStringLiteral("foo"), false, false},
                                QString::fromUtf8(QByteArray("b\0r", 3)),
                                DocumentSearch::Scope::All, {});
        QCOMPARE(ed.bufferBytes(), QByteArray("b\0r\0b\0r\0", 8));
        ed.selectAll();
        ed.replaceSelection(QString::fromUtf8(QByteArray("x\0y", 3)));
        QCOMPARE(ed.bufferBytes(), QByteArray("x\0y", 3));
        // Three characters are in the text now, the NUL counted as one, and the caret stands
        // behind them.
        QCOMPARE(ed.selectionStart(), qint64(3));
    }

    // The one-pass search gives the matches, and Replace All the text, that the editor's own
    // search gives match by match.
    // Matches found, then the text edited before them: the matches at their new positions
    // are placed by the text as it is now, not by where the search found them.
    void replaceMatchesAfterAnEditPlacesThemAnew_data() {
        QTest::addColumn<QByteArray>("inserted");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("four positions of eight bytes")
            << QByteArray("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9")
            << QByteArray("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9G42 G42 G42");
        // Again four positions, but five bytes and a new line: é, CR, LF and x.
        QTest::newRow("a line of its own before them")
            << QByteArray("\xc3\xa9\r\nx") << QByteArray("\xc3\xa9\r\nxG42 G42 G42");
    }
    void replaceMatchesAfterAnEditPlacesThemAnew() {
        QFETCH(QByteArray, inserted);
        QFETCH(QByteArray, expected);
        ScintillaEditor ed;
        ed.loadBytes("G41 G41 G41", ScintillaEditor::LineEnd::CrLf);
        // Matches case but not whole words, starts at 0, not after a match, and stops at 100
        // matches.
        const EditorOps::MatchRun run =
            ed.findRun(QStringLiteral("G41"), 0, false, true, false, 100);
        QCOMPARE(run.starts, (std::vector<qint64>{0, 4, 8}));
        // The raw message changes the text after the search has run, with no word of it to
        // replaceMatches() but the new positions.
        ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, inserted.constData());
        // The old starts 0, 4 and 8 each move by four positions. In the first row the matches now
        // begin at bytes 8, 12 and 16, so positions used as bytes would hit the wrong text.
        ed.replaceMatches({4, 8, 12}, 3, QStringLiteral("G42"));
        QCOMPARE(ed.bufferBytes(), expected);
    }

    void findRunAgreesWithTheSearchOneByOne_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("with");
        // G41 appears alone, in the other case, next to a letter or an underscore, in brackets,
        // before a point and on both sides of a tab, so that the whole-word rule has something to
        // decide.
        const QString words = QStringLiteral("G41 g41 xG41 G41_ (G41) G41.5 G41\r\nG41\tG41");
        // Each text below is tried with all four combinations of match case and whole word, which
        // makes 4 * 11 rows.
        for (bool matchCase : {false, true})
            for (bool wholeWord : {false, true}) {
                const QByteArray name =
                    QByteArray(matchCase ? "case" : "any case") + (wholeWord ? ", whole word" : "");
                QTest::newRow((name + ": ascii").constData())
                    << words << QStringLiteral("g41") << matchCase << wholeWord
                    << QStringLiteral("X");
                QTest::newRow((name + ": overlapping candidates").constData())
                    << QStringLiteral("aaaa aaa aa abababa") << QStringLiteral("aA") << matchCase
                    << wholeWord << QStringLiteral("b");
                // Replacing the first match turns "abababa" into "ababa", where "aba" can be read
                // again with the new a as its first letter. The search must go on behind the
                // replacement and not find this one.
                QTest::newRow((name + ": overlapping with the replacement").constData())
                    << QStringLiteral("abababa aba") << QStringLiteral("aba") << matchCase
                    << wholeWord << QStringLiteral("a");
                QTest::newRow((name + ": punctuation").constData())
                    << QStringLiteral(" -a--a- X.5 Y1.5 .5") << QStringLiteral("-a-") << matchCase
                    << wholeWord << QStringLiteral("b");
                QTest::newRow((name + ": punctuation, replaced by punctuation").constData())
                    << QStringLiteral(" -a-a -a") << QStringLiteral("-a") << matchCase << wholeWord
                    << QStringLiteral("b-");
                QTest::newRow((name + ": outside the BMP and beyond ASCII").constData())
                    << QStringLiteral("\U0001D11Eab\U0001D11E ab \u00e9ab ab\u00e9 \u03b1ab "
                                      "\u2014ab\u2014 \u00a0ab\u00a0 AB\r\nab")
                    << QStringLiteral("ab") << matchCase << wholeWord
                    << QStringLiteral("\U0001D11E");
                QTest::newRow((name + ": find text beyond ASCII").constData())
                    << QStringLiteral("\u00e9t\u00e9 \u00c9T\u00c9 \U0001D11E\u00e9t\u00e9 "
                                      "\u00e9t\u00e9x")
                    << QStringLiteral("\u00e9T\u00e9") << matchCase << wholeWord
                    << QStringLiteral("e");
                QTest::newRow((name + ": line breaks").constData())
                    << QStringLiteral("x\r\nx\nx\rx\r\n") << QStringLiteral("x") << matchCase
                    << wholeWord << QStringLiteral("yy");
                QTest::newRow((name + ": NUL bytes").constData())
                    << QString::fromUtf8(QByteArray("ab\0ab \0ab\0", 9)) << QStringLiteral("ab")
                    << matchCase << wholeWord << QString::fromUtf8(QByteArray("\0", 1));
                QTest::newRow((name + ": mixed line breaks beyond ASCII").constData())
                    << QStringLiteral("\u00e9\nab\r\n\U0001D11Eab\rab\n\nab")
                    << QStringLiteral("ab") << matchCase << wholeWord << QStringLiteral("\u00e9");
                // The replace text is empty, so the matches are deleted, line break and all.
                QTest::newRow((name + ": find text with a line break").constData())
                    << QStringLiteral("a\r\nb a\r\nB a\nb") << QStringLiteral("a\r\nb") << matchCase
                    << wholeWord << QStringLiteral("");
            }
    }
    void findRunAgreesWithTheSearchOneByOne() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, with);
        const QByteArray bytes = text.toUtf8();
        ScintillaEditor ed;
        ed.loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
        // Every start is tried, the end of the text and the places inside a line break included,
        // each with small limits that cut the run short and one that doesn't.
        for (qint64 from = 0; from <= ed.textLength(); ++from)
            for (bool afterMatch : {false, true})
                for (int limit : {1, 2, 100}) {
                    const auto fast =
                        ed.findRun(find, from, wholeWord, matchCase, afterMatch, limit);
                    // The qualified name calls the base class's own version instead of the
                    // override. Without it the fast search would be compared with itself.
                    const auto slow =
                        ed.EditorOps::findRun(find, from, wholeWord, matchCase, afterMatch, limit);
                    const QString where = QStringLiteral("from %1%2, limit %3")
                                              .arg(from)
                                              .arg(afterMatch ? ", after a match" : "")
                                              .arg(limit);
                    QVERIFY2(fast.starts == slow.starts && fast.joined == slow.joined,
                             qPrintable(where));
                }

        SearchOneByOneEditor reference;
        reference.loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
        const FindRequest request{find, matchCase, wholeWord};
        // Comes after the searches above, because it changes the text they run on.
        const auto a = DocumentSearch::replace(ed, request, with, DocumentSearch::Scope::All, {});
        const auto b =
            DocumentSearch::replace(reference, request, with, DocumentSearch::Scope::All, {});
        QCOMPARE(ed.text(), reference.text());
        QCOMPARE(a.replacements, b.replacements);
        // The selection left by Replace All has to agree as well, not only the text and the count.
        QCOMPARE(ed.selectionStart(), reference.selectionStart());
        QCOMPARE(ed.selectionLength(), reference.selectionLength());
    }

    // A shown editor styles its lines by class; the style numbers are the classes'.
    void coloursWhatIsShownByClass_data() {
        QTest::addColumn<ColourLanguage>("language");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("classes");
        // The positions are bytes: D at 0, the 1 at 3, the CR of the first line at 8, the dollar
        // sign at 10, GEMFIL at 17 and its bracket at 23.
        QTest::newRow("compac") << ColourLanguage::Compac
                                << QByteArray("DPT1,0,0\r\n$ CUT\r\nGEMFIL(DIRPTH(A),FILE(B))\r\n")
                                << QList<int>{0, 3, 8, 10, 17, 23}
                                << QList<int>{
                                       int(TextClass::Geometry),      int(TextClass::Number),
                                       int(TextClass::Plain),         int(TextClass::Comment),
                                       int(TextClass::FileStatement), int(TextClass::Brace)};
        // Here % is at 0, N10 at 2, G01 at 6, X1.5 at 10 and the E inside the brackets at 16.
        QTest::newRow("tape") << ColourLanguage::Tape << QByteArray("%\nN10 G01 X1.5 (END)\n")
                              << QList<int>{0, 2, 6, 10, 16}
                              << QList<int>{int(TextClass::ProgramStart),
                                            int(TextClass::BlockNumber), int(TextClass::GCode),
                                            int(TextClass::Axis), int(TextClass::Comment)};
    }
    void coloursWhatIsShownByClass() {
        QFETCH(ColourLanguage, language);
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, classes);
        // Declared before the editor that is given its address, so that it is destroyed after it.
        const CompacWords words = statementWords();
        ScintillaEditor ed;
        ed.setStatementWords(&words);
        ed.setColourLanguage(language);
        ed.loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
        ed.resize(400, 300);
        ed.show();
        // Styling happens for lines that are shown, so the window must be on screen and painted
        // before the style numbers mean anything.
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        ed.repaint();
        QVERIFY(ed.coloured());
        // The style number at a byte is compared with the numeric value of its class: one equals
        // the other.
        for (int i = 0; i < positions.size(); ++i)
            QCOMPARE(int(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, positions[i])),
                     classes[i]);
        // Colouring off: every style back to the text colour; the bytes never change.
        ed.applyView({.colour = false});
        QVERIFY(!ed.coloured());
        // Whatever number the byte has now, that style must draw in the colour of the default
        // style.
        const long style = ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, positions[0]);
        QCOMPARE(ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style),
                 ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE,
                                  QsciScintillaBase::STYLE_DEFAULT));
        QCOMPARE(ed.bufferBytes(), bytes);
    }

    // A jump far ahead styles the lines shown there, not every line on the way; the lines
    // passed over are styled once they come into view.
    void aFarJumpStylesOnlyWhatIsShown() {
        QByteArray bytes;
        // Every line starts with a block number, so the first byte of a line tells whether the
        // line has been styled.
        for (int i = 0; i < 50000; ++i)
            bytes += "N" + QByteArray::number(10 * i) + " G01 X1.5\n";
        ScintillaEditor ed;
        ed.setColourLanguage(ColourLanguage::Tape);
        ed.loadBytes(bytes, ScintillaEditor::LineEnd::Lf);
        ed.resize(400, 300);
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        // Repaints before reading, so that lines just brought into view have been styled, but
        // doesn't scroll: a line outside the view is reported as it is.
        const auto styleOfLine = [&](long line) {
            const long at = ed.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
            ed.repaint();
            return int(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, at));
        };
        const int block = int(TextClass::BlockNumber);
        QCOMPARE(styleOfLine(0), block);
        ed.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QCOMPARE(styleOfLine(49999), block);
        QCOMPARE(styleOfLine(25000), 0); // passed over, not styled
        ed.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, 25000);
        QCOMPARE(styleOfLine(25000), block);
        // Typing at the end keeps the lines there styled.
        ed.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        ed.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 4, "N5 X");
        QCOMPARE(styleOfLine(50000), block);
        QCOMPARE(styleOfLine(49998), block);
    }

    // Rich text shows its own formats: a Compac II language set on it colours nothing; plain
    // text loaded after it is coloured.
    void richTextIsNeverColoured() {
        const CompacWords words = statementWords();
        ScintillaEditor ed;
        ed.setStatementWords(&words);
        ed.setColourLanguage(ColourLanguage::Compac);
        RtfDocument doc;
        // The statements would be coloured as plain text, and no runs are given, so it is the way
        // of loading alone that keeps colour away.
        doc.text = QStringLiteral("DPT1,0,0\r\nCUT\r\n");
        ed.loadRich(doc);
        QVERIFY(!ed.coloured());
        ed.loadBytes("DPT1", ScintillaEditor::LineEnd::CrLf);
        QVERIFY(ed.coloured());
        // A reload that can be undone is plain text too.
        ed.loadRich(doc);
        // Follows a second loadRich(), so that the change back to plain text is tested from rich
        // text again.
        ed.replaceBytes("DPT1", ScintillaEditor::LineEnd::CrLf);
        QVERIFY(ed.coloured());
    }

    // The margin is as wide as the last line's number needs, and none while it is off.
    void lineNumberMarginFollowsTheLineCount() {
        ScintillaEditor ed;
        ed.loadBytes("a\r\nb\r\n", ScintillaEditor::LineEnd::CrLf);
        const int few = ed.lineNumberWidth();
        QVERIFY(few > 0);
        // With the empty line at the end this makes 123457 lines, six digits where the first text
        // needed one.
        ed.loadBytes(QByteArray("x\r\n").repeated(123456), ScintillaEditor::LineEnd::CrLf);
        QVERIFY(ed.lineNumberWidth() > few);
        ed.applyView({.lineNumbers = false});
        QCOMPARE(ed.lineNumberWidth(), 0);
    }

    // Finding backwards gives what walking the matches forward gives (the editors' default).
    void findTextBeforeMatchesTheForwardWalk_data() {
        QTest::addColumn<QString>("text");
        // Where the backward search starts from. The text is 29 positions long, so 30 lies beyond
        // its end, and 2 cuts into the CUT at 0.
        QTest::addColumn<qint64>("end");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::newRow("last before the end") << "cut" << qint64(30) << false << false;
        QTest::newRow("none before the start") << "cut" << qint64(2) << false << false;
        QTest::newRow("one reaching past the end") << "CUT" << qint64(13) << false << false;
        QTest::newRow("match case") << "CUT" << qint64(30) << false << true;
        QTest::newRow("whole word") << "cut" << qint64(30) << true << false;
        QTest::newRow("from the start") << "cut" << qint64(0) << false << false;
        QTest::newRow("overlapping") << "aa" << qint64(30) << false << false;
    }
    void findTextBeforeMatchesTheForwardWalk() {
        QFETCH(QString, text);
        QFETCH(qint64, end);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        const QByteArray bytes("CUT,1\r\ncutter\r\nCUT cut aaaa\r\n");
        ScintillaEditor ed;
        ed.loadBytes(bytes, ScintillaEditor::LineEnd::CrLf);
        const MemoryEditor walk(bytes);
        // The expected position is not written down: the in-memory editor finds it by walking
        // forward over the same bytes.
        QCOMPARE(ed.findTextBefore(text, end, wholeWord, matchCase),
                 walk.findTextBefore(text, end, wholeWord, matchCase));
    }
};

QTEST_MAIN(tst_ScintillaEditor)
#include "tst_ScintillaEditor.moc"
