/*
 * Shows one tip at a time and keeps the position as an index wrapped into the list. The buttons
 * and the constructor all go through show(), which sets position and text together. After the
 * dialog closes, the caller reads position() and showAtStartup() to store them.
 */
#include "platform/ui/TipsDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TipsDialog::TipsDialog(const QStringList& tips, int position, bool showAtStartup, QWidget* parent)
    : QDialog(parent), m_tips(tips), m_text(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_next(new QPushButton(QStringLiteral("&Next Tip"), this)),
      m_previous(new QPushButton(QStringLiteral("&Previous Tip"), this)),
      m_startup(new QCheckBox(QStringLiteral("Show Tips at &Startup"), this)) {
    setObjectName(QStringLiteral("TipOfTheDay1"));
    setWindowTitle(QStringLiteral("Pelmar Editor Quick Tips."));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Did you know..."), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto* inner = new QVBoxLayout(frame);
    m_text->setWordWrap(true);
    // Plain text keeps angle brackets in a tip from being taken for markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMinimumSize(360, 120);
    inner->addWidget(m_text);
    layout->addWidget(frame, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_startup);
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_ok);
    layout->addLayout(row);
    m_startup->setChecked(showAtStartup);
    m_ok->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, [this] { show(m_position + 1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { show(m_position - 1); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The step comes before closing so that position() already names the following tip;
        // closing by Escape stays on the one shown.
        show(m_position + 1);
        accept();
    });
    show(position);
}

// Wraps any position, negative ones too: with 5 tips, -1 gives (-1 + 5) % 5 = 4 and 5 gives 0. An
// empty list gives position 0 and an empty text, avoiding a division by zero. The name hides
// QWidget::show(), so the dialog is run with exec().
void TipsDialog::show(int position) {
    const int n = int(m_tips.size());
    m_position = n == 0 ? 0 : ((position % n) + n) % n;
    QString text = m_tips.value(m_position);
    // A backslash followed by the letter n in a tip becomes a real line break.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    m_text->setText(text);
}

bool TipsDialog::showAtStartup() const {
    return m_startup->isChecked();
}

QString TipsDialog::shownTip() const {
    return m_text->text();
}
