#include "documents/ui/ScintillaEditor.h"

#include "documents/EditorPositions.h"
#include "documents/RichStyles.h"

#include "colouring/ui/CompacLexer.h"
#include "colouring/ui/TapeLexer.h"
#include "documents/BufferSearch.h"
#include "documents/ByteEdits.h"
#include "files/TextFormat.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <cstring>

namespace {

constexpr int kFirstLineIndentPixels = 20; // about 15 points
constexpr int kWordHelpDwellMs = 500;

QColor blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

bool allAscii(QByteArrayView bytes) {
    return TextFormat::asciiPrefixLength(bytes) == bytes.size();
}

} // namespace

ScintillaEditor::ScintillaEditor(QWidget* parent) : QsciScintilla(parent) {
    setWrapMode(QsciScintilla::WrapNone);
    setIndentationsUseTabs(true);
    setTabIndents(false);
    setAutoIndent(false);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    send(SCI_SETMARGINLEFT, 0, kFirstLineIndentPixels);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    send(SCI_SETSCROLLWIDTHTRACKING, 1);
    send(SCI_SETSCROLLWIDTH, 1);
    setToolTip(QString());
    setUtf8(true);
    send(SCI_SETEOLMODE, SC_EOL_CRLF);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int, int, int, int, int,
                   int) { onModified(position, type, text, length); });
    // Zoom is the window's, for every editor at once: the editor's own zoom keys do nothing.
    for (const QsciCommand::Command zoom : {QsciCommand::ZoomIn, QsciCommand::ZoomOut})
        if (QsciCommand* c = standardCommands()->find(zoom)) {
            c->setKey(0);
            c->setAlternateKey(0);
        }
    // The help on a tape's word, while the pointer rests on it.
    send(SCI_SETMOUSEDWELLTIME, kWordHelpDwellMs);
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
        const QString help = position >= 0 ? wordHelpAt(position) : QString();
        if (!help.isEmpty())
            QToolTip::showText(viewport()->mapToGlobal(QPoint(x, y)), help, viewport());
    });
    connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    send(SCI_SETCARETLINEVISIBLEALWAYS, 1);
    // No annotations are shown: an edit need not work out their heights line by line.
    setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    setMarginType(0, QsciScintilla::NumberMargin);
    connect(this, &QsciScintilla::linesChanged, this, &ScintillaEditor::updateLineNumberWidth);
    applyAppearance(Appearance());
    applyView(m_view);
}

void ScintillaEditor::setStatementWords(const CompacWords* words) {
    m_words = words;
    updateLexer();
}

void ScintillaEditor::setColourLanguage(ColourLanguage language) {
    m_language = language;
    updateLexer();
}

bool ScintillaEditor::coloured() const {
    return m_lexer != nullptr;
}

void ScintillaEditor::setTapeDialect(TapeDialect dialect) {
    if (dialect == m_tapeDialect)
        return;
    m_tapeDialect = dialect;
    if (auto* tape = qobject_cast<TapeLexer*>(m_lexer)) {
        tape->setDialect(dialect);
        // Styled again from the top as the lines come into view. Clearing the styles marks
        // the whole text as styled; styling starts over at the top only when told so.
        send(SCI_CLEARDOCUMENTSTYLE);
        send(SCI_STARTSTYLING, 0, 0);
        viewport()->update();
    }
}

QString ScintillaEditor::wordHelpAt(qint64 bytePos) const {
    if (!m_wordHelp || m_language != ColourLanguage::Tape || bytePos < 0 ||
        bytePos >= qint64(send(SCI_GETLENGTH)))
        return {};
    const long line = send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytePos));
    const qint64 start = send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 end = send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (bytePos >= end)
        return {};
    QByteArray text(end - start, Qt::Uninitialized);
    copyBytes(start, end - start, text.data());
    return m_wordHelp(text, bytePos - start);
}

void ScintillaEditor::updateLexer() {
    ColourLanguage want = m_view.colour && !m_rich ? m_language : ColourLanguage::None;
    if (want == ColourLanguage::Compac && !m_words)
        want = ColourLanguage::None;
    const bool isCompac = m_lexer && qobject_cast<CompacLexer*>(m_lexer);
    const ColourLanguage have = !m_lexer   ? ColourLanguage::None
                                : isCompac ? ColourLanguage::Compac
                                           : ColourLanguage::Tape;
    if (want == have)
        return;
    if (m_lexer) {
        QsciScintilla::setLexer(nullptr);
        delete m_lexer;
        m_lexer = nullptr;
        // Every style back to the default look; the old styling shows nothing any more.
        applyAppearance(m_look);
    }
    if (want == ColourLanguage::None)
        return;
    if (want == ColourLanguage::Compac)
        m_lexer = new CompacLexer(*m_words, this);
    else
        m_lexer = new TapeLexer(m_tapeDialect, this);
    m_lexer->setLook(m_look.font, m_look.textColor, m_look.background);
    QsciScintilla::setLexer(m_lexer);
    applyViewColours();
    send(SCI_SETZOOM, static_cast<unsigned long>(m_view.zoom));
}

void ScintillaEditor::applyView(const ViewOptions& view) {
    m_view = view;
    m_view.zoom = qBound(MinZoom, view.zoom, MaxZoom);
    send(SCI_SETZOOM, static_cast<unsigned long>(m_view.zoom));
    setCaretLineVisible(m_view.currentLine);
    updateLexer();
    m_numberDigits = 0;
    updateLineNumberWidth();
}

