// How a document's text is converted at the door: the encodings, rich text, the long-line
// limit and what an unedited save writes, through the real main window.
#include "support/MainWindowFixture.h"

#include "files/DocumentFile.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "files/Windows1252.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSet>
#include <QWindow>

namespace {

// What a keyboard or an input method delivers: the characters themselves, not a key code.
void typeCharacters(QWidget* editor, const QString& text) {
    // An input method can deliver a character beyond the BMP as two QChars. Such a pair goes out
    // as one event with n = 2, and i then skips the second half. Sent separately, the halves would
    // reach the editor as two broken characters. Key code 0 leaves the text as the event's sole
    // content.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(editor, &release);
        i += n - 1;
    }
    // Work the editor posted while handling the keys is done before the caller looks at its text.
    QCoreApplication::processEvents();
}

// Byte i holds value i, so a byte's offset is also its value. The counter is an int because an
// 8-bit type could not reach 256 and end the loop.
QByteArray allBytes() {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    return all;
}

// Eleven characters, four of them outside ASCII but present in Windows-1252. They take 11 bytes
// there and 19 in UTF-8, so the saved bytes show which encoding was used.
const QString kTyped = u"\u20AC \u201C12\u201D \u2013 ok"_qs;

} // namespace

// The tests compare raw file bytes as well as the editor's text, because text can look right on
// screen and still be saved in the wrong encoding.
class tst_DocumentEncodings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before each data row and cleanup() after it, even when the row failed.
    // Scripted answers and recorded prompts therefore do not leak from one row into the next.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void typedAndPastedCharactersReachTheFile_data() {
        QTest::addColumn<QByteArray>("file"); // empty: a new document
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray typedUtf8 = kTyped.toUtf8();
        // The literal is split after \x93 because a hex escape takes in all the hex digits that
        // follow, so the 1 and 2 would become part of it.
        const QByteArray typed1252 = "\x80 \x93"
                                     "12\x94 \x96 ok";
        for (const bool paste : {false, true}) {
            const char* how = paste ? "pasted" : "typed";
            QTest::addRow("%s into ASCII: UTF-8", how)
                << QByteArray("N10\r\n") << paste << typedUtf8 + "N10\r\n";
            // 0xDF followed by a blank is not valid UTF-8, so this file loads as Windows-1252. The
            // pure ASCII row above fits both encodings and is expected to become UTF-8 once other
            // characters arrive.
            QTest::addRow("%s into Windows-1252: Windows-1252", how)
                << QByteArray("Ma\xDF 5\xB0\r\n") << paste << typed1252 + "Ma\xDF 5\xB0\r\n";
            QTest::addRow("%s into a new document: UTF-8", how)
                << QByteArray() << paste << typedUtf8;
        }
    }
    void typedAndPastedCharactersReachTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(bool, paste);
        QFETCH(QByteArray, saved);
        const QString p = f->path(QStringLiteral("part.src"));
        if (file.isEmpty()) {
            f->start();
            f->docs().mmNewClick();
        } else {
            f->write(QStringLiteral("part.src"), file);
            f->start({p});
        }
        ScintillaEditor* e = f->active()->editor();
        if (paste) {
            QApplication::clipboard()->setText(kTyped);
            e->paste();
        } else {
            typeCharacters(e, kTyped);
        }
        // The typed text lands before what the file already holds, so just the start of the line
        // is compared: in the ASCII rows N10 follows it.
        QCOMPARE(e->lineText(0).left(kTyped.size()), kTyped);
        // A new document has no path, so its save needs a scripted file name. Using p in every row
        // lets the same read check all of them.
        f->prompts.saveAnswers.push_back(ScriptedPrompts::files({p}));
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(p), saved);
        // Each typed character fits the document's encoding, so saving must not ask anything.
        QVERIFY(f->prompts.confirms.isEmpty());
        // Saved again unedited, and opened again: the same bytes, the same text.
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(p), saved);
        f->docs().Reload1Click();
        // The editor is fetched again instead of using e, so the check does not rely on the widget
        // surviving the reload.
        QCOMPARE(f->active()->editor()->lineText(0).left(kTyped.size()), kTyped);
    }

    void everyWindows1252ByteShowsAndSavesBack() {
        const QByteArray bytes = allBytes();
        const QString p = f->write(QStringLiteral("all.tap"), bytes);
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        // A lone 0x80 cannot begin a UTF-8 character, so the full byte range has to be read as
        // Windows-1252.
        QCOMPARE(e->text(), Windows1252::decode(bytes));
        const QString quotes = u"\u20AC\u2018\u2019\u201C\u201D\u2013\u2014"_qs;
        for (const QChar c : quotes) {
            // 0x80..0xFF follow the 13 positions of bytes 0..0x7F with their two line breaks.
            const int byte = Windows1252::fromUnicode(c);
            const qint64 at = e->findText(c, 0, e->textLength(), false, true);
            // The euro sign is byte 0x80, or 128, and is expected at position 130; the em dash,
            // 0x97 or 151, at 153. Each character from 0x80 up counts as one position, whatever
            // its size in an encoding.
            QCOMPARE(at, qint64(byte + 2));
            e->setSelection(at, 1);
            QCOMPARE(e->selectedText(), QString(c));
        }
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(p), bytes);
    }

    void characterWindows1252CannotHoldAsksToSaveAsUtf8_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes: saved as UTF-8") << int(Prompts::Answer::Yes) << true;
        QTest::newRow("no: nothing written") << int(Prompts::Answer::No) << false;
        QTest::newRow("cancel: nothing written") << int(Prompts::Answer::Cancel) << false;
    }
    // The save result, the file and the modified flag must agree: after a refusal the file keeps
    // its old bytes and the edit stays marked as unsaved.
    void characterWindows1252CannotHoldAsksToSaveAsUtf8() {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        const QByteArray original = "Ma\xDF \x80\r\n";
        const QString p = f->write(QStringLiteral("p.src"), original);
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        // This character has no Windows-1252 byte, so the save cannot keep the loaded encoding
        // without losing it.
        typeCharacters(e, u"\u4E2D"_qs);
        f->prompts.confirmAnswers.push_back(Prompts::Answer(answer));
        QCOMPARE(f->docs().mmSaveClick(), saved);
        // The count is checked before first() is called, since a failed QCOMPARE leaves the
        // function and first() needs a non-empty list.
        QCOMPARE(f->prompts.confirms.size(), 1);
        QVERIFY(f->prompts.confirms.first().contains(QStringLiteral("UTF-8")));
        QVERIFY(f->prompts.errors.isEmpty());
        const QString text = u"\u4E2DMa\u00DF \u20AC"_qs;
        QCOMPARE(e->lineText(0), text);
        if (saved) {
            // The whole document changes encoding, not just the new character: the old byte 0xDF
            // must now be C3 9F.
            QCOMPARE(f->read(p), (text + QStringLiteral("\r\n")).toUtf8());
            QVERIFY(!e->isModified());
            // From now on it is a UTF-8 document: no more questions.
            typeCharacters(e, u"\u20AC"_qs);
            QVERIFY(f->docs().mmSaveClick());
            QCOMPARE(f->prompts.confirms.size(), 1);
        } else {
            QCOMPARE(f->read(p), original);
            // Still modified, so the unsaved character is not taken for saved.
            QVERIFY(e->isModified());
        }
    }

    // Rich text written from any document and read back keeps every character.
    void richTextRoundTripKeepsEveryCharacter_data() {
        QTest::addColumn<QByteArray>("file");
        // Both rows hold the same text in different bytes, so a difference in the result comes
        // from how the file was decoded.
        QTest::newRow("Windows-1252 file") << QByteArray("Ma\xDF 5\xB0 \x80 \x93x\x94\r\n");
        QTest::newRow("UTF-8 file") << QByteArray("Ma\xC3\x9F 5\xC2\xB0 \xE2\x82\xAC "
                                                  "\xE2\x80\x9Cx\xE2\x80\x9D\r\n");
    }
    void richTextRoundTripKeepsEveryCharacter() {
        QFETCH(QByteArray, file);
        const QString p = f->write(QStringLiteral("doc.rtf"), file);
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        // The edit matters: an unedited save would write the plain bytes back, and no rich text
        // would be produced. The character itself lies outside Windows-1252.
        typeCharacters(e, u"\u4E2D "_qs);
        const QString text = e->text();
        QVERIFY(f->docs().mmSaveClick());
        const QByteArray rtf = f->read(p);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        // The file is first read directly and then through a reload, which tells a writing error
        // from a loading error.
        QCOMPARE(RtfReader::read(rtf).text, text);
        f->docs().Reload1Click();
        QCOMPARE(f->active()->editor()->text(), text);
    }

    // Save looks at how the document was loaded, never at its content.
    void saveKeepsTheLoadedFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        // Applies to the save after the edit; before it, every row must write back its exact
        // bytes.
        QTest::addColumn<bool>("editedIsRich");
        // \'df is the byte 0xDF written in hex, and the blank after a control word ends that word
        // without being text. The blank before the brace is text, which gives "Maß bold".
        const QByteArray rtf = "{\\rtf1\\ansi Ma\\'df {\\b bold}}";
        QTest::newRow("rich text in a .src")
            << QStringLiteral("a.src") << rtf << u"Ma\u00DF bold"_qs << true;
        QTest::newRow("plain Windows-1252 text in a .rtf")
            << QStringLiteral("b.rtf") << QByteArray("Ma\xDF \x80\r\n") << u"Ma\u00DF \u20AC\r\n"_qs
            << true;
        // The opening {\rtf makes this rich text despite its name: the control word and the blank
        // after it vanish, the raw line end is not text, and the missing closing brace is
        // tolerated.
        QTest::newRow("plain text that begins like rich text, .src")
            << QStringLiteral("c.src") << QByteArray("{\\rtf is how it starts\r\n")
            << QStringLiteral("is how it starts") << true;
        // The three mark bytes are not shown and survive an unedited save. After an edit the file
        // must begin with {\rtf1 itself, so the mark is gone.
        QTest::newRow("byte order mark before rich text")
            << QStringLiteral("d.rtf") << QByteArray("\xEF\xBB\xBF") + rtf << u"Ma\u00DF bold"_qs
            << true;
        QTest::newRow("byte order mark before plain text, .rtf")
            << QStringLiteral("e.rtf") << QByteArray("\xEF\xBB\xBFMa\xC3\x9F\r\n")
            << u"Ma\u00DF\r\n"_qs << true;
        QTest::newRow("plain text in a .src")
            << QStringLiteral("f.src") << QByteArray("N1\r\n") << QStringLiteral("N1\r\n") << false;
    }
    void saveKeepsTheLoadedFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(bool, editedIsRich);
        const QString p = f->write(name, file);
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        QCOMPARE(e->text(), shown);
        f->docs().mmSaveAllClick();
        QCOMPARE(f->read(p), file);
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(p), file);

        // The caret is still at the start after loading and saving, hence the expected "X" in
        // front of the shown text.
        typeCharacters(e, QStringLiteral("X"));
        QVERIFY(f->docs().mmSaveClick());
        const QByteArray saved = f->read(p);
        QCOMPARE(saved.startsWith("{\\rtf1"), editedIsRich);
        const QString back = editedIsRich ? RtfReader::read(saved).text : QString::fromUtf8(saved);
        QCOMPARE(back, QStringLiteral("X") + shown);
    }

    void manyColouredRunsSurviveAnEditedSave() {
        constexpr int runs = 40;
        // Runs without gaps: a coloured run of two characters then a blank of its own.
        RtfDocument clean;
        for (int i = 0; i < runs; ++i) {
            // i % 10 keeps every piece at three characters, so piece i starts at i * 3: its
            // coloured run covers two characters and the blank sits at i * 3 + 2.
            clean.text += QStringLiteral("r%1 ").arg(i % 10);
            RtfRun coloured{i * 3, 2, RtfFormat{}};
            // Gives 40 distinct values, from 0x010030 for i = 0 to 0x280030 for i = 39, so runs
            // merged or lost on the way lower the count below.
            coloured.format.color = quint32(0x010000 * (i + 1) + 0x30);
            clean.runs.append(coloured);
            clean.runs.append(RtfRun{i * 3 + 2, 1, RtfFormat{}});
        }
        const QString p = f->write(QStringLiteral("colours.rtf"), RtfWriter::write(clean));
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        // Typing at the end leaves the offsets of all the runs as they were.
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        typeCharacters(e, QStringLiteral("!"));
        QVERIFY(f->docs().mmSaveClick());
        const RtfDocument back = RtfReader::read(f->read(p));
        QSet<quint32> colours;
        for (const RtfRun& r : back.runs)
            if (r.format.color)
                colours.insert(*r.format.color);
        QCOMPARE(colours.size(), runs);
        QCOMPARE(back.text, clean.text + QStringLiteral("!"));
    }

    void longLinesAreShownBrokenAndReadOnly() {
        // One line of four times the limit, with two-byte characters across the breaks.
        QByteArray line;
        // The pattern is five bytes for four characters, so a break placed purely by byte count
        // could cut the last one in half.
        while (line.size() < 4 * DocumentFile::LineLimit)
            line += "X1 \xC3\x9F";
        const QByteArray bytes = "N1\r\n" + line + "\r\nN3\r\n";
        const QString p = f->write(QStringLiteral("long.tap"), bytes);
        // The notice comes over the window, once the window is on the screen.
        bool windowShown = false;
        // The window's state is sampled while the notice is up, since looking afterwards would not
        // prove the order. The hook refers to a local variable and is therefore cleared once the
        // notice has been seen.
        f->prompts.whileNoticing = [&](const QString&) {
            windowShown = f->form->isVisible() && f->form->windowHandle() &&
                          f->form->windowHandle()->isExposed() && f->docs().count() == 1;
        };
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        // Four times the limit needs at least four pieces; N1, N3 and the empty line after the
        // last break make three more.
        QVERIFY(e->lineCount() >= 3 + 4);
        QVERIFY(e->isReadOnly());
        // The notice may come after start() has returned, so this keeps processing events until it
        // is there.
        QTRY_COMPARE(f->prompts.notices.size(), 1);
        QVERIFY(windowShown);
        f->prompts.whileNoticing = {};
        QVERIFY(f->prompts.notices.first().contains(QStringLiteral("read-only")));
        for (int l = 0; l < e->lineCount(); ++l)
            QVERIFY(e->lineText(l).toUtf8().size() <= DocumentFile::LineLimit);
        QString joined;
        for (int l = 1; l < e->lineCount() - 2; ++l)
            joined += e->lineText(l);
        QCOMPARE(joined, QString::fromUtf8(line));
        typeCharacters(e, QStringLiteral("Z"));
        QVERIFY(!e->isModified());
        QVERIFY(f->docs().mmSaveClick());
        // The breaks exist just on screen; both Save and Save As must write the one long line.
        QCOMPARE(f->read(p), bytes);
        const QString copy = f->path(QStringLiteral("copy.tap"));
        f->prompts.saveAnswers.push_back(ScriptedPrompts::files({copy}));
        QVERIFY(f->docs().mmSaveAsClick());
        QCOMPARE(f->read(copy), bytes);
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

// The .moc file comes after the class because it holds the meta-object code of a Q_OBJECT class
// declared in a .cpp file.
QTEST_MAIN(tst_DocumentEncodings)
#include "tst_DocumentEncodings.moc"
