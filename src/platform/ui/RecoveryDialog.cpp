/*
 * Builds one row of Recover and Discard buttons per offer and turns the checked buttons into
 * answers when the dialog is confirmed. The lists of answers, Recover buttons and Discard buttons
 * run parallel to the offers, so one index means the same document in all of them. OK, Recover All
 * and Discard All all end in confirm(), which fills in the answers and then closes the dialog.
 */
#include "platform/ui/RecoveryDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

RecoveryDialog::RecoveryDialog(const QList<Prompts::RecoveryOffer>& offers, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(QStringLiteral("Pelmar Editor: Recover Documents"));
    // Answers start as Later although Recover is checked in the rows: the checked buttons count
    // only once confirm() has read them, so closing with Escape leaves each offer at Later.
    for (qsizetype i = 0; i < offers.size(); ++i)
        m_answers << Prompts::RecoveryAnswer::Later;

    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Pelmar Editor ended without closing these documents. Their text was kept "
                       "as it stood a few seconds after the last change.\nRecover opens a "
                       "document with that text, not yet saved; Discard throws the kept text "
                       "away."),
        this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    for (qsizetype i = 0; i < offers.size(); ++i) {
        const Prompts::RecoveryOffer& offer = offers[i];
        const int row = int(i);
        // The text is shown as rich text, so a path containing "<" or "&" must be escaped or it
        // would be read as markup. Passing both strings to a single arg() call keeps a "%2" inside
        // a path from being taken for the second placeholder.
        auto* name =
            new QLabel(QStringLiteral("<b>%1</b><br>%2")
                           .arg(offer.document.toHtmlEscaped(), detailText(offer).toHtmlEscaped()),
                       rows);
        name->setTextFormat(Qt::RichText);
        name->setObjectName(QStringLiteral("document%1").arg(row));
        auto* recover = new QRadioButton(QStringLiteral("Recover"), rows);
        recover->setObjectName(QStringLiteral("recover%1").arg(row));
        auto* discard = new QRadioButton(QStringLiteral("Discard"), rows);
        discard->setObjectName(QStringLiteral("discard%1").arg(row));
        // Radio buttons with the same parent exclude one another, so without a group per row,
        // choosing in one row would clear the choice in another.
        auto* group = new QButtonGroup(rows);
        group->addButton(recover);
        group->addButton(discard);
        recover->setChecked(true);
        grid->addWidget(name, row, 0);
        grid->addWidget(recover, row, 1);
        grid->addWidget(discard, row, 2);
        m_recover << recover;
        m_discard << discard;
    }
    grid->setColumnStretch(0, 1);
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of rows, which was made without a parent.
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    // The action role does not close the dialog by itself; the click handlers connected below do
    // that through confirm().
    QPushButton* all =
        buttons->addButton(QStringLiteral("&Recover All"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("RecoverAll"));
    QPushButton* none =
        buttons->addButton(QStringLiteral("&Discard All"), QDialogButtonBox::ActionRole);
    none->setObjectName(QStringLiteral("DiscardAll"));
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    column->addWidget(buttons);
    connect(all, &QPushButton::clicked, this, &RecoveryDialog::recoverAll);
    connect(none, &QPushButton::clicked, this, &RecoveryDialog::discardAll);
    connect(ok, &QPushButton::clicked, this, &RecoveryDialog::confirm);
    // Wide enough for the rows and their buttons, as far as the screen allows; long lists
    // scroll.
    const QRect screen = this->screen()->availableGeometry();
    // Room for both frame edges and a vertical scroll bar, so that the bar's appearance does not
    // squeeze the rows.
    const int frame = 2 * scroll->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = rows->sizeHint().width() + frame + column->contentsMargins().left() +
                      column->contentsMargins().right();
    // The height of all that surrounds the scroll area: the introduction, the buttons, the spacing
    // and the margins.
    const int chrome = sizeHint().height() - scroll->sizeHint().height();
    // The width is at least 640 and at most nine tenths of the screen, the height at most seven
    // tenths: on 1920 x 1080 available pixels the limits are 1728 and 756.
    resize(qBound(640, width, screen.width() * 9 / 10),
           qMin(chrome + rows->sizeHint().height() + frame, screen.height() * 7 / 10));
}

QString RecoveryDialog::detailText(const Prompts::RecoveryOffer& offer) {
    // The time is converted to local time and written in the user's own short format.
    const QString when = QLocale().toString(offer.snapshotTime.toLocalTime(), QLocale::ShortFormat);
    QString state;
    switch (offer.onDisk) {
    case Prompts::RecoveryOffer::OnDisk::Unchanged:
        state = QStringLiteral("the file has not changed since it was opened or saved");
        break;
    case Prompts::RecoveryOffer::OnDisk::Changed:
        state = QStringLiteral("the file on disk has changed since it was opened or saved");
        break;
    case Prompts::RecoveryOffer::OnDisk::Missing:
        state = QStringLiteral("the file no longer exists");
        break;
    case Prompts::RecoveryOffer::OnDisk::NewDocument:
        state = QStringLiteral("a new document, never saved");
        break;
    }
    return QStringLiteral("Kept %1; %2.").arg(when, state);
}

void RecoveryDialog::recoverAll() {
    for (QRadioButton* b : m_recover)
        b->setChecked(true);
    confirm();
}

void RecoveryDialog::discardAll() {
    // Checking Discard unchecks Recover in the same group, which matters because confirm() looks
    // at the Recover buttons only.
    for (QRadioButton* b : m_discard)
        b->setChecked(true);
    confirm();
}

void RecoveryDialog::confirm() {
    // The answers must be complete before accept() ends exec(), since the caller reads them right
    // after.
    for (qsizetype i = 0; i < m_answers.size(); ++i)
        m_answers[i] = m_recover[i]->isChecked() ? Prompts::RecoveryAnswer::Recover
                                                 : Prompts::RecoveryAnswer::Discard;
    accept();
}