void ScintillaEditor::applyViewColours() {
    // Margin, current line and braces in shades of the editor's own colours, so that they
    // read on any background the options give.
    const QColor bg = m_look.background;
    const QColor fg = m_look.textColor;
    setMarginsBackgroundColor(blend(bg, fg, 0.10));
    setMarginsForegroundColor(blend(bg, fg, 0.65));
    setCaretLineBackgroundColor(blend(bg, fg, 0.07));
    setMatchedBraceBackgroundColor(blend(bg, QColor(255, 200, 0), 0.45));
    setMatchedBraceForegroundColor(fg);
    setUnmatchedBraceForegroundColor(bg.lightnessF() > 0.5 ? QColor(200, 0, 0)
                                                           : QColor(255, 120, 120));
    setUnmatchedBraceBackgroundColor(bg);
}

int ScintillaEditor::lineNumberWidth() const {
    return static_cast<int>(send(SCI_GETMARGINWIDTHN, 0));
}

void ScintillaEditor::updateLineNumberWidth() {
    if (!m_view.lineNumbers) {
        setMarginWidth(0, 0);
        m_numberDigits = 0;
        return;
    }
    int digits = 1;
    for (int n = lineCount(); n >= 10; n /= 10)
        ++digits;
    digits = qMax(digits, 3);
    if (digits == m_numberDigits)
        return;
    m_numberDigits = digits;
    const QByteArray sample = QByteArray(digits + 1, '9');
    const long width = SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, sample.constData());
    send(SCI_SETMARGINWIDTHN, 0, width + 4);
}

void ScintillaEditor::keyPressEvent(QKeyEvent* e) {
    // A paste by key is refused with the sound the menu's paste makes.
    if (e->matches(QKeySequence::Paste)) {
        paste();
        e->accept();
        return;
    }
    // A chord with Ctrl is a command or nothing: it never types its character (Ctrl+=, Ctrl+;).
    // AltGr, which some keyboards send as Ctrl+Alt, still types.
    const Qt::KeyboardModifiers mods = e->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && !e->text().isEmpty() &&
        e->text().at(0).unicode() >= 0x20) {
        QKeyEvent bare(e->type(), e->key(), mods, QString(), e->isAutoRepeat(), e->count());
        QsciScintilla::keyPressEvent(&bare);
        e->setAccepted(bare.isAccepted());
        return;
    }
    // The component types a key's text only when its first unit is printable, which a
    // surrogate never is: a character beyond the Basic Multilingual Plane (an emoji, a rare
    // CJK ideograph) is committed as an input method commits it, one character at a time.
    const QString text = e->text();
    if (text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() &&
        QChar::isPrint(QChar::surrogateToUcs4(text.at(0), text.at(1)))) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        inputMethodEvent(&commit);
        e->accept();
        return;
    }
    QsciScintilla::keyPressEvent(e);
}

void ScintillaEditor::wheelEvent(QWheelEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        const int dy = e->angleDelta().y();
        if (dy != 0)
            Q_EMIT zoomRequested(dy > 0 ? 1 : -1);
        e->accept();
        return;
    }
    QsciScintilla::wheelEvent(e);
}

ScintillaEditor::PlainLook::PlainLook(ScintillaEditor& editor)
    : m_editor(editor), m_saved(editor.m_view) {
    ViewOptions plain = m_saved;
    plain.colour = false;
    plain.lineNumbers = false;
    editor.applyView(plain);
    editor.send(SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1);
}

ScintillaEditor::PlainLook::~PlainLook() {
    m_editor.applyView(m_saved);
}

long ScintillaEditor::send(unsigned int msg, unsigned long w, long l) const {
    return SendScintilla(msg, w, l);
}

void ScintillaEditor::applyAppearance(const Appearance& look) {
    m_look = look;
    const QByteArray family = look.font.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    const int size = look.font.pointSize() > 0 ? look.font.pointSize() : 8;
    send(SCI_STYLESETSIZE, STYLE_DEFAULT, size);
    send(SCI_STYLESETBOLD, STYLE_DEFAULT, look.font.bold() ? 1 : 0);
    send(SCI_STYLESETITALIC, STYLE_DEFAULT, look.font.italic() ? 1 : 0);
    send(SCI_STYLESETUNDERLINE, STYLE_DEFAULT, look.font.underline() ? 1 : 0);
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, look.textColor);
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, look.background);
    send(SCI_STYLECLEARALL);
    setCaretForegroundColor(look.textColor);
    // Rich text keeps its runs' own formats over the new defaults.
    for (int i = 0; i < m_styleFormats.size(); ++i)
        defineRichStyle(i);
    if (m_lexer)
        m_lexer->setLook(look.font, look.textColor, look.background);
    applyViewColours();
    m_numberDigits = 0;
    updateLineNumberWidth();
}

