#include "views/ui/HelpViewer.h"

#include "views/HelpFile.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent), m_text(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    resize(520, 380);
}

bool HelpViewer::showTopic(const QString& helpFile, int topic) {
    const HelpFile help = HelpFile::read(helpFile);
    if (help.isEmpty())
        return false;
    const HelpFile::Topic t = help.topic(topic);
    setWindowTitle(QStringLiteral("Pelmar Editor Help - ") + t.title);
    m_text->setPlainText(t.title + QStringLiteral("\n\n") + t.text);
    show();
    raise();
    activateWindow();
    return true;
}

QString HelpViewer::shownText() const {
    return m_text->toPlainText();
}
