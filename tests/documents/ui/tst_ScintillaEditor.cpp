#include "documents/ui/ScintillaEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

class ScintillaEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadKeepsBytesAndClearsModified_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("C1,10,20\r\nL2\r\n");
        QTest::newRow("lf") << QByteArray("a\nb\n");
        QTest::newRow("cr") << QByteArray("a\rb");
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
        QVERIFY(!ed.canUndo());
    }

    // The copy for a snapshot goes around the buffer's gap wherever the typing left it, into
    // the memory it is given when that is large enough.
    void copyOfBytesIsTheBufferWhereverTheGapIs_data() {
        QTest::addColumn<int>("at");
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
        ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "typed");
        bytes.insert(pos, "typed");
        QByteArray copy = ed.copyOfBytes();
        QCOMPARE(copy, bytes);
        // Given back, the same memory takes the next copy, also after more typing.
        const char* memory = copy.constData();
        ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "more");
        bytes.insert(pos, "more");
        QByteArray again = ed.copyOfBytes(std::move(copy));
        QCOMPARE(again, bytes);
        QCOMPARE(again.constData(), memory);
        // Memory still shared with another array is left as it is.
        const QByteArray shared = again;
        ed.SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "x");
        const QByteArray third = ed.copyOfBytes(shared);
        QCOMPARE(shared, bytes);
        bytes.insert(pos, "x");
        QCOMPARE(third, bytes);
    }

    // Positions count a line break as two characters, whatever the file's line ends.
    void positionsCountLineBreaksAsTwo_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("abc\r\nde\r\nf");
        QTest::newRow("lf") << QByteArray("abc\nde\nf");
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
        QCOMPARE(ed.lineStart(1), qint64(5));
        QCOMPARE(ed.lineStart(2), qint64(9));
        QCOMPARE(ed.textLength(), qint64(10));
        QCOMPARE(ed.lineFromPosition(6), 1);
        QCOMPARE(ed.lineLengthAt(6), qint64(2));
        QCOMPARE(ed.lineText(1), QStringLiteral("de"));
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
        const int formats = ScintillaEditor::MaxFormats + 3;
        for (int i = 0; i < formats; ++i) {
            RtfRun run{doc.text.size(), 2, RtfFormat{}};
            run.format.color = quint32(i + 1);
            doc.text += QStringLiteral("ab");
            doc.runs.append(run);
        }
        ScintillaEditor ed;
        ed.loadRich(doc);
        const RtfDocument back = ed.richDocument();
        QCOMPARE(back.text, doc.text);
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
        QCOMPARE(ed.findText(QStringLiteral("tool"), 0, all, false, true), qint64(5));
        QCOMPARE(ed.findText(QStringLiteral("tool"), 6, all - 6, false, false), qint64(10));
        QCOMPARE(ed.findText(QStringLiteral("tool"), 6, all - 6, true, false), qint64(19));
        QCOMPARE(ed.findText(QStringLiteral("tool"), 6, 3, false, false), qint64(-1));
        QCOMPARE(ed.findText(QString(), 0, all, false, false), qint64(-1));
    }

    void editsSetModifiedAndUndoGroupsAreOneStep() {
        ScintillaEditor ed;
        ed.loadBytes("one two", ScintillaEditor::LineEnd::CrLf);
        ed.beginUndoGroup();
        ed.setSelection(0, 3);
        ed.replaceSelection(QStringLiteral("1"));
        ed.setSelection(2, 3);
        ed.replaceSelection(QStringLiteral("2"));
        ed.endUndoGroup();
        QCOMPARE(ed.text(), QStringLiteral("1 2"));
        QVERIFY(ed.isModified());
        ed.undo();
        QCOMPARE(ed.text(), QStringLiteral("one two"));
        ed.setModified(false);
        QVERIFY(!ed.isModified());
        ed.setModified(true);
        QVERIFY(ed.isModified());
    }

    void textLimitRefusesInputBeyondIt() {
        ScintillaEditor ed;
        ed.setTextLimit(5);
        ed.show();
        QTest::keyClicks(&ed, QStringLiteral("abcdefg"));
        QCOMPARE(ed.text(), QStringLiteral("abcde"));
        QApplication::clipboard()->setText(QStringLiteral("xy"));
        ed.paste();
        QCOMPARE(ed.text(), QStringLiteral("abcde"));
        ed.setSelection(0, 2);
        ed.paste();
        QCOMPARE(ed.text(), QStringLiteral("xycde"));
    }
};

QTEST_MAIN(ScintillaEditorTest)
#include "tst_ScintillaEditor.moc"