void ScintillaEditor::defineRichStyle(int index) {
    const int st = RichStyles::styleOfFormat(index);
    const RtfFormat& f = m_styleFormats.at(index);
    const QByteArray family = (f.fontName.isEmpty() ? m_look.font.family() : f.fontName).toUtf8();
    SendScintilla(SCI_STYLESETFONT, st, family.constData());
    const int size = f.halfPoints > 0 ? f.halfPoints / 2 : m_look.font.pointSize();
    send(SCI_STYLESETSIZE, st, qMax(1, size));
    send(SCI_STYLESETBOLD, st, f.bold ? 1 : 0);
    send(SCI_STYLESETITALIC, st, f.italic ? 1 : 0);
    send(SCI_STYLESETUNDERLINE, st, f.underline ? 1 : 0);
    const QColor fore = f.color ? QColor::fromRgb(*f.color) : m_look.textColor;
    SendScintilla(SCI_STYLESETFORE, st, fore);
    SendScintilla(SCI_STYLESETBACK, st, m_look.background);
}

void ScintillaEditor::loadRich(const RtfDocument& doc) {
    loadBuffer(doc.text.toUtf8(), LineEnd::CrLf, true);
    const RichStyles::Plan plan = RichStyles::plan(doc);
    m_styleFormats = plan.formats;
    for (int i = 0; i < m_styleFormats.size(); ++i)
        defineRichStyle(i);
    send(SCI_STARTSTYLING, 0);
    for (const RichStyles::Plan::Span& span : plan.spans)
        send(SCI_SETSTYLING, static_cast<unsigned long>(span.bytes), span.style);
}

RtfDocument ScintillaEditor::richDocument() const {
    RtfDocument doc;
    const QByteArrayView b = bytes();
    doc.text = QString::fromUtf8(b.data(), b.size());
    if (doc.text.isEmpty())
        return doc;
    // Walk the buffer character by character, reading the style of each character's first byte.
    qsizetype chars = 0;
    qint64 pos = 0;
    int current = -1;
    while (pos < b.size()) {
        const int style = static_cast<int>(send(SCI_GETSTYLEAT, pos)) & 0xFF;
        const qint64 next = send(SCI_POSITIONAFTER, pos);
        const qsizetype units = QString::fromUtf8(b.data() + pos, next - pos).size();
        if (style != current) {
            RtfRun run;
            run.start = chars;
            const int index = RichStyles::formatOfStyle(style);
            run.format =
                index >= 0 && index < m_styleFormats.size() ? m_styleFormats[index] : RtfFormat();
            doc.runs.append(run);
            current = style;
        }
        doc.runs.last().length += units;
        chars += units;
        pos = next > pos ? next : pos + 1;
    }
    return doc;
}

ScintillaEditor::LineEnd ScintillaEditor::detectLineEnd(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return LineEnd::Lf;
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::CrLf;
}

void ScintillaEditor::loadBytes(QByteArrayView bytes, LineEnd lineEnd) {
    loadBuffer(bytes, lineEnd, false);
}

void ScintillaEditor::loadBuffer(QByteArrayView bytes, LineEnd lineEnd, bool rich) {
    beginLoad(bytes.size(), rich);
    try {
        appendPiece(bytes);
    } catch (...) {
        abandonPieces();
        throw;
    }
    endPieces(lineEnd);
}

qint64 ScintillaEditor::headroomFor(qint64 bytes) {
    // Room beyond the text, so that the first keys typed into a large file do not make
    // Scintilla copy the whole buffer (and its styles) into a larger one: hundreds of ms at
    // 400 MB. Both buffers are filled with zeros and so held whole: a small document gets
    // no more than its own size again, which costs next to nothing to copy.
    return qMin<qint64>(bytes, qint64(1) << 20) + bytes / 64;
}

void ScintillaEditor::beginPieces(qint64 expectedBytes) {
    beginLoad(expectedBytes, false);
}

