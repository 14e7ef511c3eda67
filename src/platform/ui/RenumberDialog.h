#pragma once

#include "platform/Prompts.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

/// "Renumber": the first number, the step, the digits, whether only numbered blocks are
/// numbered and the lines numbered too, opened on the last choice.
class RenumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit RenumberDialog(const Prompts::RenumberChoice& initial, QWidget* parent = nullptr);

    Prompts::RenumberChoice choice() const;
    QSpinBox* startBox() const { return m_start; }
    QSpinBox* stepBox() const { return m_step; }
    QSpinBox* digitsBox() const { return m_digits; }
    QCheckBox* onlyNumberedBox() const { return m_onlyNumbered; }

private:
    QCheckBox* m_comments;
    QCheckBox* m_empty;
    QCheckBox* m_assignments;
    QCheckBox* m_programs;
    QSpinBox* m_start;
    QSpinBox* m_step;
    QSpinBox* m_digits;
    QCheckBox* m_onlyNumbered;
};
