/*
 * Builds four pages of calculators and keeps two things for each: a label that shows the result
 * and a string to be inserted at the caret. An edit in a field or a change of page runs
 * recompute(), which reads the fields back by object name, works out the four pages and sets the
 * labels and strings. Insert sends the string of the page in front, and nothing while that page
 * has no result. The object names given in the constructor and those asked for in recompute() have
 * to match.
 */
#include "tape/ui/CalculatorsDialog.h"

#include "tape/ShopCalculators.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

std::optional<double> valueOf(const QLineEdit* e) {
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The object name is the key by which field() finds the edit again, so it must be unique in the
// whole dialog and not just on its page.
QLineEdit* add(QWidget* page, QFormLayout* form, const char* name, const QString& label,
               const QString& value = {}) {
    auto* e = new QLineEdit(value, page);
    e->setObjectName(QLatin1String(name));
    form->addRow(label, e);
    return e;
}

QLabel* resultLabel(QWidget* page, QFormLayout* form, const char* name) {
    auto* l = new QLabel(page);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    form->addRow(l);
    return l;
}

} // namespace

CalculatorsDialog::CalculatorsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CalculatorsDialog"));
    setWindowTitle(QStringLiteral("Calculators"));
    m_pages = new QTabWidget(this);

    auto* speed = new QWidget;
    auto* sf = new QFormLayout(speed);
    // The starting values give a result at once: 120 m/min on 10 mm is 120000 / (pi * 10) =
    // 3819.7, shown as 3820 rpm, the speed the feed page starts with.
    add(speed, sf, "Diameter", QStringLiteral("Tool diameter (mm):"), QStringLiteral("10"));
    add(speed, sf, "CuttingSpeed", QStringLiteral("Cutting speed Vc (m/min):"),
        QStringLiteral("120"));
    // Left blank, because a spindle speed given here takes precedence over Vc.
    add(speed, sf, "SpindleSpeed", QStringLiteral("or spindle speed S (rpm):"));
    m_speedResult = resultLabel(speed, sf, "SpeedResult");
    m_pages->addTab(speed, QStringLiteral("Speed"));

    auto* feed = new QWidget;
    auto* ff = new QFormLayout(feed);
    add(feed, ff, "FeedPerTooth", QStringLiteral("Feed per tooth fz (mm):"),
        QStringLiteral("0.05"));
    add(feed, ff, "Teeth", QStringLiteral("Teeth:"), QStringLiteral("4"));
    add(feed, ff, "FeedSpindle", QStringLiteral("Spindle speed S (rpm):"), QStringLiteral("3820"));
    m_feedResult = resultLabel(feed, ff, "FeedResult");
    m_pages->addTab(feed, QStringLiteral("Feed"));

    auto* holes = new QWidget;
    auto* hf = new QFormLayout(holes);
    add(holes, hf, "CentreX", QStringLiteral("Centre X:"), QStringLiteral("0"));
    add(holes, hf, "CentreY", QStringLiteral("Centre Y:"), QStringLiteral("0"));
    add(holes, hf, "CircleDiameter", QStringLiteral("Circle diameter:"), QStringLiteral("100"));
    add(holes, hf, "HoleCount", QStringLiteral("Holes:"), QStringLiteral("6"));
    add(holes, hf, "StartAngle", QStringLiteral("First hole at (degrees):"), QStringLiteral("0"));
    m_holesResult = resultLabel(holes, hf, "HolesResult");
    m_pages->addTab(holes, QStringLiteral("Bolt-hole circle"));

    auto* tri = new QWidget;
    auto* tf = new QFormLayout(tri);
    add(tri, tf, "LegA", QStringLiteral("Leg a:"), QStringLiteral("3"));
    add(tri, tf, "LegB", QStringLiteral("Leg b:"), QStringLiteral("4"));
    add(tri, tf, "Hypotenuse", QStringLiteral("Hypotenuse c:"));
    add(tri, tf, "AngleA", QStringLiteral("Angle A, opposite a (degrees):"));
    m_triangleResult = resultLabel(tri, tf, "TriangleResult");
    m_pages->addTab(tri, QStringLiteral("Right triangle"));

    // Close has the reject role and ends the dialog; Insert has the apply role, which leaves it
    // open for further insertions.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* insert = buttons->addButton(QStringLiteral("Insert"), QDialogButtonBox::ApplyRole);
    insert->setObjectName(QStringLiteral("InsertButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(insert, &QPushButton::clicked, this, [this] {
        if (!insertion().isEmpty())
            emit insertRequested(insertion());
    });
    // findChildren() reaches the fields of each page through the tab widget, but only those that
    // exist by now: a field added after this loop would not start a recalculation.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, &CalculatorsDialog::recompute);
    connect(m_pages, &QTabWidget::currentChanged, this, &CalculatorsDialog::recompute);
    // The starting texts were set before the connections were made, so the first results have to
    // be asked for.
    recompute();
}