void ScintillaEditor::beginLoad(qint64 expectedBytes, bool rich) {
    if (!m_loading) {
        // Rich text shows its own formats: its lexer, if any, goes before the text comes in.
        m_rich = rich;
        updateLexer();
        m_savedLimit = m_textLimit;
        m_textLimit = 0;
        setReadOnly(false);
        if (send(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF32)
            send(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
        send(SCI_SETUNDOCOLLECTION, 0);
        // No change notifications while the text streams in; one textChanged follows at its
        // end.
        m_savedEventMask = send(SCI_GETMODEVENTMASK);
        send(SCI_SETMODEVENTMASK, 0);
        m_loading = true;
    }
    m_loadKind = 0;
    m_loadAscii = true;
    try {
        // Room first: when there is not enough memory for the new text the old one stays.
        send(SCI_ALLOCATE, static_cast<unsigned long>(expectedBytes + headroomFor(expectedBytes)));
        send(SCI_CLEARALL);
    } catch (...) {
        abandonPieces();
        throw;
    }
}

void ScintillaEditor::appendPiece(QByteArrayView utf8) {
    if (!m_loading || utf8.isEmpty())
        return;
    const int kind = lineEndKind(utf8);
    if (kind < 0 || (kind && m_loadKind && kind != m_loadKind))
        m_loadKind = -1;
    else if (kind && !m_loadKind)
        m_loadKind = kind;
    m_loadAscii = m_loadAscii && allAscii(utf8);
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
}

void ScintillaEditor::abandonPieces() {
    if (!m_loading)
        return;
    m_loading = false;
    send(SCI_SETMODEVENTMASK, static_cast<unsigned long>(m_savedEventMask));
    send(SCI_SETUNDOCOLLECTION, 1);
    m_textLimit = m_savedLimit;
}

void ScintillaEditor::endPieces(LineEnd lineEnd) {
    if (!m_loading)
        return;
    m_loading = false;
    m_lineEnd = lineEnd;
    m_mixedLineEnds = m_loadKind < 0;
    m_extraValid = false;
    send(SCI_SETEOLMODE, lineEnd == LineEnd::CrLf ? SC_EOL_CRLF
                         : lineEnd == LineEnd::Lf ? SC_EOL_LF
                                                  : SC_EOL_CR);
    send(SCI_SETMODEVENTMASK, static_cast<unsigned long>(m_savedEventMask));
    send(SCI_EMPTYUNDOBUFFER);
    send(SCI_SETUNDOCOLLECTION, 1);
    send(SCI_SETSAVEPOINT);
    // In pure ASCII text (the usual tape file) a position is a byte. The character index is
    // kept all the same, taken once the window is idle after loading, so that the first other
    // character typed into a large file does not wait for it to be built.
    m_ascii = m_loadAscii;
    if (!m_ascii)
        keepCharacterIndex();
    else
        QTimer::singleShot(0, this, &ScintillaEditor::keepCharacterIndex);
    send(SCI_GOTOPOS, 0);
    m_styleFormats.clear();
    m_forcedModified = false;
    m_textLimit = m_savedLimit;
    updateLexer();
    updateLineNumberWidth();
    m_found.clear();
    Q_EMIT bytesChanged(0);
    Q_EMIT textChanged();
}

void ScintillaEditor::replaceBytes(QByteArrayView bytes, LineEnd lineEnd) {
    const qint64 savedLimit = m_textLimit;
    m_textLimit = 0;
    const bool readOnly = send(SCI_GETREADONLY) != 0;
    send(SCI_SETREADONLY, 0);
    const long eventMask = send(SCI_GETMODEVENTMASK);
    send(SCI_SETMODEVENTMASK, 0);
    const long oldLength = send(SCI_GETLENGTH);
    auto restore = [&] {
        send(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
        send(SCI_SETREADONLY, readOnly ? 1 : 0);
        m_textLimit = savedLimit;
    };
    try {
        send(SCI_ALLOCATE, static_cast<unsigned long>(qMax<qint64>(oldLength, bytes.size())) + 1);
        send(SCI_BEGINUNDOACTION);
        try {
            send(SCI_CLEARALL);
            SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.data());
        } catch (...) {
            send(SCI_ENDUNDOACTION);
            // The old text went out before the new one failed to come in: take it back.
            if (send(SCI_GETLENGTH) != oldLength && send(SCI_CANUNDO))
                send(SCI_UNDO);
            throw;
        }
        send(SCI_ENDUNDOACTION);
    } catch (...) {
        restore();
        throw;
    }
    // After an Undo the old text's line ends are back: count them line by line when they may
    // differ from the new ones.
    m_mixedLineEnds = m_mixedLineEnds || lineEnd != m_lineEnd || !lineEndsAlike(bytes);
    m_lineEnd = lineEnd;
    m_extraValid = false;
    send(SCI_SETEOLMODE, lineEnd == LineEnd::CrLf ? SC_EOL_CRLF
                         : lineEnd == LineEnd::Lf ? SC_EOL_LF
                                                  : SC_EOL_CR);
    send(SCI_SETSAVEPOINT);
    // The change went in unannounced: count positions through the character index from now
    // on when it brought other characters than ASCII.
    if (m_ascii && !allAscii(bytes)) {
        m_ascii = false;
        keepCharacterIndex();
    }
    send(SCI_GOTOPOS, 0);
    m_styleFormats.clear();
    m_forcedModified = false;
    restore();
    // Plain text now, whatever was shown before: coloured by its language, numbered anew.
    m_rich = false;
    updateLexer();
    updateLineNumberWidth();
    m_found.clear();
    Q_EMIT bytesChanged(0);
    Q_EMIT textChanged();
}

QByteArray ScintillaEditor::bufferBytes() const {
    const QByteArrayView b = bytes();
    return QByteArray(b.data(), b.size());
}

QByteArray ScintillaEditor::copyOfBytes(QByteArray into) const {
    const long len = send(SCI_GETLENGTH);
    const long gap = qBound(0L, send(SCI_GETGAPPOSITION), len);
    QByteArray out = std::move(into);
    if (!out.isDetached() || out.capacity() < len) {
        // Room to grow, so that the next copy fits after more typing (pages never touched
        // take no memory).
        out = QByteArray();
        out.reserve(len + len / 8 + 4096);
    }
    out.resize(len);
    if (gap > 0)
        std::memcpy(out.data(), reinterpret_cast<const char*>(send(SCI_GETRANGEPOINTER, 0, gap)),
                    size_t(gap));
    if (len > gap)
        std::memcpy(out.data() + gap,
                    reinterpret_cast<const char*>(
                        send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(gap), len - gap)),
                    size_t(len - gap));
    return out;
}

void ScintillaEditor::copyBytes(qint64 start, qint64 length, char* out) const {
    const long len = send(SCI_GETLENGTH);
    const long gap = qBound(0L, send(SCI_GETGAPPOSITION), len);
    const long from = qBound(0L, long(start), len);
    const long to = qBound(from, long(start + length), len);
    // Each range lies wholly before or after the gap: Scintilla hands it out in place.
    if (from < gap) {
        const long end = std::min(to, gap);
        std::memcpy(out,
                    reinterpret_cast<const char*>(
                        send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), end - from)),
                    size_t(end - from));
    }
    if (to > gap) {
        const long begin = std::max(from, gap);
        std::memcpy(out + (begin - from),
                    reinterpret_cast<const char*>(
                        send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(begin), to - begin)),
                    size_t(to - begin));
    }
}

