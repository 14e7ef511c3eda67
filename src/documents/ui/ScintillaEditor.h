#pragma once

#include "colouring/TapeBlockLexer.h"
#include "colouring/TextClass.h"
#include "documents/EditorOps.h"
#include "documents/RichStyles.h"
#include "files/RtfDocument.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QRect>

#include <functional>
#include <vector>

class ByteEdits;
class ClassLexer;
class QMenu;
struct CompacWords;

/// A document's editor: QScintilla behind the editor operations the rest of the program uses.
///
/// The buffer holds every document as UTF-8 text (files in other encodings are converted at
/// load and save). Positions handed out count characters (code points) with each line break
/// counting as two, whatever the file's own line ends.
class ScintillaEditor : public QsciScintilla, public EditorOps {
    Q_OBJECT
public:
    enum class LineEnd { CrLf, Lf, Cr };

    /// The look every editor is given when it is made.
    struct Appearance {
        QColor background = Qt::white;
        QColor textColor = QColor(0, 0, 128);
        QFont font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    };

    /// What the View menu switches and the zoom, the same for every editor.
    struct ViewOptions {
        bool lineNumbers = true;
        bool colour = true;
        bool currentLine = true;
        int zoom = 0; ///< points added to every font size
        bool operator==(const ViewOptions&) const = default;
    };
    static constexpr int MinZoom = -8;
    static constexpr int MaxZoom = 20;

    explicit ScintillaEditor(QWidget* parent = nullptr);

    /// The Compac II words; they must outlive the editor.
    void setStatementWords(const CompacWords* words);
    /// The language the document is coloured in while colouring is on; rich text is never
    /// coloured.
    void setColourLanguage(ColourLanguage language);
    ColourLanguage colourLanguage() const { return m_language; }
    /// True while a lexer colours the text.
    bool coloured() const;
    /// How a tape's ";" is read (a comment, or the end of a block); a change colours a tape
    /// anew.
    void setTapeDialect(TapeDialect dialect);
    TapeDialect tapeDialect() const { return m_tapeDialect; }

    /// The help on the word at a byte of a tape's line (the line without its line end), or
    /// an empty text: shown as a tip while the pointer rests on a tape's text.
    using WordHelp = std::function<QString(QByteArrayView line, qsizetype column)>;
    void setWordHelp(WordHelp help) { m_wordHelp = std::move(help); }
    /// The help on the word at the byte position, as the tip shows it (empty for none, and
    /// for any document but a tape).
    QString wordHelpAt(qint64 bytePos) const;
    void applyView(const ViewOptions& view);
    const ViewOptions& view() const { return m_view; }
    /// The width of the line-number margin in pixels (0 while it is off).
    int lineNumberWidth() const;

    /// Shows the text in the default style, without line numbers or marked braces, while it
    /// lives (for printing).
    class PlainLook {
    public:
        explicit PlainLook(ScintillaEditor& editor);
        ~PlainLook();
        PlainLook(const PlainLook&) = delete;
        PlainLook& operator=(const PlainLook&) = delete;

    private:
        ScintillaEditor& m_editor;
        ViewOptions m_saved;
    };

    /// The default font, text and background colour; rich text keeps its runs' formats.
    void applyAppearance(const Appearance& look);
    const Appearance& appearance() const { return m_look; }
    /// Refuses input that would make the text longer than limit characters (0: no limit).
    void setTextLimit(qint64 limit) { m_textLimit = limit; }
    qint64 textLimit() const { return m_textLimit; }
    void setEditorMenu(QMenu* menu) { m_menu = menu; }

