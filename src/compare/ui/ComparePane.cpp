/*
 * Shows one text of a compare in a read-only Scintilla editor and lays the result over it as
 * markers and word indicators. showText() puts the text in, showMarks() then colours the hunks'
 * lines and words, and markCurrent() moves one arrow between hunks. Both sides run the same code:
 * m_first picks which half of a hunk, which word marks and which colours apply. The marks are line
 * numbers and positions in the text shown, so a result must belong to that text.
 */
#include "compare/ui/ComparePane.h"

#include "documents/ui/ScintillaEditor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Colours in Scintilla's form, 0xBBGGRR.
constexpr long kChanged = 0x9cecff;  // pale yellow
constexpr long kDeleted = 0xc8c8ff;  // pale red: lines only the first text has
constexpr long kInserted = 0xc8f0c8; // pale green: lines only the second text has
constexpr long kChangedBar = 0x00b4f0;
constexpr long kDeletedBar = 0x3c3cdc;
constexpr long kInsertedBar = 0x3ca03c;
constexpr long kWord = 0x0080ff; // orange
constexpr int kMarginWidth = 12;

} // namespace

ComparePane::ComparePane(bool first, QWidget* parent)
    : QWidget(parent), m_first(first), m_caption(new QLabel(this)),
      m_editor(new ScintillaEditor(this)) {
    setObjectName(first ? QStringLiteral("LeftPane") : QStringLiteral("RightPane"));
    m_caption->setObjectName(first ? QStringLiteral("LeftCaption")
                                   : QStringLiteral("RightCaption"));
    m_editor->setObjectName(first ? QStringLiteral("LeftEditor") : QStringLiteral("RightEditor"));
    m_caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_caption);
    column->addWidget(m_editor, 1);
    m_editor->setReadOnly(true);
    defineMarks();
}

void ComparePane::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

QString ComparePane::caption() const {
    return m_caption->text();
}

// Runs in the constructor and again at the end of showText(). It defines what the marker numbers
// look like and puts no marker on a line.
void ComparePane::defineMarks() {
    ScintillaEditor* e = m_editor;
    const long own = m_first ? kDeleted : kInserted;
    const long ownBar = m_first ? kDeletedBar : kInsertedBar;
    auto define = [e](int marker, int symbol, long back) {
        e->SendScintilla(QsciScintilla::SCI_MARKERDEFINE, marker, symbol);
        e->SendScintilla(QsciScintilla::SCI_MARKERSETBACK, marker, back);
        e->SendScintilla(QsciScintilla::SCI_MARKERSETFORE, marker, back);
    };
    define(ChangedLine, QsciScintilla::SC_MARK_BACKGROUND, kChanged);
    define(OwnLine, QsciScintilla::SC_MARK_BACKGROUND, own);
    // The gap line has the other side's bar colour, because it stands for lines that only the
    // other text has.
    define(GapLine, QsciScintilla::SC_MARK_UNDERLINE, m_first ? kInsertedBar : kDeletedBar);
    define(ChangedMargin, QsciScintilla::SC_MARK_FULLRECT, kChangedBar);
    define(OwnMargin, QsciScintilla::SC_MARK_FULLRECT, ownBar);
    define(CurrentMarker, QsciScintilla::SC_MARK_SHORTARROW, 0x000000);
    e->SendScintilla(QsciScintilla::SCI_MARKERSETBACK, CurrentMarker, 0x303030);
    e->SendScintilla(QsciScintilla::SCI_SETMARGINTYPEN, 1, QsciScintilla::SC_MARGIN_SYMBOL);
    e->SendScintilla(QsciScintilla::SCI_SETMARGINWIDTHN, 1, kMarginWidth);
    // The mask lets this margin draw the two bars and the arrow. The line backgrounds and the gap
    // underline are left out of it, as they belong in the text area.
    e->SendScintilla(QsciScintilla::SCI_SETMARGINMASKN, 1,
                     (1 << ChangedMargin) | (1 << OwnMargin) | (1 << CurrentMarker));
    e->SendScintilla(QsciScintilla::SCI_INDICSETSTYLE, WordIndicator, QsciScintilla::INDIC_FULLBOX);
    e->SendScintilla(QsciScintilla::SCI_INDICSETFORE, WordIndicator, kWord);
    e->SendScintilla(QsciScintilla::SCI_INDICSETALPHA, WordIndicator, 90);
    // Drawn under the text, so the box does not cover the letters.
    e->SendScintilla(QsciScintilla::SCI_INDICSETUNDER, WordIndicator, 1);
}