QByteArrayView ScintillaEditor::bytes() const {
    const long len = send(SCI_GETLENGTH);
    const char* p = reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(p, len);
}

QString ScintillaEditor::decode(const char* data, qint64 len) const {
    return QString::fromUtf8(data, len);
}

QByteArray ScintillaEditor::encode(const QString& text) const {
    return text.toUtf8();
}

qint64 ScintillaEditor::positionsOf(const QString& text) const {
    qint64 n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            n += 2;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            n += 2;
        } else {
            // A character beyond the Basic Multilingual Plane is one position, two QChars.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            ++n;
        }
    }
    return n;
}

void ScintillaEditor::onModified(int position, int type, const char* text, int length) {
    if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
        m_extraValid = false;
        m_found.clear();
        Q_EMIT bytesChanged(position);
    }
    if ((type & SC_MOD_INSERTTEXT) && m_ascii && text && !allAscii(QByteArrayView(text, length))) {
        // From now on positions are counted through Scintilla's character index.
        m_ascii = false;
        keepCharacterIndex();
    }
    if (!(type & SC_MOD_INSERTCHECK) || m_textLimit <= 0)
        return;
    const qint64 current = textLength();
    const qint64 inserted = toCharPos(position + length) - toCharPos(position);
    if (current + inserted > m_textLimit) {
        send(SCI_CHANGEINSERTION, 0, reinterpret_cast<long>(""));
        QApplication::beep();
    }
}

bool ScintillaEditor::positionsAreBytes() const {
    return m_ascii && !m_mixedLineEnds && m_lineEnd == LineEnd::CrLf;
}