    /// Replaces the whole text with UTF-8 text, without an undo step and without raising the
    /// change events' modified state: the modified flag is clear afterwards.
    void loadBytes(QByteArrayView utf8Text, LineEnd lineEnd);
    /// The same for text that arrives in pieces: beginPieces empties the editor and makes room
    /// for about expectedBytes (again when called before the end: the pieces so far are
    /// dropped), appendPiece adds each piece (none may end between the CR and LF of a line
    /// end), endPieces leaves the editor as loadBytes does. abandonPieces gives up part-way and
    /// leaves what came in so far. beginPieces and appendPiece pass std::bad_alloc on.
    void beginPieces(qint64 expectedBytes);
    void appendPiece(QByteArrayView utf8);
    void endPieces(LineEnd lineEnd);
    void abandonPieces();
    /// The room a loaded text of this many bytes gets beyond itself.
    static qint64 headroomFor(qint64 bytes);
    /// Replaces the whole text with UTF-8 text as one step that Undo takes back; the modified
    /// flag is clear afterwards. On an allocation failure the old text stays and
    /// std::bad_alloc is passed on.
    void replaceBytes(QByteArrayView utf8Text, LineEnd lineEnd);
    /// Replaces the whole text with rich text, each run's formatting shown as a style of its
    /// own. The editor has MaxFormats styles for them; runs of further formats are shown (and
    /// saved) in the default format.
    void loadRich(const RtfDocument& doc);
    static constexpr int MaxFormats = RichStyles::kMaxFormats;
    /// The text with its formatting as the styles now stand, for writing it as rich text.
    RtfDocument richDocument() const;

    /// Makes the replacements (byte offsets into bytes()) as one step that Undo takes back. A
    /// few replacements go in one by one; many go in as one edit from the first to the end of
    /// the last, so that a change of every line of a large tape costs one edit and one Undo.
    /// The caret stays on its line and column, the first visible line where it was.
    void applyEdits(const ByteEdits& edits);

    /// The buffer as it stands, for saving.
    QByteArray bufferBytes() const;
    /// Replaces the bytes [startB, endB) of bytes() with text as one undo step, the caret
    /// after it.
    void replaceByteRange(qint64 startB, qint64 endB, const QByteArray& text);
    /// A copy of the buffer taken in one pass around its gap, so that the gap stays where the
    /// typing goes on (bytes() moves it to the end, and the next key moves it back). Copied
    /// into the memory of into where it is large enough: memory in use already takes a copy
    /// several times faster than fresh memory, whose every page is faulted in on first touch.
    QByteArray copyOfBytes(QByteArray into = {}) const;
    /// Copies length bytes of the buffer from start into out without moving the buffer's
    /// gap, so that a large text can be copied a piece at a time while the typing goes on.
    void copyBytes(qint64 start, qint64 length, char* out) const;
    LineEnd lineEnd() const { return m_lineEnd; }
    /// Makes every line end of the text lineEnd, as one step that Undo takes back, and the
    /// line end typed from now on. False when the text had no other line end to change.
    bool convertLineEnds(LineEnd lineEnd);
    static LineEnd detectLineEnd(QByteArrayView bytes);

    // EditorOps
    int lineCount() const override;
    QString lineText(int line) const override;
    QString text() const override;
    qint64 textLength() const override;
    qint64 selectionStart() const override;
    qint64 selectionLength() const override;
    void setSelection(qint64 start, qint64 length) override;
    QString selectedText() const override;
    void replaceSelection(const QString& text) override;
    int lineFromPosition(qint64 position) const override;
    qint64 lineStart(int line) const override;
    qint64 lineLengthAt(qint64 position) const override;
    int firstVisibleLine() const override;
    void scrollLines(int lines) override;
    void scrollToCaret() override;
    qint64 findText(const QString& text, qint64 from, qint64 length, bool wholeWord,
                    bool matchCase) const override;
    MatchRun findRun(const QString& text, qint64 from, bool wholeWord, bool matchCase,
                     bool afterMatch, int limit) const override;
    void replaceMatches(const std::vector<qint64>& starts, qint64 findLength,
                        const QString& with) override;
    qint64 findTextBefore(const QString& text, qint64 end, bool wholeWord,
                          bool matchCase) const override;
    bool canUndo() const override;
    void undo() override;
    void beginUndoGroup() override;
    void endUndoGroup() override;
    void selectAll() override;
    void cut() override;
    void copy() override;
    void paste() override;
    bool isModified() const override;
    void setModified(bool modified) override;
    void setRedraw(bool on) override;
    void giveFocus() override;
    QByteArrayView bytes() const override;
    bool isUtf8() const override { return true; }
    qint64 positionsOf(const QString& text) const override;

