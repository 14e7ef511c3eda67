#include "platform/ui/GoToLineDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

GoToLineDialog::GoToLineDialog(int current, int last, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GoToLineDialog"));
    setWindowTitle(QStringLiteral("Go to Line"));
    auto* form = new QFormLayout(this);
    m_line = new QSpinBox(this);
    m_line->setObjectName(QStringLiteral("LineNumber"));
    m_line->setRange(1, qMax(1, last));
    m_line->setValue(qBound(1, current, qMax(1, last)));
    m_line->setAccelerated(true);
    m_line->selectAll();
    form->addRow(QStringLiteral("&Line number (1 - %1):").arg(qMax(1, last)), m_line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for the title bar to show the caption.
    setFixedSize(qMax(sizeHint().width(), 280), sizeHint().height());
}

int GoToLineDialog::line() const {
    return m_line->value();
}