void ScintillaEditor::keepCharacterIndex() {
    if (!(send(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF32))
        send(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
}

bool ScintillaEditor::convertLineEnds(LineEnd lineEnd) {
    // Read before the text changes: the view is into the editor's buffer.
    const QByteArrayView text = bytes();
    const bool anyBreak = text.contains('\r') || text.contains('\n');
    const bool changes = anyBreak && (!lineEndsAlike(text) || detectLineEnd(text) != lineEnd);
    const int mode = lineEnd == LineEnd::CrLf ? SC_EOL_CRLF
                     : lineEnd == LineEnd::Lf ? SC_EOL_LF
                                              : SC_EOL_CR;
    if (changes)
        send(SCI_CONVERTEOLS, mode);
    send(SCI_SETEOLMODE, mode);
    // After an Undo the old line ends are back: count them line by line from now on.
    m_mixedLineEnds = m_mixedLineEnds || changes;
    m_lineEnd = lineEnd;
    m_extraValid = false;
    return changes;
}

// Character positions: each line's start counts the characters of the lines before it, with
// every line break counted as two, so files with single-character line ends add one per line.
bool ScintillaEditor::lineEndsAlike(QByteArrayView bytes) {
    return lineEndKind(bytes) >= 0;
}

int ScintillaEditor::lineEndKind(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    auto next = [end](const char* from, char c) {
        const void* hit = from < end ? std::memchr(from, c, end - from) : nullptr;
        return hit ? static_cast<const char*>(hit) : end;
    };
    // Each search starts where the last one of its kind stopped, so the scan is one pass.
    const char* cr = next(p, '\r');
    const char* lf = next(p, '\n');
    int kind = 0; // 1 CR LF, 2 LF, 3 CR
    while (cr < end || lf < end) {
        int k;
        if (cr < lf) {
            k = cr + 1 == lf ? 1 : 3;
            p = cr + (k == 1 ? 2 : 1);
        } else {
            k = 2;
            p = lf + 1;
        }
        if (kind && k != kind)
            return -1;
        kind = k;
        if (cr < p)
            cr = next(p, '\r');
        if (lf < p)
            lf = next(p, '\n');
    }
    return kind;
}

qint64 ScintillaEditor::extraBefore(int line) const {
    if (!m_mixedLineEnds)
        return m_lineEnd == LineEnd::CrLf ? 0 : line;
    if (!m_extraValid) {
        const int lines = lineCount();
        m_extraPrefix.assign(static_cast<size_t>(lines) + 1, 0);
        for (int l = 0; l < lines; ++l) {
            const long breakBytes =
                l + 1 < lines ? send(SCI_POSITIONFROMLINE, l + 1) - send(SCI_GETLINEENDPOSITION, l)
                              : 2;
            m_extraPrefix[l + 1] = m_extraPrefix[l] + (2 - breakBytes);
        }
        m_extraValid = true;
    }
    return m_extraPrefix[static_cast<size_t>(qBound(0, line, lineCount()))];
}

qint64 ScintillaEditor::lineStartChars(int line) const {
    const qint64 extra = extraBefore(line);
    if (!m_ascii)
        return send(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF32) + extra;
    return send(SCI_POSITIONFROMLINE, line) + extra;
}

qint64 ScintillaEditor::toCharPos(qint64 bytePos) const {
    const int line = static_cast<int>(send(SCI_LINEFROMPOSITION, bytePos));
    const qint64 startB = send(SCI_POSITIONFROMLINE, line);
    const qint64 into = !m_ascii ? send(SCI_COUNTCHARACTERS, startB, bytePos) : bytePos - startB;
    return lineStartChars(line) + into;
}

qint64 ScintillaEditor::toBytePos(qint64 position) const {
    if (position <= 0)
        return 0;
    const int lines = lineCount();
    int lo = 0;
    int hi = lines - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (lineStartChars(mid) <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const qint64 startB = send(SCI_POSITIONFROMLINE, lo);
    const qint64 endB = send(SCI_GETLINEENDPOSITION, lo);
    const qint64 nextB = lo + 1 < lines ? send(SCI_POSITIONFROMLINE, lo + 1) : endB;
    const qint64 into = position - lineStartChars(lo);
    qint64 b;
    if (!m_ascii)
        b = send(SCI_POSITIONRELATIVE, startB, into);
    else
        b = startB + into;
    const qint64 contentChars = !m_ascii ? send(SCI_COUNTCHARACTERS, startB, endB) : endB - startB;
    if (into > contentChars || (!m_ascii && b == 0 && into > 0))
        b = qMin(nextB, endB + (into - contentChars));
    return qBound<qint64>(0, b, static_cast<qint64>(send(SCI_GETLENGTH)));
}

int ScintillaEditor::lineCount() const {
    return static_cast<int>(send(SCI_GETLINECOUNT));
}

QString ScintillaEditor::lineText(int line) const {
    if (line < 0 || line >= lineCount())
        return QString();
    const qint64 startB = send(SCI_POSITIONFROMLINE, line);
    const qint64 endB = send(SCI_GETLINEENDPOSITION, line);
    const QByteArrayView b = bytes();
    return decode(b.data() + startB, endB - startB);
}

QString ScintillaEditor::text() const {
    const QByteArrayView b = bytes();
    return decode(b.data(), b.size());
}

qint64 ScintillaEditor::textLength() const {
    return toCharPos(send(SCI_GETLENGTH));
}

qint64 ScintillaEditor::selectionStart() const {
    return toCharPos(send(SCI_GETSELECTIONSTART));
}

qint64 ScintillaEditor::selectionLength() const {
    return toCharPos(send(SCI_GETSELECTIONEND)) - toCharPos(send(SCI_GETSELECTIONSTART));
}

void ScintillaEditor::setSelection(qint64 start, qint64 length) {
    const qint64 a = toBytePos(start);
    const qint64 c = toBytePos(start + qMax<qint64>(0, length));
    send(SCI_SETSEL, static_cast<unsigned long>(a), static_cast<long>(c));
}

QString ScintillaEditor::selectedText() const {
    const qint64 a = send(SCI_GETSELECTIONSTART);
    const qint64 c = send(SCI_GETSELECTIONEND);
    const QByteArrayView b = bytes();
    return decode(b.data() + a, c - a);
}

void ScintillaEditor::replaceSelection(const QString& text) {
    replaceByteRange(send(SCI_GETSELECTIONSTART), send(SCI_GETSELECTIONEND), encode(text));
}

// As SCI_REPLACESEL does it, but with the text's length given: SCI_REPLACESEL ends the text
// at its first NUL byte, and would lose whatever follows one.
void ScintillaEditor::replaceByteRange(qint64 startB, qint64 endB, const QByteArray& text) {
    beginUndoAction();
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(startB), static_cast<long>(endB));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.constData());
    // The target now spans what was inserted, which the text limit may have cut.
    send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(send(SCI_GETTARGETEND)));
    send(SCI_CHOOSECARETX);
    send(SCI_SCROLLCARET);
    endUndoAction();
}

void ScintillaEditor::applyEdits(const ByteEdits& edits) {
    if (edits.empty())
        return;
    // Beyond this many replacements one edit of the whole stretch is cheaper, to make and
    // to undo, than one edit each.
    constexpr int kOneByOne = 64;
    const long caret = send(SCI_GETCURRENTPOS);
    const long caretLine = send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long caretColumn =
        caret - send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(caretLine));
    const long firstVisible = send(SCI_GETFIRSTVISIBLELINE);
    beginUndoAction();
    if (edits.size() <= kOneByOne) {
        for (int i = edits.size() - 1; i >= 0; --i) {
            const ByteEdits::Replacement& r = edits.at(i);
            const QByteArrayView text = edits.textOf(r);
            SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(r.start),
                          static_cast<long>(r.start + r.length));
            // The component takes no null text, even for a deletion.
            SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()),
                          text.isEmpty() ? "" : text.data());
        }
    } else {
        const QByteArray span = edits.spanAppliedTo(bytes());
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(edits.firstByte()),
                      static_cast<long>(edits.endByte()));
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(span.size()), span.constData());
    }
    endUndoAction();
    const long lines = send(SCI_GETLINECOUNT);
    const long line = qMin(caretLine, lines - 1);
    const long lineStartB = send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEndB = send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    send(SCI_SETEMPTYSELECTION,
         static_cast<unsigned long>(qMin(lineStartB + caretColumn, lineEndB)));
    send(SCI_CHOOSECARETX);
    send(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstVisible));
}