    /// Byte offset in the buffer of a character position, and back.
    qint64 toBytePos(qint64 position) const;
    qint64 toCharPos(qint64 bytePos) const;

    /// The selection's rectangle in the viewport's coordinates, whether shown or not: from its
    /// start to its end on one line, else the viewport's width from its first line to its
    /// last; one line of text high at each end.
    QRect selectionArea() const;
    /// Scrolls so that the line is the first one shown.
    void setFirstVisibleLine(int line);
    /// How printing colours the text (a QScintilla print colour mode).
    long printColourMode() const;
    void setPrintColourMode(long mode);

Q_SIGNALS:
    /// Ctrl and the wheel: steps up (positive) or down; the window zooms every editor.
    void zoomRequested(int steps);
    /// The bytes from fromByte on may have changed (an edit there, or a new text from 0); the
    /// ones before it are as they were.
    void bytesChanged(qint64 fromByte);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    /// Text that would take the document beyond its length limit is not taken at all (a
    /// paste, a drop): the selection it would replace stays.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void changeEvent(QEvent* e) override;

private:
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const;
    /// Whether text put in place of the selection keeps the document within its limit.
    bool fitsLimit(const QString& text) const;
    QString decode(const char* data, qint64 len) const;
    QByteArray encode(const QString& text) const;
    /// Scintilla's own search for needle within the bytes [startB, endB) (backwards, from
    /// startB down to endB, when startB is the greater): the byte offset of the first match, or
    /// -1. The target and search flags are left as they were.
    qint64 searchBytes(const QByteArray& needle, qint64 startB, qint64 endB, bool wholeWord,
                       bool matchCase) const;
    qint64 lineStartChars(int line) const;
    void onModified(int position, int type, const char* text, int length);

    /// For each line, how many positions the line breaks before it add beyond their bytes;
    /// only kept for files whose line ends are not all alike.
    qint64 extraBefore(int line) const;
    static bool lineEndsAlike(QByteArrayView bytes);
    /// 0 when the text has no line end, 1 when all are CR LF, 2 all LF, 3 all CR, -1 mixed.
    static int lineEndKind(QByteArrayView bytes);

    /// Has Scintilla keep its character index (once: it counts its users).
    void keepCharacterIndex();
    /// True while every position is a byte: pure ASCII with CR LF line ends throughout.
    bool positionsAreBytes() const;
    /// The byte offset of a match findRun gave since the last edit, or -1; from is where the
    /// lookup left off the last time (matches are looked up in order).
    qint64 byteOfFoundMatch(qint64 position, size_t& from) const;

    /// The matches findRun gave since the last edit, in the order found: position and byte.
    struct FoundMatch {
        qint64 position;
        qint64 byte;
    };
    mutable std::vector<FoundMatch> m_found;

    /// True while every byte is a character (pure ASCII); otherwise positions go through
    /// Scintilla's character index.
    bool m_ascii = true;
    LineEnd m_lineEnd = LineEnd::CrLf;
    bool m_mixedLineEnds = false;
    mutable std::vector<qint64> m_extraPrefix;
    mutable bool m_extraValid = false;
    qint64 m_textLimit = 0;
    bool m_forcedModified = false;
    QMenu* m_menu = nullptr;
    void defineRichStyle(int index);
    void loadBuffer(QByteArrayView bytes, LineEnd lineEnd, bool rich);
    void beginLoad(qint64 expectedBytes, bool rich);
    // While a load's pieces come in: what it put aside, and what its pieces held so far.
    bool m_loading = false;
    qint64 m_savedLimit = 0;
    long m_savedEventMask = 0;
    int m_loadKind = 0;
    bool m_loadAscii = true;
    void updateLexer();
    void updateLineNumberWidth();
    void applyViewColours();

    ColourLanguage m_language = ColourLanguage::None;
    TapeDialect m_tapeDialect;
    WordHelp m_wordHelp;
    const CompacWords* m_words = nullptr;
    ClassLexer* m_lexer = nullptr;
    bool m_rich = false;
    ViewOptions m_view;
    int m_numberDigits = 0;

    Appearance m_look;
    QList<RtfFormat> m_styleFormats; ///< style 1 + i shows m_styleFormats[i]
};
