#pragma once

#include "colouring/TextClass.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArrayView>
#include <QColor>
#include <QFont>

/// Colours a document from a line classifier: each text class is a style (its number is the
/// class's), drawn in the editor's font on the editor's background in the colour theme.
/// Styling is done on demand, for the lines Scintilla is about to show, however far they are
/// from the lines styled so far.
class ClassLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit ClassLexer(QObject* parent = nullptr);

    /// The editor's font, text colour and background, which every style follows.
    void setLook(const QFont& font, const QColor& text, const QColor& background);

    QString description(int style) const override;
    void styleText(int start, int end) override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;

protected:
    /// One class per byte of a line given without its line end.
    virtual void classify(QByteArrayView line, TextClass* out) const = 0;

private:
    /// Styles the lines from firstLine to lastLine, both included.
    void styleLines(long firstLine, long lastLine);
    QFont styleFont(int style) const;
    QColor m_text = QColor(0, 0, 128);
    QColor m_background = Qt::white;
    QFont m_font;
};
