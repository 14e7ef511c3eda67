/*
 * Builds a find or a replace window from one constructor and turns its button presses into
 * signals; the searching is done by whoever is connected to them. The find and replace buttons
 * first run takeField and then emit, so a slot that calls request() already gets the text just
 * typed. The find text comes from a stored copy, while the replacement text and both check boxes
 * are read live from their widgets.
 */
#include "findreplace/ui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* addButton(QVBoxLayout* column, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default from the start, and a focused one would take over
    // Enter. With that off, Enter stays with Find Next, the button made default.
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

QLineEdit* addField(QGridLayout* grid, int row, const QString& caption, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(FindReplaceDialog::MaxTextLength);
    edit->setMinimumWidth(220);
    auto* label = new QLabel(caption);
    // The buddy makes the caption's mnemonic work: Alt+N in "Fi&nd what:" moves the focus to this
    // field.
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode) {
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);

    auto* fields = new QGridLayout;
    m_findEdit = addField(fields, 0, QStringLiteral("Fi&nd what:"), "FindEdit");
    // In Find mode m_replaceEdit stays null, which is why replaceText tests it.
    if (replace)
        m_replaceEdit = addField(fields, 1, QStringLiteral("Re&place with:"), "ReplaceEdit");

    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"));
    m_wholeWord->setObjectName(QStringLiteral("WholeWordBox"));
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"));
    m_matchCase->setObjectName(QStringLiteral("MatchCaseBox"));

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addSpacing(8);
    left->addWidget(m_wholeWord);
    left->addWidget(m_matchCase);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    QPushButton* findNext = addButton(buttons, QStringLiteral("&Find Next"), "FindNextButton");
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, [this] {
        takeField();
        Q_EMIT findNextClicked();
    });
    if (replace) {
        connect(addButton(buttons, QStringLiteral("&Replace"), "ReplaceButton"),
                &QPushButton::clicked, this, [this] {
                    takeField();
                    Q_EMIT replaceClicked(false);
                });
        connect(addButton(buttons, QStringLiteral("Replace &All"), "ReplaceAllButton"),
                &QPushButton::clicked, this, [this] {
                    takeField();
                    Q_EMIT replaceClicked(true);
                });
    }
    // reject only hides the dialog, so the widgets keep their contents for the next opening.
    connect(addButton(buttons, QStringLiteral("Cancel"), "CancelButton"), &QPushButton::clicked,
            this, &QDialog::reject);
    if (!replace)
        connect(addButton(buttons, QStringLiteral("&Help"), "HelpButton"), &QPushButton::clicked,
                this, &FindReplaceDialog::helpClicked);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FindReplaceDialog::setFindText(const QString& text) {
    // Cuts to the field's own limit: of 300 characters the first 255 are kept, so request() never
    // holds more than the field could show.
    m_findText = text.left(MaxTextLength);
}

QString FindReplaceDialog::replaceText() const {
    return m_replaceEdit ? m_replaceEdit->text() : QString();
}

bool FindReplaceDialog::matchCase() const {
    return m_matchCase->isChecked();
}

bool FindReplaceDialog::wholeWord() const {
    return m_wholeWord->isChecked();
}

FindRequest FindReplaceDialog::request() const {
    return {m_findText, matchCase(), wholeWord()};
}

void FindReplaceDialog::openDialog() {
    if (!isVisible()) {
        // Text typed but never searched for is dropped here: after a search for "abc", typing
        // "abcd" and cancelling, the field opens with "abc" again. Selecting it all lets new
        // typing replace it.
        m_findEdit->setText(m_findText);
        m_findEdit->selectAll();
        m_findEdit->setFocus();
        show();
    } else {
        raise();
    }
    activateWindow();
}

void FindReplaceDialog::takeField() {
    m_findText = m_findEdit->text();
}
