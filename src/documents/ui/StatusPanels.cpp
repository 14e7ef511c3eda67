#include "documents/ui/StatusPanels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {
constexpr int kWidths[StatusPanels::kPanelCount] = {45, 90, 90, 35, 35, 35, 50, 110};
/// The hint takes the room the others leave.
constexpr int kStretching = static_cast<int>(StatusPanels::Panel::Hint);
// The longest usual text of each panel: where the desktop's font draws it wider than the
// panel, the panel widens to fit rather than cutting the text off.
const char* const kWidest[StatusPanels::kPanelCount] = {
    "9,999:99", "No text selected", "Modified", "OVR", "CAP", "NUM", "", "UTF-8 with mark, CR LF"};

/// The width the panel needs to show text whole.
int widthFor(const QLabel* panel, const QString& text) {
    return panel->fontMetrics().horizontalAdvance(text) + 2 * panel->frameWidth() + 6;
}
} // namespace

StatusPanels::StatusPanels(QWidget* parent)
    : QFrame(parent), RxClock1(new QLabel(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("StatusBar"));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        if (i == kStretching) {
            l->setMinimumWidth(kWidths[i]);
            layout->addWidget(l, 1);
        } else {
            l->setFixedWidth(qMax(kWidths[i], widthFor(l, QString::fromLatin1(kWidest[i]))));
            layout->addWidget(l);
        }
        m_panels[i] = l;
    }
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->setProperty("helpTopic", 220);
    RxClock1->setAlignment(Qt::AlignCenter);
    RxClock1->setFrameShape(QFrame::Panel);
    RxClock1->setFrameShadow(QFrame::Sunken);
    RxClock1->setAutoFillBackground(true);
    RxClock1->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 PM")) + 10);
    // The clock stands over the bar's right end: the last panel stays to the left of it.
    m_clockRoom = new QWidget(this);
    m_clockRoom->setFixedWidth(RxClock1->width() + 15 - layout->contentsMargins().right());
    layout->addWidget(m_clockRoom);
    RxClock1->installEventFilter(this);
    connect(m_timer, &QTimer::timeout, this, &StatusPanels::tick);
    m_timer->start(1000);
    tick();
    setFixedHeight(fontMetrics().height() + 10);
}

QString StatusPanels::text(Panel panel) const {
    return m_panels[static_cast<int>(panel)]->text();
}

void StatusPanels::setText(Panel panel, const QString& text) {
    QLabel* l = m_panels[static_cast<int>(panel)];
    if (l->text() == text)
        return;
    l->setText(text);
    // A text wider than its panel (the caret deep in a file of millions of lines) widens the
    // panel instead of being cut off; the panel keeps that width.
    if (static_cast<int>(panel) != kStretching) {
        const int needed = widthFor(l, text);
        if (needed > l->maximumWidth())
            l->setFixedWidth(needed);
    }
}

int StatusPanels::panelWidth(Panel panel) const {
    return kWidths[static_cast<int>(panel)];
}

QString StatusPanels::clockText(const QTime& time) {
    return time.toString(QStringLiteral("h:mm:ss AP"));
}

void StatusPanels::tick() {
    RxClock1->setText(clockText(QTime::currentTime()));
}

void StatusPanels::placeClock() {
    RxClock1->setGeometry(width() - RxClock1->width() - 15, 1, RxClock1->width(), height() - 2);
    RxClock1->raise();
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RxClock1 &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_clockRoom->setVisible(event->type() == QEvent::ShowToParent);
    return QFrame::eventFilter(watched, event);
}

void StatusPanels::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    placeClock();
}
