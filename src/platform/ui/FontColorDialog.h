#pragma once

#include "settings/StoredFont.h"

#include <QDialog>

class ColorButton;
class Prompts;
class QFontDialog;

/// The font dialog: the system's choice of face, style, size and effects, with the font's
/// colour beside it (a stored font carries its colour). It opens on the face the system shows
/// for the font, so that a family that is not installed keeps its style (bold, italic) instead
/// of falling back to the regular face of whatever is shown in its place.
class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    FontColorDialog(const StoredFont& initial, Prompts& prompts, QWidget* parent = nullptr);

    /// The font as chosen, with its colour.
    StoredFont chosen() const;

    QFontDialog* fontChooser() const { return m_fonts; }
    ColorButton* colorButton() const { return m_color; }

private:
    StoredFont m_initial;
    QFontDialog* m_fonts;
    ColorButton* m_color;
};
