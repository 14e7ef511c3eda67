/*
 * Paints lines on Scintilla's request with the classes that a subclass's classify gives for each
 * byte. styleText turns the requested range into lines, lets StylePlan choose the spans to paint,
 * and styleLines sends each line's runs of equal class to the editor. Fonts and colours come from
 * ClassTheme and the look last given to setLook, with the class number serving as the style
 * number.
 */
#include "colouring/ui/ClassLexer.h"

#include "colouring/ClassTheme.h"
#include "colouring/StylePlan.h"

#include <Qsci/qsciscintilla.h>

#include <vector>

ClassLexer::ClassLexer(QObject* parent) : QsciLexerCustom(parent) {}

void ClassLexer::setLook(const QFont& font, const QColor& text, const QColor& background) {
    m_font = font;
    m_text = text;
    m_background = background;
    setDefaultFont(font);
    setDefaultColor(text);
    setDefaultPaper(background);
    // The mask drops the alpha byte, leaving plain 0xRRGGBB values.
    const ClassTheme::Colours colours =
        ClassTheme::colours(background.rgb() & 0xFFFFFF, text.rgb() & 0xFFFFFF);
    for (int style = 0; style < kTextClassCount; ++style) {
        setFont(styleFont(style), style);
        setColor(QColor::fromRgb(colours[size_t(style)]), style);
        setPaper(background, style);
    }
}

QFont ClassLexer::styleFont(int style) const {
    QFont f = m_font;
    // Style 0 and numbers outside the classes keep the editor's font unchanged.
    if (style > 0 && style < kTextClassCount) {
        if (ClassTheme::bold(TextClass(style)))
            f.setBold(true);
        if (ClassTheme::italic(TextClass(style)))
            f.setItalic(true);
    }
    return f;
}

QString ClassLexer::description(int style) const {
    return style >= 0 && style < kTextClassCount ? QStringLiteral("class %1").arg(style)
                                                 : QString();
}

QColor ClassLexer::defaultColor(int style) const {
    if (style <= 0 || style >= kTextClassCount)
        return m_text;
    return QColor::fromRgb(
        ClassTheme::colours(m_background.rgb() & 0xFFFFFF, m_text.rgb() & 0xFFFFFF)[size_t(style)]);
}

QFont ClassLexer::defaultFont(int style) const {
    return styleFont(style);
}

QColor ClassLexer::defaultPaper(int) const {
    return m_background;
}

void ClassLexer::styleText(int start, int end) {
    QsciScintilla* e = editor();
    if (!e || end <= start)
        return;
    const long firstLine = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    // end is exclusive; without the -1, a range ending at a line break would take in the following
    // line.
    const long lastLine = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1);
    // Wrapping and folding make displayed lines differ from document lines, so the first visible
    // line has to be converted.
    const long firstShown =
        e->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                         e->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    const long lastShown = firstShown + e->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
    const StylePlan plan = StylePlan::forRequest(firstLine, lastLine, firstShown, lastShown);
    for (const StylePlan::Span& span : plan.spans)
        styleLines(span.first, span.last);
    // Moves Scintilla's styled position back to the first requested line, so that it regards the
    // text from there on as still to be styled.
    if (plan.markBack)
        startStyling(e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine));
}

void ClassLexer::styleLines(long firstLine, long lastLine) {
    QsciScintilla* e = editor();
    const long length = e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long lineCount = e->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    startStyling(e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine));
    std::vector<TextClass> classes;
    for (long line = firstLine; line <= lastLine; ++line) {
        const long s = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long lineEnd = e->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        const long next = line + 1 < lineCount
                              ? e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1)
                              : length;
        const long n = lineEnd - s;
        if (n > 0) {
            const char* p = reinterpret_cast<const char*>(e->SendScintilla(
                QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(s), n));
            // The whole line is classified before any styling call is made, while the pointer into
            // Scintilla's text is still good.
            classes.resize(size_t(n));
            classify(QByteArrayView(p, n), classes.data());
            long runStart = 0;
            // Going up to n flushes the last run, and testing i == n first keeps classes[n] from
            // being read. Classes A A B give a run of 2 at i = 2 and a run of 1 at i = 3.
            for (long i = 1; i <= n; ++i)
                if (i == n || classes[size_t(i)] != classes[size_t(runStart)]) {
                    setStyling(int(i - runStart), int(classes[size_t(runStart)]));
                    runStart = i;
                }
        }
        // Line-end bytes need a style too: setStyling advances the position by the length given,
        // and uncovered bytes would shift the colours of the lines after.
        if (next > lineEnd)
            setStyling(int(next - lineEnd), 0);
    }
}