void ComparePane::showText(const QByteArray& utf8Text) {
    const int first = m_editor->firstVisibleLine();
    // Scintilla refuses changes to a read-only document, so the lock is lifted just for the load.
    m_editor->setReadOnly(false);
    // A new text keeps no arrow: what survives of the old one's marks on the first line goes.
    m_editor->SendScintilla(QsciScintilla::SCI_MARKERDELETEALL, CurrentMarker);
    m_currentLine = -1;
    m_editor->loadBytes(utf8Text, ScintillaEditor::detectLineEnd(utf8Text));
    m_editor->setReadOnly(true);
    m_editor->setFirstVisibleLine(first);
    // The editor sets its margins anew for every text.
    defineMarks();
}

void ComparePane::clearMarks() {
    ScintillaEditor* e = m_editor;
    // Goes by marker number, so markers set under other numbers stay.
    for (int marker : {ChangedLine, OwnLine, GapLine, ChangedMargin, OwnMargin, CurrentMarker})
        e->SendScintilla(QsciScintilla::SCI_MARKERDELETEALL, marker);
    m_currentLine = -1;
    // The clear call works on the current indicator, so this must come first.
    e->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, WordIndicator);
    e->SendScintilla(QsciScintilla::SCI_INDICATORCLEARRANGE, 0UL,
                     e->SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

void ComparePane::showMarks(const CompareResult& result) {
    clearMarks();
    ScintillaEditor* e = m_editor;
    for (const CompareHunk& h : result.hunks) {
        const int start = partStart(h);
        const int count = partCount(h);
        const bool changed = h.kind() == CompareHunk::Kind::Changed;
        for (int line = start; line < start + count; ++line) {
            e->SendScintilla(QsciScintilla::SCI_MARKERADD, line, changed ? ChangedLine : OwnLine);
            e->SendScintilla(QsciScintilla::SCI_MARKERADD, line,
                             changed ? ChangedMargin : OwnMargin);
        }
        // Where the other side's lines would stand: a line under the line before.
        if (count == 0)
            e->SendScintilla(QsciScintilla::SCI_MARKERADD, std::max(0, start - 1), GapLine);
    }
    e->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, WordIndicator);
    for (const WordMark& m : m_first ? result.marksA : result.marksB) {
        // Scintilla positions count bytes, so m.start is a byte offset from the start of its line.
        const long at = e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, m.line) + m.start;
        e->SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, at, m.length);
    }
}

void ComparePane::markCurrent(const CompareResult& result, int hunk) {
    // Only the line that has the arrow loses it: a search of every line for it costs
    // milliseconds on a large file, at every jump.
    if (m_currentLine >= 0)
        m_editor->SendScintilla(QsciScintilla::SCI_MARKERDELETE, m_currentLine, CurrentMarker);
    // Set before the range check, so that a hunk of -1 or one past the end just takes the arrow
    // away.
    m_currentLine = -1;
    if (hunk < 0 || hunk >= int(result.hunks.size()))
        return;
    const CompareHunk& h = result.hunks[size_t(hunk)];
    m_currentLine = partCount(h) > 0 ? partStart(h) : std::max(0, partStart(h) - 1);
    m_editor->SendScintilla(QsciScintilla::SCI_MARKERADD, m_currentLine, CurrentMarker);
}

// Named here so that a build tree made before this file existed still runs moc on it.
#include "moc_ComparePane.cpp"
