/*
 * A number field and its pop-up calculator, two ways of input that meet in setValue, which keeps
 * m_value and the field's text in step. What is typed is computed by CalcExpression when editing
 * ends. The calculator's keys go through press, which gathers digits in m_entry and works on
 * m_accumulator with the operator waiting in m_pending. Only "=" carries its result to the field;
 * OK presses "=" and closes the pop-up.
 */
#include "views/ui/CalcEdit.h"

#include "views/CalcExpression.h"
#include "views/ui/CalcValidator.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The box's own field loses the focus while the widget is taken down, and its end-of-editing
// handler must not reach the half-destroyed box then.
CalcEdit::~CalcEdit() {
    m_edit->disconnect(this);
}

CalcEdit::CalcEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_drop(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_display(new QLineEdit(m_popup)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_edit->setAlignment(Qt::AlignRight);
    // What is typed is computed ("25.4*2" is 50.8); a character no arithmetic holds is
    // refused, and Enter takes only a whole expression, so that no other number is read.
    m_edit->setValidator(new CalcValidator(m_edit));
    m_edit->setFixedWidth(80);
    m_edit->installEventFilter(this);
    m_drop->setArrowType(Qt::DownArrow);
    m_drop->setFixedWidth(14);
    row->addWidget(m_edit);
    row->addWidget(m_drop);
    connect(m_drop, &QToolButton::clicked, this, &CalcEdit::showCalculator);
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        double v = 0;
        // An unfinished text leaves m_value as it was. A whole one is replaced by its result, so
        // "25.4*2" turns into "50.80000".
        if (CalcExpression::evaluate(m_edit->text(), &v) == CalcExpression::State::Complete)
            setValue(v);
    });

    m_popup->setFrameShape(QFrame::Box);
    auto* v = new QVBoxLayout(m_popup);
    v->setContentsMargins(3, 3, 3, 3);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    v->addWidget(m_display);
    auto* grid = new QGridLayout();
    grid->setSpacing(2);
    const char* keys[5][4] = {{"7", "8", "9", "/"},
                              {"4", "5", "6", "*"},
                              {"1", "2", "3", "-"},
                              {"0", ".", "=", "+"},
                              {"C", "OK", nullptr, nullptr}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            if (!keys[r][c])
                continue;
            const QString k = QString::fromLatin1(keys[r][c]);
            auto* b = new QPushButton(k, m_popup);
            // OK spans two columns: two keys of 24 and the spacing of 2 between them make 50.
            b->setFixedSize(k == QLatin1String("OK") ? 50 : 24, 22);
            grid->addWidget(b, r, c, 1, k == QLatin1String("OK") ? 2 : 1);
            // k is captured by copy, because it ends with this turn of the loop while the button
            // lives on.
            connect(b, &QPushButton::clicked, this, [this, k] {
                if (k == QLatin1String("OK")) {
                    press(QStringLiteral("="));
                    m_popup->hide();
                } else {
                    press(k);
                }
            });
        }
    v->addLayout(grid);
    setValue(0.0);
}

// The C locale writes "." as the decimal point and no group separators, so the field's text can be
// read back by CalcExpression.
QString CalcEdit::format(double v) {
    return QLocale::c().toString(v, 'f', 5);
}

// m_value keeps the full precision, while the field shows five decimals.
void CalcEdit::setValue(double v) {
    m_value = v;
    m_edit->setText(format(v));
}

QString CalcEdit::text() const {
    return m_edit->text();
}

void CalcEdit::showCalculator() {
    // Starting from the box's value lets the first key be an operator: with 50.8 in the box, "+",
    // "1", "=" gives 51.8.
    m_accumulator = m_value;
    m_pending.clear();
    m_entry.clear();
    m_display->setText(format(m_value));
    m_popup->adjustSize();
    // The pop-up is a window of its own, so the box's lower left corner is needed in screen
    // coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

// Applies the waiting operator to the accumulator and the entry. Keys work strictly in the order
// pressed, without precedence: 2 + 3 * 4 = makes 5 and then 20, where the same text typed into the
// field makes 14.
void CalcEdit::commitEntry() {
    // With no entry there is nothing to apply, so a second operator pressed in a row just replaces
    // the first.
    if (m_entry.isEmpty())
        return;
    const double x = QLocale::c().toDouble(m_entry);
    // With no operator waiting, the entry starts a new calculation. Dividing by zero gives 0 here,
    // so the box never receives an infinity from it.
    if (m_pending == QLatin1String("+"))
        m_accumulator += x;
    else if (m_pending == QLatin1String("-"))
        m_accumulator -= x;
    else if (m_pending == QLatin1String("*"))
        m_accumulator *= x;
    else if (m_pending == QLatin1String("/"))
        m_accumulator = x == 0.0 ? 0.0 : m_accumulator / x;
    else
        m_accumulator = x;
    m_entry.clear();
}

void CalcEdit::press(const QString& key) {
    if (key == QLatin1String("C")) {
        m_accumulator = 0.0;
        m_pending.clear();
        m_entry.clear();
        m_display->setText(format(0.0));
        return;
    }
    if (key.size() == 1 && (key[0].isDigit() || key == QLatin1String("."))) {
        if (key == QLatin1String(".") && m_entry.contains(QLatin1Char('.')))
            return;
        m_entry += key;
        m_display->setText(m_entry);
        return;
    }
    // What is left is an operator or "=". The earlier operator must be applied before m_pending
    // takes the new one. After "=" the accumulator stays, so an operator pressed next goes on from
    // the result.
    commitEntry();
    m_pending = key == QLatin1String("=") ? QString() : key;
    m_display->setText(format(m_accumulator));
    if (key == QLatin1String("="))
        setValue(m_accumulator);
}

bool CalcEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) {
            showCalculator();
            // Returning true keeps the key from the field.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalcEdit::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        m_edit->setFont(font());
}
