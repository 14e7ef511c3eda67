/*
 * Builds the about dialog from a set of facts handed in by the caller, so it can show values other
 * than those of the running program. The constructor lays out one label per row and gives each an
 * object name, by which its text can be looked up later. Two labels act as links: their clicks run
 * the dialog's public click methods, which go through the shell opener and, if the web page fails
 * to open, the prompts.
 */
#include "views/ui/AboutBox.h"

#include "platform/Prompts.h"
#include "platform/ShellOpen.h"
#include "platform/SystemInfo.h"
#include "views/QuickTips.h"
#include "views/ui/ProgramIcon.h"
#include "views/ui/ShadowLabel.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
/// A label that acts as a link: underlined, blue, a hand cursor, a handler on click.
class LinkLabel : public QLabel {
public:
    // The handler must be callable, since a click runs it without testing for an empty function.
    LinkLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_click(std::move(onClick)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            m_click();
    }

private:
    std::function<void()> m_click;
};
} // namespace

// Gathers build facts and machine facts in the field order of Facts.
AboutBox::Facts AboutBox::thisProgram() {
    const QuickTips::BuildFacts build = QuickTips::thisBuild();
    return {build.version, build.homePage, build.contact, SystemInfo::systemLine(),
            SystemInfo::physicalMemoryKb()};
}

// The shell and prompts are kept as references and used on later clicks, so both must outlive the
// dialog.
AboutBox::AboutBox(const Facts& facts, ShellOpen& shell, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_facts(facts), m_shell(shell), m_prompts(prompts) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Pelmar Editor"));
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ProgramIcon::icon().pixmap(64, 64));
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);

    // Plain text format keeps markup in a fact from being interpreted. The name is what lineText()
    // searches for.
    auto line = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    int row = 0;
    layout->addWidget(line("CompanyLabel", QStringLiteral("The Pelmar Editor Project")), row++, 1);
    auto* product = new ShadowLabel(QStringLiteral("Pelmar Editor"), this);
    product->setObjectName(QStringLiteral("ProductLabel"));
    QFont big = product->font();
    big.setPointSize(20);
    big.setBold(true);
    product->setFont(big);
    product->setShadowSize(3);
    // The minimum size is measured with the enlarged bold font, plus a few pixels beyond the text
    // itself, so it has to follow the font setup.
    product->setMinimumHeight(QFontMetrics(big).height() + 6);
    product->setMinimumWidth(QFontMetrics(big).horizontalAdvance(product->text()) + 8);
    layout->addWidget(product, row++, 1);
    layout->addWidget(line("VersionLabel", QStringLiteral("Version ") + facts.version), row++, 1);
    layout->addWidget(line("DescriptionLabel", QStringLiteral("Source Code Editor For Compac II")),
                      row++, 1);
    m_web = new LinkLabel(
        facts.homePage, [this] { webClick(); }, this);
    m_web->setObjectName(QStringLiteral("WebLabel"));
    layout->addWidget(m_web, row++, 1);
    m_mail = new LinkLabel(
        facts.contact, [this] { mailClick(); }, this);
    m_mail->setObjectName(QStringLiteral("MailLabel"));
    layout->addWidget(m_mail, row++, 1);
    layout->addWidget(line("SystemLabel", facts.systemLine), row++, 1);
    layout->addWidget(line("MemoryLabel", SystemInfo::memoryLine(facts.memoryKb)), row++, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // After eight text rows, numbered 0 to 7, row is 8 here; the buttons span both the icon and
    // the text column.
    layout->addWidget(buttons, row, 0, 1, 2);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// An unknown name gives an empty string, the same as a label without text.
QString AboutBox::lineText(const QString& objectName) const {
    auto* l = findChild<QLabel*>(objectName);
    return l ? l->text() : QString();
}

void AboutBox::webClick() {
    if (!m_shell.openUrl(m_facts.homePage))
        m_prompts.notice(QStringLiteral("Couldn't launch default browser"));
}

void AboutBox::mailClick() {
    // The label shows the bare address; the scheme is added only for opening it.
    m_shell.openUrl(QStringLiteral("mailto:") + m_facts.contact);
}
