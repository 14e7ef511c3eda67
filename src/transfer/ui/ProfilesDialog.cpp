/*
 * Edits the stored machine profiles and tries their line settings. The form is built from the
 * field table, so showing and reading a profile are loops over the same keys. Choosing a name in
 * the list loads that profile from the store into the form; saving reads the form, writes the
 * store, refills the list and selects the name again. The line test reads the form too, so it
 * tries values that have not been saved.
 */
#include "transfer/ui/ProfilesDialog.h"

#include "settings/SettingsStore.h"
#include "transfer/LineCheck.h"
#include "transfer/PortLine.h"
#include "transfer/ProfileFields.h"
#include "transfer/TransferProfileStore.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

ProfilesDialog::ProfilesDialog(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("ProfilesDialog"));
    setWindowTitle(QStringLiteral("Machine Profiles"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ProfileList"));
    auto* add = new QPushButton(QStringLiteral("New"), this);
    add->setObjectName(QStringLiteral("NewProfileButton"));
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    remove->setObjectName(QStringLiteral("DeleteProfileButton"));
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    left->addLayout(listButtons);

    // Made without a parent because the scroll area takes ownership of it in setWidget.
    auto* formHolder = new QWidget;
    auto* form = new QFormLayout(formHolder);
    m_name = new QLineEdit(formHolder);
    m_name->setObjectName(QStringLiteral("field-name"));
    form->addRow(QStringLiteral("Name"), m_name);
    // One row for each entry of the field table; the key also names the edit, so a new setting
    // needs no code here.
    for (const ProfileFields::Field& f : ProfileFields::fields()) {
        auto* edit = new QLineEdit(formHolder);
        edit->setObjectName(QStringLiteral("field-") + QLatin1String(f.key));
        edit->setPlaceholderText(QLatin1String(f.hint));
        edit->setToolTip(QLatin1String(f.hint));
        form->addRow(QLatin1String(f.label), edit);
        m_fields.insert(QLatin1String(f.key), edit);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(formHolder);
    scroll->setWidgetResizable(true);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ProfileMessage"));
    m_message->setWordWrap(true);
    m_test = new QTextEdit(this);
    m_test->setObjectName(QStringLiteral("LineTestView"));
    m_test->setReadOnly(true);
    m_test->setMaximumHeight(fontMetrics().lineSpacing() * 8);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("SaveProfileButton"));
    auto* test = new QPushButton(QStringLiteral("Test the line"), this);
    test->setObjectName(QStringLiteral("TestLineButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* right = new QVBoxLayout;
    right->addWidget(scroll, 1);
    right->addWidget(m_message);
    right->addWidget(m_test);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
    resize(780, 620);

    // Every change of the current item passes here, also those made by choose(). An empty or
    // unknown name loads nothing and leaves the form as it is.
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (const auto p = TransferProfileStore::load(m_settings, name))
            showProfile(*p);
    });
    connect(add, &QPushButton::clicked, this, &ProfilesDialog::addProfile);
    connect(remove, &QPushButton::clicked, this, &ProfilesDialog::removeProfile);
    connect(save, &QPushButton::clicked, this, &ProfilesDialog::saveShown);
    // The lambda drops the checked flag of clicked; connected directly, false would arrive as a
    // wait of 0 ms instead of the default.
    connect(test, &QPushButton::clicked, this, [this] { testLine(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after the connections, since the first profile reaches the form through the list's
    // signal.
    fill();
}

void ProfilesDialog::fill() {
    // Must be read before the list is cleared, which loses the current item.
    const QString current = chosen();
    // Keeps the form from being reloaded while the list is emptied and filled.
    QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(TransferProfileStore::names(m_settings));
    // Signals must be on again before choose(), or the selected profile would not be shown.
    block.unblock();
    choose(current);
}

void ProfilesDialog::choose(const QString& name) {
    // MatchFixedString compares the whole text without regard to case, as the store does.
    const auto found = m_list->findItems(name, Qt::MatchFixedString);
    // A name that is gone, for example one just removed, falls back to the first row; with an
    // empty list the form shows the defaults.
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
    else if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    else
        showProfile(TransferProfile{});
}

QString ProfilesDialog::chosen() const {
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

void ProfilesDialog::showProfile(const TransferProfile& p) {
    m_name->setText(p.name);
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->setText(ProfileFields::value(p, it.key()));
    // Clears the message, so a caller that wants to report something sets its text after selecting
    // a profile.
    m_message->clear();
}

bool ProfilesDialog::read(TransferProfile& p) {
    p.name = m_name->text().trimmed();
    if (p.name.isEmpty() || p.name.contains(QLatin1Char('\\'))) {
        m_message->setText(QStringLiteral("A profile needs a name without a backslash."));
        return false;
    }
    // The map is walked in key order, so with several bad values the one reported is the first by
    // key, not the topmost in the form. The profile may be partly filled when this returns false.
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        QString why;
        if (!ProfileFields::setValue(p, it.key(), it.value()->text(), &why)) {
            m_message->setText(why);
            it.value()->setFocus();
            return false;
        }
    }
    return true;
}

bool ProfilesDialog::saveShown() {
    TransferProfile p;
    // The whole form is checked before the store is touched, so a bad value cannot cost the old
    // profile.
    if (!read(p))
        return false;
    const QString before = chosen();
    TransferProfileStore store(m_settings);
    // A change from "lathe" to "Lathe" does not count as a rename, because the store treats both
    // as one name.
    if (!before.isEmpty() && before.compare(p.name, Qt::CaseInsensitive) != 0)
        store.remove(before); // a rename
    store.save(p);
    // Refilling first selects the old name or the first row, so the saved name is chosen
    // afterwards, and the message comes last because showing a profile clears it.
    fill();
    choose(p.name);
    m_message->setText(QStringLiteral("Saved %1.").arg(p.name));
    emit profilesChanged();
    return true;
}

void ProfilesDialog::addProfile() {
    TransferProfile p;
    const QStringList names = TransferProfileStore::names(m_settings);
    // Starts one past the number of profiles and counts on while the name is taken: with "Machine
    // 1" and "Machine 3" it tries 3, finds it used and takes "Machine 4".
    int n = names.size() + 1;
    do
        p.name = QStringLiteral("Machine %1").arg(n++);
    while (names.contains(p.name, Qt::CaseInsensitive));
    // The new profile is stored with its defaults at once; selecting it then replaces whatever was
    // in the form and not saved.
    TransferProfileStore(m_settings).save(p);
    fill();
    choose(p.name);
    emit profilesChanged();
}

void ProfilesDialog::removeProfile() {
    if (chosen().isEmpty())
        return;
    TransferProfileStore(m_settings).remove(chosen());
    // The removed name is no longer found, so the first remaining profile is selected.
    fill();
    emit profilesChanged();
}

void ProfilesDialog::testLine(int ms) {
    TransferProfile p;
    if (!read(p))
        return;
    PortLine line;
    // The reason goes to the test view, while a bad form value is reported by read() in the
    // message label.
    if (!line.open(p)) {
        m_test->setPlainText(
            QStringLiteral("%1 cannot be opened: %2").arg(p.port, line.errorString()));
        return;
    }
    const QByteArray probe = LineCheck::probe(p);
    const QByteArray back = LineCheck::exchange(line, p, ms);
    // The port is released before the result is laid out.
    line.close();
    QString html = QStringLiteral("<p>Sent: %1</p><pre>")
                       .arg(QString::fromLatin1(probe).trimmed().toHtmlEscaped());
    for (const LineCheck::Row& row : LineCheck::rows(back, p)) {
        // Escaping comes before the brackets are replaced, otherwise the inserted tags would be
        // escaped as well. Brackets pass through escaping unchanged, so what stands between them
        // ends up bold and red.
        QString hex = row.hex.toHtmlEscaped();
        hex.replace(QLatin1String("["), QLatin1String("<b style=\"color:#c00000\">"));
        hex.replace(QLatin1String("]"), QLatin1String("</b>"));
        html += row.offset + QLatin1String("  ") + hex + QLatin1String("  |") +
                row.text.toHtmlEscaped() + QLatin1String("|\n");
    }
    html += QLatin1String("</pre><p>") + LineCheck::verdict(back, p).toHtmlEscaped() +
            QLatin1String("</p>");
    m_test->setHtml(html);
}
