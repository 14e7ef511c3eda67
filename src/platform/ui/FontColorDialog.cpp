/*
 * Places Qt's font chooser and a colour button in one dialog under a shared OK and Cancel. The
 * constructor loads both from the stored font, and chosen() merges them back over it.
 */
#include "platform/ui/FontColorDialog.h"

#include "platform/ui/ColorButton.h"
#include "platform/ui/FontForm.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FontColorDialog::FontColorDialog(const StoredFont& initial, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_initial(initial) {
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));
    QFont start = FontForm::toQFont(initial);
    // The dialog lists installed faces only: it is given the one shown in the font's place.
    start.setFamily(QFontInfo(start).family());
    m_fonts = new QFontDialog(this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // A QFontDialog is a window of its own even with a parent; as a plain widget it can sit in the
    // layout.
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setCurrentFont(start);
    m_color = new ColorButton(prompts, QString(), this);
    m_color->setObjectName(QStringLiteral("FontColor"));
    m_color->setColorForm(initial.color);
    auto* label = new QLabel(QStringLiteral("&Color:"), this);
    // Alt+C on the label reaches the button, whose empty caption gives it no shortcut.
    label->setBuddy(m_color);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(label);
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

// Reads the controls as they stand, even after Cancel, so check the dialog's result first. Charset
// and pitch come from m_initial.
StoredFont FontColorDialog::chosen() const {
    StoredFont f = FontForm::fromQFont(m_fonts->currentFont(), m_initial);
    f.color = m_color->colorForm();
    return f;
}
