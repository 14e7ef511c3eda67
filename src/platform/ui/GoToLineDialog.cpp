#include "platform/ui/GoToLineDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <limits>

GoToLineDialog::GoToLineDialog(int current, int last, QWidget* parent)
    : QDialog(parent), m_last(qMax(1, last)) {
    setObjectName(QStringLiteral("GoToLineDialog"));
    setWindowTitle(QStringLiteral("Go to Line"));
    auto* form = new QFormLayout(this);
    m_line = new QSpinBox(this);
    m_line->setObjectName(QStringLiteral("LineNumber"));
    // Any number can be typed (the box would refuse a digit that goes past the last line, so
    // that 999 in a short program became 9); line() holds it at the last line.
    m_line->setRange(1, std::numeric_limits<int>::max());
    m_line->setValue(qBound(1, current, m_last));
    m_line->setAccelerated(true);
    m_line->selectAll();
    form->addRow(QStringLiteral("&Line number (1 - %1):").arg(m_last), m_line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for the title bar to show the caption.
    setFixedSize(qMax(sizeHint().width(), 280), sizeHint().height());
}

int GoToLineDialog::line() const {
    return qMin(m_line->value(), m_last);
}
