/*
 * Checks a copy of an editor's bytes that is made piece by piece from the event loop while the
 * text may change in between. A test starts the copy, lets the event loop run to a chosen point,
 * edits the editor and makes the same edit on a plain byte array, then compares that array with
 * what take() returns. The other tests cover a text that fits one piece, a copy finished early or
 * cancelled, and the memory handed to start().
 */
#include "documents/ui/PiecewiseCopy.h"
#include "documents/ui/ScintillaEditor.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Adds whole lines until the size is reached, so the result may be longer than asked by part of a
// line. The running number makes the lines differ, so bytes copied from a wrong place show up.
QByteArray numberedLines(int bytes) {
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "N" + QByteArray::number(i) + " G01 X" + QByteArray::number(i % 97) + "\r\n";
    return text;
}

// The position is in bytes, and the message reads the text up to its first NUL.
void insertAt(ScintillaEditor& ed, qint64 at, const QByteArray& text) {
    ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at),
                     text.constData());
}

void deleteRange(ScintillaEditor& ed, qint64 at, qint64 length) {
    ed.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at),
                     static_cast<long>(length));
}

/// Lets the copy go on until it holds at least bytes (or is done).
void runUntil(PiecewiseCopy& copy, qint64 bytes) {
    // The limit on turns makes a copy that no longer advances fail the caller's next check instead
    // of hanging the test.
    for (int turns = 0; copy.running() && copy.copiedBytes() < bytes && turns < 10000; ++turns)
        QCoreApplication::processEvents();
}

// Small against the 64 KiB texts: 65536 / 4096 makes sixteen pieces, enough to catch a copy half
// way.
constexpr int kPiece = 4096;

} // namespace

