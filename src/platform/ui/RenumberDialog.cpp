/*
 * Builds the renumbering form from the last choice and reads the controls back into a new one.
 * Nothing is stored when the dialog closes: the caller runs it and asks for choice() after
 * acceptance, while the dialog still exists. Ticking the box for numbered blocks alone switches
 * off the group of further line kinds.
 */
#include "platform/ui/RenumberDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range is set before the value, because a spin box starts at 0 to 99 and would cut a value of
// 500 to 99. A value outside the range is moved to the nearer end, so 12 digits become 9.
QSpinBox* numberBox(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setValue(qBound(low, value, high));
    return box;
}

} // namespace

RenumberDialog::RenumberDialog(const Prompts::RenumberChoice& initial, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RenumberDialog"));
    setWindowTitle(QStringLiteral("Renumber"));
    auto* form = new QFormLayout(this);
    // Sequence numbers run from 1 to 99999 on the controls.
    m_start = numberBox(this, "RenumberStart", 0, 99999, initial.start);
    m_step = numberBox(this, "RenumberStep", 1, 99999, initial.step);
    m_digits = numberBox(this, "RenumberDigits", 0, 9, initial.digits);
    // A spin box shows this text in place of its minimum, here 0; choice() still returns 0.
    m_digits->setSpecialValueText(QStringLiteral("no leading zeros"));
    m_onlyNumbered = new QCheckBox(QStringLiteral("&Only the blocks that have a number"), this);
    m_onlyNumbered->setObjectName(QStringLiteral("RenumberOnlyNumbered"));
    m_onlyNumbered->setChecked(initial.onlyNumbered);
    form->addRow(QStringLiteral("&Start at:"), m_start);
    form->addRow(QStringLiteral("S&tep:"), m_step);
    form->addRow(QStringLiteral("&Digits:"), m_digits);
    form->addRow(m_onlyNumbered);
    // The lines that take no number unless asked; "%" lines never do.
    auto* also = new QGroupBox(QStringLiteral("Number these lines too"), this);
    auto* alsoLayout = new QVBoxLayout(also);
    // Creates a tick box, adds it to the group in order of the calls and hands it back to be kept
    // in a member.
    auto box = [&](const char* name, const char* text, bool on) {
        auto* b = new QCheckBox(QString::fromLatin1(text), also);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        alsoLayout->addWidget(b);
        return b;
    };
    m_comments = box("RenumberComments", "&Comment lines", initial.numberComments);
    m_empty = box("RenumberEmpty", "&Empty lines", initial.numberEmpty);
    m_assignments = box("RenumberAssignments", "# &assignments", initial.numberAssignments);
    m_programs = box("RenumberPrograms", "&Program number lines", initial.numberPrograms);
    form->addRow(also);
    // Only the numbered blocks are numbered: no other line is.
    also->setEnabled(!initial.onlyNumbered);
    // The signal covers later changes only, so the starting state is set by hand above. Disabling
    // leaves the ticks as they are, and choice() returns them even while the group is greyed.
    connect(m_onlyNumbered, &QCheckBox::toggled, also, &QWidget::setDisabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_start->selectAll();
}

Prompts::RenumberChoice RenumberDialog::choice() const {
    // The values fill the structure by position, so their order must match the order of its
    // fields.
    return {m_start->value(),           m_step->value(),
            m_digits->value(),          m_onlyNumbered->isChecked(),
            m_comments->isChecked(),    m_empty->isChecked(),
            m_assignments->isChecked(), m_programs->isChecked()};
}
