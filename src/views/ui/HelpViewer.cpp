/*
 * Shows pages of a HelpFile in a text browser and keeps a history of the topics visited. New
 * destinations pass through go(), which records the topic and then calls render(); back() and
 * forward() move m_at along the history and call render() directly, so they record nothing. Search
 * results are put in the browser without a history entry. m_at is -1 until the first topic is
 * shown, and showTopic() reads the file before it goes anywhere.
 */
#include "views/ui/HelpViewer.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent), m_text(new QTextBrowser(this)), m_back(new QToolButton(this)),
      m_forward(new QToolButton(this)), m_search(new QLineEdit(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* contents = new QToolButton(this);
    contents->setText(QStringLiteral("&Contents"));
    m_back->setText(QStringLiteral("< &Back"));
    m_forward->setText(QStringLiteral("&Forward >"));
    m_search->setPlaceholderText(QStringLiteral("Search the help"));
    m_search->setClearButtonEnabled(true);
    bar->addWidget(contents);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch(1);
    bar->addWidget(m_search);
    layout->addLayout(bar);
    // The browser must not load links itself: topic links are no files. It only reports the click,
    // and follow() decides.
    m_text->setOpenLinks(false);
    layout->addWidget(m_text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter in the search box searches: no button of the window takes it.
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(contents, &QToolButton::clicked, this, [this] { go(HelpFile::kContents); });
    connect(m_back, &QToolButton::clicked, this, &HelpViewer::back);
    connect(m_forward, &QToolButton::clicked, this, &HelpViewer::forward);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { searchFor(m_search->text()); });
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpViewer::follow);
    resize(640, 480);
    // With an empty history both buttons start disabled.
    updateButtons();
}

bool HelpViewer::load(const QString& helpFile) {
    m_help = HelpFile::read(helpFile);
    return !m_help.isEmpty();
}

bool HelpViewer::showTopic(const QString& helpFile, int topic) {
    if (!load(helpFile))
        return false;
    // A topic the file does not have falls back to the contents, so a stale topic number still
    // opens the window. When the file gives no help, the window is left as it was.
    go(m_help.contains(topic) ? topic : HelpFile::kContents);
    show();
    raise();
    activateWindow();
    return true;
}

bool HelpViewer::showContents(const QString& helpFile) {
    return showTopic(helpFile, HelpFile::kContents);
}

QString HelpViewer::shownText() const {
    return m_text->toPlainText();
}

void HelpViewer::go(int topic) {
    // Going somewhere new drops the topics ahead of the one shown.
    m_history = m_history.mid(0, m_at + 1);
    // With topics 10, 20, 30 and 20 shown, going to 40 leaves 10, 20, 40 with m_at at 2. Going to
    // 20 again drops 30 but adds no second 20, so Back never stays on the same topic.
    if (m_history.isEmpty() || m_history.last() != topic)
        m_history << topic;
    m_at = int(m_history.size()) - 1;
    render(topic);
}

void HelpViewer::render(int topic) {
    m_shown = topic;
    // The contents page is generated only when the file has no topic of that number; otherwise
    // that topic is shown like any other.
    if (topic == HelpFile::kContents && !m_help.contains(topic)) {
        setWindowTitle(QStringLiteral("Pelmar Editor Help - Contents"));
        m_text->setHtml(m_help.contentsHtml());
    } else {
        setWindowTitle(QStringLiteral("Pelmar Editor Help - ") + m_help.topic(topic).title);
        m_text->setHtml(m_help.html(topic));
    }
    updateButtons();
}

void HelpViewer::back() {
    if (m_at > 0)
        render(m_history[--m_at]);
}

void HelpViewer::forward() {
    if (m_at + 1 < m_history.size())
        render(m_history[++m_at]);
}

void HelpViewer::searchFor(const QString& words) {
    if (words.trimmed().isEmpty())
        return;
    // No topic is shown now. The history and m_at stay as they are, so Back and Forward cannot
    // return to the results. Blank input leaves the page alone.
    m_shown = -1;
    setWindowTitle(QStringLiteral("Pelmar Editor Help - Search"));
    m_text->setHtml(m_help.searchHtml(words));
}

void HelpViewer::follow(const QUrl& link) {
    if (link.scheme() != QStringLiteral("topic"))
        return;
    bool ok = false;
    // A link topic:12 has the path 12 and goes to topic 12. A path that is no number, or a number
    // the file does not have, is ignored.
    const int topic = link.path().toInt(&ok);
    if (ok && m_help.contains(topic))
        go(topic);
}

void HelpViewer::updateButtons() {
    m_back->setEnabled(m_at > 0);
    m_forward->setEnabled(m_at + 1 < m_history.size());
}