// Null for a name that no field has. valueOf() does not test for that.
QLineEdit* CalculatorsDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

QString CalculatorsDialog::insertion() const {
    // The indexes follow the order of the addTab() calls; a page put in between would shift the
    // cases.
    switch (m_pages->currentIndex()) {
    case 0:
        return m_speedInsert;
    case 1:
        return m_feedInsert;
    case 2:
        return m_holesInsert;
    default:
        return m_triangleInsert;
    }
}

// Works out the pages behind as well as the one in front. Each part clears its string first and
// sets it again just when its input is complete, so that a result of earlier input is not
// inserted.
void CalculatorsDialog::recompute() {
    using namespace ShopCalculators;
    const auto d = valueOf(field("Diameter"));
    const auto vc = valueOf(field("CuttingSpeed"));
    const auto s = valueOf(field("SpindleSpeed"));
    m_speedInsert.clear();
    // S wins when both are given: diameter 10, Vc 120 and S 1000 show Vc = 31.4 m/min and insert
    // S1000.
    if (d && *d > 0 && s && *s > 0) {
        m_speedResult->setText(
            QStringLiteral("Vc = %1 m/min").arg(cuttingSpeed(*s, *d), 0, 'f', 1));
        m_speedInsert = QStringLiteral("S%1").arg(qRound(*s));
    } else if (d && *d > 0 && vc && *vc > 0) {
        const long rpm = std::lround(spindleSpeed(*vc, *d));
        m_speedResult->setText(QStringLiteral("S = %1 rpm").arg(rpm));
        m_speedInsert = QStringLiteral("S%1").arg(rpm);
    } else {
        m_speedResult->setText(QStringLiteral("Give the diameter and Vc or S."));
    }

    const auto fz = valueOf(field("FeedPerTooth"));
    const auto z = valueOf(field("Teeth"));
    const auto fs = valueOf(field("FeedSpindle"));
    m_feedInsert.clear();
    // The test for at least one tooth comes before the conversion to int, which cuts off a
    // fraction: 4.9 teeth count as 4. With 0.05 mm, 4 teeth and 3820 rpm the feed is 764 mm/min.
    if (fz && z && fs && *z >= 1 && *fs > 0) {
        const double f = feed(*fz, int(*z), *fs);
        m_feedResult->setText(QStringLiteral("F = %1 mm/min").arg(formatValue(f, 1)));
        m_feedInsert = QStringLiteral("F") + formatValue(f, 1);
    } else {
        m_feedResult->setText(QStringLiteral("Give fz, the teeth and S."));
    }

    const auto cx = valueOf(field("CentreX")), cy = valueOf(field("CentreY"));
    const auto cd = valueOf(field("CircleDiameter")), n = valueOf(field("HoleCount"));
    const auto a0 = valueOf(field("StartAngle"));
    m_holesInsert.clear();
    // The count is limited before it is converted, so a huge number can neither overflow the int
    // nor flood the label.
    if (cx && cy && cd && n && a0 && *n >= 1 && *n <= 360 && *cd > 0) {
        const QByteArray blocks =
            holeBlocks(boltHoleCircle({*cx, *cy}, *cd, int(*n), *a0), 3, "\n");
        // Trimmed for the label alone; the insertion keeps the blocks' line breaks as they were
        // made.
        m_holesResult->setText(QString::fromLatin1(blocks).trimmed());
        m_holesInsert = QString::fromLatin1(blocks);
    } else {
        m_holesResult->setText(QStringLiteral("Give the centre, the diameter, 1 to 360 holes "
                                              "and the first hole's angle."));
    }

    Triangle given{valueOf(field("LegA")), valueOf(field("LegB")), valueOf(field("Hypotenuse")),
                   valueOf(field("AngleA"))};
    m_triangleInsert.clear();
    int known = 0;
    for (const auto& v : {given.a, given.b, given.c, given.angleA})
        known += v ? 1 : 0;
    // Exactly two, since a third value could contradict them: one has to be cleared first. Legs 3
    // and 4 give c = 5, A = 36.8699 and B = 53.1301.
    const auto t = known == 2 ? solve(given) : std::nullopt;
    if (t) {
        m_triangleResult->setText(QStringLiteral("a = %1, b = %2, c = %3, A = %4°, B = %5°")
                                      .arg(formatValue(*t->a, 4), formatValue(*t->b, 4),
                                           formatValue(*t->c, 4), formatValue(*t->angleA, 4),
                                           formatValue(90 - *t->angleA, 4)));
        m_triangleInsert = formatValue(*t->c, 4);
    } else {
        m_triangleResult->setText(QStringLiteral("Give two values, one of them a side."));
    }
}