qint64 ScintillaEditor::byteOfFoundMatch(qint64 position, size_t& from) const {
    while (from < m_found.size() && m_found[from].position < position)
        ++from;
    return from < m_found.size() && m_found[from].position == position ? m_found[from].byte : -1;
}

// The edited text is built from the buffer's bytes and put in as one edit. The matches findRun
// gave are placed by the bytes it found them at; only the bytes between other matches are
// walked to count positions.
void ScintillaEditor::replaceMatches(const std::vector<qint64>& starts, qint64 findLength,
                                     const QString& with) {
    if (starts.empty())
        return;
    const QByteArray replacement = encode(with);
    const QByteArrayView buffer = bytes();
    size_t lookup = 0;
    qint64 firstB = byteOfFoundMatch(starts.front(), lookup);
    if (firstB < 0)
        firstB = toBytePos(starts.front());
    QByteArray edited;
    edited.reserve(qsizetype(starts.size()) * (replacement.size() - findLength) +
                   (toBytePos(starts.back() + findLength) - firstB) + 64);
    qint64 b = firstB;
    qint64 pos = starts.front();
    for (qint64 at : starts) {
        const qint64 pieceB = b;
        const qint64 found = byteOfFoundMatch(at, lookup);
        b = found >= pieceB ? found : EditorPositions::advance(buffer, b, at - pos);
        edited.append(buffer.sliced(pieceB, b - pieceB));
        edited.append(replacement);
        b = EditorPositions::advance(buffer, b, findLength);
        pos = at + findLength;
    }
    m_found.clear();
    replaceByteRange(firstB, b, edited);
}

int ScintillaEditor::lineFromPosition(qint64 position) const {
    const qint64 b = position < 0 ? send(SCI_GETCURRENTPOS) : toBytePos(position);
    return static_cast<int>(send(SCI_LINEFROMPOSITION, b));
}

qint64 ScintillaEditor::lineStart(int line) const {
    if (line < 0)
        return -1;
    if (line >= lineCount())
        return -1;
    return lineStartChars(line);
}

qint64 ScintillaEditor::lineLengthAt(qint64 position) const {
    const int line = lineFromPosition(position);
    const qint64 startB = send(SCI_POSITIONFROMLINE, line);
    const qint64 endB = send(SCI_GETLINEENDPOSITION, line);
    return !m_ascii ? send(SCI_COUNTCHARACTERS, startB, endB) : endB - startB;
}

int ScintillaEditor::firstVisibleLine() const {
    return static_cast<int>(send(SCI_GETFIRSTVISIBLELINE));
}

void ScintillaEditor::scrollLines(int lines) {
    send(SCI_LINESCROLL, 0, lines);
}

void ScintillaEditor::scrollToCaret() {
    send(SCI_SCROLLCARET);
}

qint64 ScintillaEditor::findText(const QString& text, qint64 from, qint64 length, bool wholeWord,
                                 bool matchCase) const {
    if (text.isEmpty())
        return -1;
    const qint64 found =
        searchBytes(encode(text), toBytePos(from), toBytePos(from + length), wholeWord, matchCase);
    return found < 0 ? -1 : toCharPos(found);
}

qint64 ScintillaEditor::searchBytes(const QByteArray& needle, qint64 startB, qint64 endB,
                                    bool wholeWord, bool matchCase) const {
    int flags = 0;
    if (wholeWord)
        flags |= SCFIND_WHOLEWORD;
    if (matchCase)
        flags |= SCFIND_MATCHCASE;
    auto* self = const_cast<ScintillaEditor*>(this);
    const long oldStart = send(SCI_GETTARGETSTART);
    const long oldEnd = send(SCI_GETTARGETEND);
    const long oldFlags = send(SCI_GETSEARCHFLAGS);
    self->SendScintilla(SCI_SETSEARCHFLAGS, flags);
    self->SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(startB),
                        static_cast<long>(endB));
    const long found = self->SendScintilla(
        SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
    self->SendScintilla(SCI_SETSEARCHFLAGS, oldFlags);
    self->SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(oldStart), oldEnd);
    return found;
}

// One pass over the buffer's bytes by Scintilla's rules (see BufferSearch); only a whole-word
// candidate next to a character outside ASCII asks Scintilla, over the candidate alone.
EditorOps::MatchRun ScintillaEditor::findRun(const QString& text, qint64 from, bool wholeWord,
                                             bool matchCase, bool afterMatch, int limit) const {
    MatchRun run;
    if (text.isEmpty())
        return run;
    const QByteArray needle = encode(text);
    const BufferSearch search(needle, matchCase, wholeWord);
    const QByteArrayView buffer = bytes();
    const auto isWordAt = [&](qint64 at) {
        return searchBytes(needle, at, at + needle.size(), true, matchCase) == at;
    };
    constexpr qint64 kCountLimit = 4096;
    const bool bytesArePositions = positionsAreBytes();
    qint64 lastB = 0;
    qint64 lastPos = 0;
    qint64 scan = toBytePos(from);
    // A start inside a line break (a position that is no byte's) leaves the find text no room
    // right there.
    bool after = afterMatch && toBytePos(from + positionsOf(text)) - scan >= needle.size();
    while (int(run.starts.size()) < limit) {
        if (wholeWord && after && search.occursAt(buffer, scan)) {
            run.joined = true;
            break;
        }
        const qint64 at = search.next(buffer, scan, isWordAt);
        if (at < 0)
            break;
        // A match near the last one is placed by counting the positions between the two
        // (a character one, a line break two), a farther one through the line index.
        if (bytesArePositions)
            lastPos = at;
        else if (!run.starts.empty() && at - lastB <= kCountLimit)
            lastPos += EditorPositions::between(buffer, lastB, at);
        else
            lastPos = toCharPos(at);
        lastB = at;
        run.starts.push_back(lastPos);
        if (m_found.empty() || m_found.back().position < lastPos)
            m_found.push_back({lastPos, at});
        scan = at + needle.size();
        after = true;
    }
    return run;
}

