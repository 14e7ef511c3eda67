/*
 * Turns the dialog's fields into a TapeChange, runs it through TapeTransform on the dialog's own
 * copy of the text, and shows the outcome as a message and a backplot. Signals from the fields
 * lead to recompute(), directly or through kindChanged(), so the message, the Apply button and the
 * preview follow what is typed. Nothing here writes the changed text back: a caller reads
 * result(), which works the change out again from the fields as they stand. The text, the machine
 * and the line range are fixed by the constructor.
 */
#include "tape/ui/TransformDialog.h"

#include "tape/PlotBuilder.h"
#include "tape/TapeInterpreter.h"
#include "tape/ui/BackplotPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using K = TapeChange::Kind;

// The order here is the order in the combo box, and the first entry is the one selected when the
// dialog opens. The kind travels as item data, so labels can be reworded or reordered without
// touching change().
const std::pair<K, const char*> kKinds[] = {
    {K::Translate, "Move"},
    {K::Rotate, "Rotate"},
    {K::Mirror, "Mirror"},
    {K::Scale, "Scale"},
    {K::ToMm, "Inch to millimetres"},
    {K::ToInch, "Millimetres to inch"},
};

double number(const QLineEdit* edit) {
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The object name is the key that field() searches for, so renaming one here breaks callers that
// ask for it by the old name.
QLineEdit* numberField(QWidget* owner, const char* name, const QString& value) {
    auto* edit = new QLineEdit(value, owner);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TransformDialog::TransformDialog(const QByteArray& text, const TapeMachine& machine, int firstLine,
                                 int lastLine, QWidget* parent)
    : QDialog(parent), m_text(text), m_machine(machine), m_firstLine(firstLine),
      m_lastLine(lastLine) {
    setObjectName(QStringLiteral("TransformDialog"));
    setWindowTitle(QStringLiteral("Transform"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("TransformKind"));
    for (const auto& [kind, name] : kKinds)
        m_kind->addItem(QLatin1String(name), int(kind));
    m_x = numberField(this, "MoveX", QStringLiteral("0"));
    m_y = numberField(this, "MoveY", QStringLiteral("0"));
    m_z = numberField(this, "MoveZ", QStringLiteral("0"));
    m_angle = numberField(this, "Angle", QStringLiteral("90"));
    m_aboutX = numberField(this, "AboutX", QStringLiteral("0"));
    m_aboutY = numberField(this, "AboutY", QStringLiteral("0"));
    m_factor = numberField(this, "Factor", QStringLiteral("1"));
    m_mirrorX = new QCheckBox(QStringLiteral("X becomes -X"), this);
    m_mirrorX->setObjectName(QStringLiteral("MirrorX"));
    m_mirrorX->setChecked(true);
    m_mirrorY = new QCheckBox(QStringLiteral("Y becomes -Y"), this);
    m_mirrorY->setObjectName(QStringLiteral("MirrorY"));
    m_selectionOnly = new QCheckBox(QStringLiteral("Only the selected lines"), this);
    m_selectionOnly->setObjectName(QStringLiteral("SelectionOnly"));
    // A firstLine of -1 means there is no selection: the box is then cleared and greyed out, and
    // result() works on the whole text.
    m_selectionOnly->setEnabled(firstLine >= 0);
    m_selectionOnly->setChecked(firstLine >= 0);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Change:"), m_kind);
    auto* move = new QHBoxLayout;
    move->addWidget(m_x);
    move->addWidget(m_y);
    move->addWidget(m_z);
    form->addRow(QStringLiteral("By X, Y, Z:"), move);
    form->addRow(QStringLiteral("Angle (degrees, counter-clockwise):"), m_angle);
    auto* about = new QHBoxLayout;
    about->addWidget(m_aboutX);
    about->addWidget(m_aboutY);
    form->addRow(QStringLiteral("About X, Y:"), about);
    form->addRow(QStringLiteral("Factor:"), m_factor);
    auto* mirror = new QHBoxLayout;
    mirror->addWidget(m_mirrorX);
    mirror->addWidget(m_mirrorY);
    form->addRow(QStringLiteral("Mirror:"), mirror);
    form->addRow(QString(), m_selectionOnly);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("TransformMessage"));
    m_message->setWordWrap(true);
    m_preview = new BackplotPage(this);
    m_preview->setObjectName(QStringLiteral("TransformPreview"));
    m_preview->setMinimumSize(420, 320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::AcceptRole);
    m_apply->setObjectName(QStringLiteral("ApplyButton"));
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_message);
    left->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(m_preview, 1);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);

    // The machine is captured by value and the one the builder passes in is ignored, so the
    // preview is interpreted with the same machine that result() uses. The copy also outlives the
    // constructor's reference parameter.
    m_builder = new PlotBuilder(
        [machine](QByteArrayView t, const TapeMachine&, const std::atomic<bool>* stop) {
            return TapeInterpreter::run(t, machine, stop);
        },
        this);
    m_builder->setDelay(150);
    connect(m_builder, &PlotBuilder::ready, this,
            [this](std::shared_ptr<const TapePlot> plot) { m_preview->setPlot(plot, true); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The signals are connected only after the widgets have their starting values, so filling the
    // combo box and ticking the boxes above does not run recompute() on a half-built dialog.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &TransformDialog::kindChanged);
    for (QLineEdit* e : {m_x, m_y, m_z, m_angle, m_aboutX, m_aboutY, m_factor})
        connect(e, &QLineEdit::textChanged, this, &TransformDialog::recompute);
    for (QCheckBox* c : {m_mirrorX, m_mirrorY, m_selectionOnly})
        connect(c, &QCheckBox::toggled, this, &TransformDialog::recompute);
    // Since no signal has fired yet, this call sets the first enabled states and asks for the
    // first preview.
    kindChanged();
}

TransformDialog::~TransformDialog() {
    // The builder is a child object and is destroyed only by the base class destructor, after this
    // class's members are gone. Cancelling here happens while the dialog is still whole.
    m_builder->cancel();
}

// Searches the children by object name, for example "MoveX" or "Factor"; the result is null when
// no line edit has that name.
QLineEdit* TransformDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

// Reads every field whatever the kind, including disabled ones, so a move still carries the angle
// left in its field. Code that uses the result has to look at kind first.
TapeChange TransformDialog::change() const {
    TapeChange s;
    s.kind = K(m_kind->currentData().toInt());
    s.dx = number(m_x);
    s.dy = number(m_y);
    s.dz = number(m_z);
    s.degrees = number(m_angle);
    s.aboutX = number(m_aboutX);
    s.aboutY = number(m_aboutY);
    s.factor = number(m_factor);
    s.mirrorX = m_mirrorX->isChecked();
    s.mirrorY = m_mirrorY->isChecked();
    return s;
}

TapeTransform::Result TransformDialog::result() const {
    const bool part = m_selectionOnly->isChecked() && m_firstLine >= 0;
    return TapeTransform::transform(m_text, change(), m_machine, part ? m_firstLine : 0,
                                    part ? m_lastLine : INT_MAX);
}

// Enables just the fields the chosen kind uses; the two unit conversions use none of them.
// Disabled fields keep their text, so going back to a kind finds the earlier values again.
void TransformDialog::kindChanged() {
    const K kind = K(m_kind->currentData().toInt());
    for (QWidget* w :
         {static_cast<QWidget*>(m_x), static_cast<QWidget*>(m_y), static_cast<QWidget*>(m_z)})
        w->setEnabled(kind == K::Translate);
    m_angle->setEnabled(kind == K::Rotate);
    m_aboutX->setEnabled(kind == K::Rotate || kind == K::Scale);
    m_aboutY->setEnabled(kind == K::Rotate || kind == K::Scale);
    m_factor->setEnabled(kind == K::Scale);
    m_mirrorX->setEnabled(kind == K::Mirror);
    m_mirrorY->setEnabled(kind == K::Mirror);
    // Enabling a widget emits neither textChanged nor toggled, so the new kind has to be worked
    // out explicitly.
    recompute();
}

/// The preview is the backplot of the program as it would be after the change.
void TransformDialog::recompute() {
    const TapeTransform::Result r = result();
    const TapeChange s = change();
    // This check and the next come before r.ok(), so these two cases get a message of their own.
    // Because number() turns unreadable text into 0, clearing the factor field ends here too.
    if (s.kind == K::Scale && s.factor == 0) {
        m_message->setText(QStringLiteral("A factor of 0 leaves no part."));
        m_apply->setEnabled(false);
        return;
    }
    if (s.kind == K::Mirror && !s.mirrorX && !s.mirrorY) {
        m_message->setText(QStringLiteral("Choose the axis to mirror in."));
        m_apply->setEnabled(false);
        return;
    }
    if (!r.ok()) {
        QStringList lines;
        for (const auto& refusal : r.refusals)
            lines << QStringLiteral("line %1: %2").arg(refusal.line + 1).arg(refusal.reason);
        // At most eight refusals are listed, to keep the label short; mid() simply returns fewer
        // when there are fewer.
        m_message->setText(QStringLiteral("This cannot be done safely, so nothing would "
                                          "change:\n") +
                           lines.mid(0, 8).join(QLatin1Char('\n')));
        m_apply->setEnabled(false);
        // A build scheduled for earlier input would not match the refusal now shown.
        m_builder->cancel();
        return;
    }
    m_message->setText(QStringLiteral("%1 words change.").arg(r.edits.size()));
    // A change can succeed and still touch no word; there is then nothing to apply.
    m_apply->setEnabled(!r.edits.empty());
    const QByteArray after = r.applied(m_text);
    // The lambda holds its own copy of the new text, because it may run after this function has
    // returned.
    m_builder->schedule([after] { return PlotBuilder::Source{after, QString(), {}}; });
}