class tst_PiecewiseCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whatever happens to the text while the copy goes on, the copy that is done holds the
    // text as it stands then. Each edit is made once half of the text has been copied.
    void editsDuringTheCopyAreInTheCopy_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typed among the copied bytes") << QStringLiteral("before");
        QTest::newRow("typed where the copy stands") << QStringLiteral("at");
        QTest::newRow("typed among the bytes still to copy") << QStringLiteral("after");
        QTest::newRow("deleted across where the copy stands") << QStringLiteral("across");
        QTest::newRow("typed at both ends of the copied part") << QStringLiteral("two");
        QTest::newRow("overtyped: the length stays") << QStringLiteral("overtype");
        QTest::newRow("text replaced whole") << QStringLiteral("replaced");
        QTest::newRow("undone: an edit from before the copy") << QStringLiteral("undo");
        QTest::newRow("grown beyond the memory given") << QStringLiteral("grown");
        QTest::newRow("emptied") << QStringLiteral("emptied");
    }
    void editsDuringTheCopyAreInTheCopy() {
        QFETCH(QString, edit);
        const QByteArray original = numberedLines(64 * 1024);
        ScintillaEditor ed;
        ed.loadBytes(original, ScintillaEditor::LineEnd::CrLf);
        QByteArray expected = original;
        // This edit is made before the copy starts, so that its undo is the change during the
        // copy; the expected text stays the original.
        if (edit == QLatin1String("undo")) {
            insertAt(ed, 10, "zz");
            QCOMPARE(ed.bufferBytes().mid(10, 2), QByteArray("zz"));
        }
        PiecewiseCopy copy(&ed);
        copy.setPieceBytes(kPiece);
        QSignalSpy done(&copy, &PiecewiseCopy::done);
        QByteArray into;
        // Room for the original only: the 3 * 4096 bytes inserted later do not fit and the copy
        // has to find more.
        if (edit == QLatin1String("grown")) {
            into.reserve(original.size());
            into.resize(0);
        }
        copy.start(std::move(into));
        // start() takes the first piece itself, before the event loop has run.
        QCOMPARE(copy.copiedBytes(), kPiece);
        runUntil(copy, original.size() / 2);
        QVERIFY(copy.running());
        const qint64 half = copy.copiedBytes();
        // The copy must stand short of the end, or the edits below would meet a copy that is
        // already complete.
        QVERIFY(half >= original.size() / 2 && half < original.size());

        if (edit == QLatin1String("before")) {
            insertAt(ed, 100, "abc");
            expected.insert(100, "abc");
        } else if (edit == QLatin1String("at")) {
            insertAt(ed, half, "abc");
            expected.insert(half, "abc");
        } else if (edit == QLatin1String("after")) {
            insertAt(ed, half + 5000, "abc");
            expected.insert(half + 5000, "abc");
        } else if (edit == QLatin1String("across")) {
            // Ten of the bytes deleted have been copied already, ten have not.
            deleteRange(ed, half - 10, 20);
            expected.remove(half - 10, 20);
        } else if (edit == QLatin1String("two")) {
            // The tail goes in first, since a head of four bytes would move the place where the
            // copy stands.
            insertAt(ed, half, "tail");
            insertAt(ed, 0, "head");
            expected.insert(half, "tail");
            expected.insert(0, "head");
        } else if (edit == QLatin1String("overtype")) {
            // Three bytes for three: a copy that watched only the length of the text would miss
            // this change.
            ed.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 200UL, 203L);
            ed.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, 3UL, "XYZ");
            expected.replace(200, 3, "XYZ");
        } else if (edit == QLatin1String("replaced")) {
            expected = "G00 X0 Y0\r\nM30\r\n";
            ed.replaceBytes(expected, ScintillaEditor::LineEnd::CrLf);
        } else if (edit == QLatin1String("undo")) {
            ed.undo();
        } else if (edit == QLatin1String("grown")) {
            const QByteArray more(3 * kPiece, 'x');
            insertAt(ed, 50, more);
            expected.insert(50, more);
        } else if (edit == QLatin1String("emptied")) {
            deleteRange(ed, 0, original.size());
            expected.clear();
        }
        // Confirms that both sides got the same edit, so a difference further down is the copy's.
        QCOMPARE(ed.bufferBytes(), expected);
        // One byte more than the text holds can't be reached, so this runs until the copy is done,
        // also for the emptied text.
        runUntil(copy, expected.size() + 1);
        QVERIFY(!copy.running());
        QCOMPARE(done.size(), 1);
        QCOMPARE(copy.take(), expected);
    }

    void aTextOfOnePieceIsCopiedAtOnce() {
        ScintillaEditor ed;
        ed.loadBytes("G01 X1\r\nM30\r\n", ScintillaEditor::LineEnd::CrLf);
        PiecewiseCopy copy(&ed);
        // The spy has to exist before start(), because done is signalled from inside that call.
        QSignalSpy done(&copy, &PiecewiseCopy::done);
        copy.start();
        QCOMPARE(done.size(), 1);
        QVERIFY(!copy.running());
        QCOMPARE(copy.take(), QByteArray("G01 X1\r\nM30\r\n"));
    }

    // A copy finished early takes the rest in one go; one cancelled is never done.
    void finishTakesTheRestAndCancelStops() {
        const QByteArray original = numberedLines(64 * 1024);
        ScintillaEditor ed;
        ed.loadBytes(original, ScintillaEditor::LineEnd::CrLf);
        PiecewiseCopy copy(&ed);
        copy.setPieceBytes(kPiece);
        QSignalSpy done(&copy, &PiecewiseCopy::done);
        copy.start();
        // Lands in the part already copied, so finish() has to bring in this edit besides the
        // bytes still to copy.
        insertAt(ed, 0, "%");
        copy.finish();
        QCOMPARE(done.size(), 1);
        QCOMPARE(copy.take(), "%" + original);

        copy.start();
        QVERIFY(copy.running());
        copy.cancel();
        // Gives the event loop time for pieces that might still be pending; the count stays at the
        // one signal of the first copy.
        QTest::qWait(20);
        QCOMPARE(done.size(), 1);
        QVERIFY(copy.take().isEmpty());
    }

    // The memory given is used for the copy where it is large enough, and not while it is
    // shared with another array.
    void memoryGivenTakesTheCopy() {
        const QByteArray original = numberedLines(20000);
        ScintillaEditor ed;
        ed.loadBytes(original, ScintillaEditor::LineEnd::CrLf);
        PiecewiseCopy copy(&ed);
        copy.setPieceBytes(kPiece);
        QByteArray into;
        into.reserve(original.size() + 100);
        // Moving the array hands over its block, so this address tells later whether the copy was
        // written there.
        const char* memory = into.constData();
        copy.start(std::move(into));
        copy.finish();
        QByteArray got = copy.take();
        QCOMPARE(got, original);
        QCOMPARE(got.constData(), memory);

        const QByteArray shared = got;
        // Passed without a move, the block is still held by got and shared; writing into it would
        // change them too.
        copy.start(got);
        copy.finish();
        const QByteArray again = copy.take();
        QCOMPARE(again, original);
        QVERIFY(again.constData() != shared.constData());
        QCOMPARE(shared, original);
    }
};

QTEST_MAIN(tst_PiecewiseCopy)
#include "tst_PiecewiseCopy.moc"