qint64 ScintillaEditor::findTextBefore(const QString& text, qint64 end, bool wholeWord,
                                       bool matchCase) const {
    if (text.isEmpty() || end <= 0)
        return -1;
    // A target running from its end back to its start searches backwards; a match may not
    // start at end itself but may reach past it.
    const QByteArray needle = encode(text);
    const qint64 endB = toBytePos(end);
    const long length = send(SCI_GETLENGTH);
    const qint64 fromB = qMin<qint64>(length, endB - 1 + needle.size());
    qint64 found = -1;
    for (qint64 to = fromB; to >= 0;) {
        found = searchBytes(needle, to, 0, wholeWord, matchCase);
        if (found < 0 || found < endB)
            break;
        to = found + needle.size() - 1; // began at or after end: look before it
        found = -1;
    }
    return found < 0 ? -1 : toCharPos(found);
}

bool ScintillaEditor::canUndo() const {
    return send(SCI_CANUNDO) != 0;
}

void ScintillaEditor::undo() {
    QsciScintilla::undo();
}

void ScintillaEditor::beginUndoGroup() {
    beginUndoAction();
}

void ScintillaEditor::endUndoGroup() {
    endUndoAction();
}

void ScintillaEditor::selectAll() {
    QsciScintilla::selectAll(true);
}

void ScintillaEditor::cut() {
    QsciScintilla::cut();
}

void ScintillaEditor::copy() {
    QsciScintilla::copy();
}

void ScintillaEditor::paste() {
    if (!fitsLimit(QApplication::clipboard()->text())) {
        QApplication::beep();
        return;
    }
    QsciScintilla::paste();
}

bool ScintillaEditor::fitsLimit(const QString& text) const {
    return m_textLimit <= 0 || textLength() - selectionLength() + positionsOf(text) <= m_textLimit;
}

bool ScintillaEditor::canInsertFromMimeData(const QMimeData* source) const {
    return QsciScintilla::canInsertFromMimeData(source) && fitsLimit(source->text());
}

bool ScintillaEditor::isModified() const {
    return m_forcedModified || send(SCI_GETMODIFY) != 0;
}

void ScintillaEditor::setModified(bool modified) {
    m_forcedModified = modified;
    if (!modified)
        QsciScintilla::setModified(false);
}

void ScintillaEditor::setRedraw(bool on) {
    setUpdatesEnabled(on);
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void ScintillaEditor::giveFocus() {
    setFocus(Qt::OtherFocusReason);
}

void ScintillaEditor::changeEvent(QEvent* e) {
    if (e->type() != QEvent::EnabledChange) {
        QsciScintilla::changeEvent(e);
        return;
    }
    // QsciScintilla repaints style 0 in the palette's colours when the enabled state changes,
    // and back in colours of its own on enabling: that would undo the document's look each
    // time the main window is disabled for a moment (a replace run). Only the caret shows it.
    QsciScintillaBase::changeEvent(e);
    send(SCI_SETCARETSTYLE, isEnabled() ? CARETSTYLE_LINE : CARETSTYLE_INVISIBLE);
}

void ScintillaEditor::contextMenuEvent(QContextMenuEvent* e) {
    if (m_menu) {
        m_menu->popup(e->globalPos());
        e->accept();
        return;
    }
    QsciScintilla::contextMenuEvent(e);
}

QRect ScintillaEditor::selectionArea() const {
    const long start = send(SCI_GETSELECTIONSTART);
    const long end = send(SCI_GETSELECTIONEND);
    const auto x = [this](long position) {
        return static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, position));
    };
    const auto y = [this](long position) {
        return static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, position));
    };
    const int x1 = x(start), y1 = y(start), x2 = x(end), y2 = y(end);
    const auto line =
        static_cast<unsigned long>(send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end)));
    const int height = static_cast<int>(send(SCI_TEXTHEIGHT, line));
    if (y1 == y2)
        return QRect(QPoint(std::min(x1, x2), y1), QPoint(std::max(x1, x2), y1 + height - 1));
    return QRect(QPoint(0, y1), QPoint(viewport()->width() - 1, y2 + height - 1));
}

void ScintillaEditor::setFirstVisibleLine(int line) {
    send(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
}

long ScintillaEditor::printColourMode() const {
    return send(SCI_GETPRINTCOLOURMODE);
}

void ScintillaEditor::setPrintColourMode(long mode) {
    send(SCI_SETPRINTCOLOURMODE, static_cast<unsigned long>(mode));
}
