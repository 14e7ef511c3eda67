/*
 * Lets the user send, drip feed or receive a program and follow its progress. One of the prepare
 * methods sets the mode and, for a send, the text; start() then loads the chosen profile, frames
 * the text and hands both to a new job. The job's signals come back to the window's thread to move
 * the bar, fill the log and finally release the controls. The chosen profile name is kept in the
 * settings, so a later window opens with it.
 */
#include "transfer/ui/TransferWindow.h"

#include "settings/SettingsStore.h"
#include "transfer/DripFeedStart.h"
#include "transfer/TapeFraming.h"
#include "transfer/TransferProfileStore.h"
#include "transfer/ui/TransferJob.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Transfer");

} // namespace

TransferWindow::TransferWindow(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("TransferWindow"));
    setWindowTitle(QStringLiteral("Transfer"));
    setModal(false);
    auto* form = new QFormLayout;
    auto* profileRow = new QHBoxLayout;
    m_profile = new QComboBox(this);
    m_profile->setObjectName(QStringLiteral("ProfileBox"));
    m_profile->setMinimumContentsLength(20);
    auto* profiles = new QPushButton(QStringLiteral("Profiles..."), this);
    profiles->setObjectName(QStringLiteral("ProfilesButton"));
    profileRow->addWidget(m_profile, 1);
    profileRow->addWidget(profiles);
    form->addRow(QStringLiteral("Machine:"), profileRow);
    m_startAt = new QLineEdit(this);
    m_startAt->setObjectName(QStringLiteral("StartAtEdit"));
    m_startAt->setPlaceholderText(
        QStringLiteral("the beginning; or a block (N120) or a line (L37)"));
    m_startLabel = new QLabel(QStringLiteral("Start at:"), this);
    form->addRow(m_startLabel, m_startAt);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    m_firstLabel = new QLabel(QStringLiteral("Sent first, to bring the machine into the "
                                             "program's state at that block:"),
                              this);
    layout->addWidget(m_firstLabel);
    m_first = new QPlainTextEdit(this);
    m_first->setObjectName(QStringLiteral("FirstSentView"));
    m_first->setReadOnly(true);
    m_first->setMaximumHeight(fontMetrics().lineSpacing() * 7);
    layout->addWidget(m_first);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("TransferProgress"));
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("TransferStatus"));
    layout->addWidget(m_status);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("TransferLog"));
    m_log->setReadOnly(true);
    layout->addWidget(m_log, 1);
    auto* buttons = new QHBoxLayout;
    m_startButton = new QPushButton(QStringLiteral("Start"), this);
    m_startButton->setObjectName(QStringLiteral("StartButton"));
    m_startButton->setDefault(true);
    m_stopButton = new QPushButton(QStringLiteral("Stop"), this);
    m_stopButton->setObjectName(QStringLiteral("StopButton"));
    m_stopButton->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addStretch(1);
    buttons->addWidget(m_startButton);
    buttons->addWidget(m_stopButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(560, 480);

    connect(profiles, &QPushButton::clicked, this, &TransferWindow::profilesRequested);
    connect(m_startButton, &QPushButton::clicked, this, &TransferWindow::start);
    connect(m_stopButton, &QPushButton::clicked, this, &TransferWindow::stop);
    // Only hides the window; a running transfer goes on and can still be stopped after showing it
    // again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(m_startAt, &QLineEdit::textChanged, this, [this] { showStart(); });
    // Remembers each choice. The empty text of a box without profiles is skipped, so it does not
    // wipe the stored name.
    connect(m_profile, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            m_settings.WriteText(kSection, QStringLiteral("Profile"), name);
    });
    refreshProfiles();
}

TransferWindow::~TransferWindow() {
    // Ends the thread while the window is still whole; the job is a child and would otherwise be
    // stopped only during the base class's destruction.
    if (m_job) {
        m_job->stop();
        m_job->wait();
    }
}

void TransferWindow::refreshProfiles() {
    // Read before the box is cleared. On the first call, from the constructor, the box is empty
    // and the name comes from the settings.
    const QString chosen = m_profile->currentText().isEmpty()
                               ? m_settings.ReadText(kSection, QStringLiteral("Profile"), {})
                               : m_profile->currentText();
    // Adding items to an empty box makes the first one current; unblocked, that would store the
    // first profile over the remembered one.
    const QSignalBlocker block(m_profile);
    m_profile->clear();
    m_profile->addItems(TransferProfileStore::names(m_settings));
    const int at = m_profile->findText(chosen, Qt::MatchFixedString);
    // A profile that was renamed or removed gives -1, and the first one is taken instead.
    m_profile->setCurrentIndex(at >= 0 ? at : 0);
}

QString TransferWindow::profileName() const {
    return m_profile->currentText();
}

void TransferWindow::setProfileName(const QString& name) {
    const int at = m_profile->findText(name, Qt::MatchFixedString);
    // An unknown name leaves the selection as it is.
    if (at >= 0)
        m_profile->setCurrentIndex(at);
}

bool TransferWindow::running() const {
    return m_job && m_job->running();
}

void TransferWindow::prepareSend(Mode mode, const QByteArray& text, const QString& name,
                                 const TapeMachine& machine, const QString& startAt) {
    // These are set before the start field below, since changing that field calls showStart(),
    // which reads them.
    m_mode = mode;
    m_text = text;
    m_name = name;
    m_machine = machine;
    const bool drip = mode == Mode::DripFeed;
    setWindowTitle((drip ? QStringLiteral("Drip Feed ") : QStringLiteral("Send ")) + name);
    m_startLabel->setVisible(drip);
    m_startAt->setVisible(drip);
    m_startAt->setText(drip ? startAt : QString());
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status->clear();
    // Needed even after setText(): the field sends no signal when its text stays the same, though
    // the program may be a new one.
    showStart();
}

void TransferWindow::prepareReceive() {
    m_mode = Mode::Receive;
    m_text.clear();
    setWindowTitle(QStringLiteral("Receive"));
    m_startLabel->hide();
    m_startAt->hide();
    // An equal minimum and maximum make the bar show activity without a percentage, as the length
    // of a receive is not known.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_status->clear();
    showStart();
}

/// What a restart sends before the program, shown before it is sent.
void TransferWindow::showStart() {
    // Only a drip feed with a start point needs a preamble. Spaces alone count as empty, here and
    // in start(), so the preview and the transfer agree.
    const bool restart = m_mode == Mode::DripFeed && !m_startAt->text().trimmed().isEmpty();
    m_firstLabel->setVisible(restart);
    m_first->setVisible(restart);
    if (!restart)
        return;
    int line = 0;
    QString error;
    // Runs at each change of the field, so a half-typed block shows its error in the preview
    // instead of interrupting the user.
    if (DripFeedStart::resolve(m_text, m_startAt->text(), m_machine, line, error))
        m_first->setPlainText(QString::fromUtf8(DripFeedStart::preamble(m_text, line, m_machine)));
    else
        m_first->setPlainText(error);
}

bool TransferWindow::profileFor(TransferProfile& profile, QString& error) const {
    // Read from the store on each start, so edits made in the profiles dialog count without
    // refreshing this window.
    const auto kept = TransferProfileStore::load(m_settings, m_profile->currentText());
    if (!kept) {
        error = QStringLiteral("Make a machine profile first (Profiles...).");
        return false;
    }
    profile = *kept;
    if (profile.port.isEmpty()) {
        error = QStringLiteral("The profile %1 names no port.").arg(profile.name);
        return false;
    }
    return true;
}

void TransferWindow::start() {
    // One transfer at a time: a second start would replace m_job while its thread still works.
    if (running())
        return;
    TransferProfile profile;
    QString error;
    if (!profileFor(profile, error)) {
        m_status->setText(error);
        return;
    }
    // Stays empty for a receive.
    TapeFraming framing;
    if (m_mode != Mode::Receive) {
        QByteArray body = m_text;
        if (m_mode == Mode::DripFeed && !m_startAt->text().trimmed().isEmpty()) {
            int line = 0;
            // Resolved again instead of relying on the preview, and here an error refuses the
            // start.
            if (!DripFeedStart::resolve(m_text, m_startAt->text(), m_machine, line, error)) {
                m_status->setText(error);
                return;
            }
            body = DripFeedStart::restartText(m_text, line, m_machine);
        }
        framing = TapeFraming::frame(body, profile);
        // The bar counts in thousandths, so byte counts beyond the range of int still fit.
        m_progress->setRange(0, 1000);
    }
    // Cleared only after all checks, so a refused start leaves the log of the last transfer
    // readable.
    m_log->clear();
    auto kind = m_mode == Mode::Receive ? TransferJob::Kind::Receive : TransferJob::Kind::Send;
    // The job gets its own copy of the profile, so later changes to the settings do not reach a
    // running transfer.
    m_job = new TransferJob(kind, profile, std::move(framing), this);
    // The signals are emitted on the job's thread while the receivers live in the window's, so Qt
    // queues them and the widgets are touched only on the window's thread.
    connect(m_job, &TransferJob::progressed, this, &TransferWindow::onProgress);
    connect(m_job, &TransferJob::logged, m_log, &QPlainTextEdit::appendPlainText);
    connect(m_job, &TransferJob::finished, this,
            [this](TransferJob::Result r, const QString& message, const QStringList& saved) {
                onFinished(int(r), message, saved);
            });
    setRunning(true);
    m_job->start();
}

void TransferWindow::stop() {
    // Only asks for the end; the controls change back when finished arrives.
    if (m_job)
        m_job->stop();
}

void TransferWindow::onProgress(qint64 bytes, qint64 total, int blocks, int totalBlocks,
                                double seconds, bool held) {
    // An average over the whole transfer, time spent held included. At 4096 of 16384 bytes after 4
    // s the rate is 1024 bytes/s, the bar stands at 250 and 12288 / 1024 = 12 s are left. Zero
    // seconds or a zero rate gives 0 instead of a division by zero.
    const double rate = seconds > 0 ? bytes / seconds : 0;
    if (total > 0) {
        m_progress->setValue(int(1000.0 * bytes / total));
        const double left = rate > 0 ? (total - bytes) / rate : 0;
        m_status->setText(QStringLiteral("%1 of %2 bytes, %3 of %4 blocks, %5 bytes/s, %6 left%7")
                              .arg(bytes)
                              .arg(total)
                              .arg(blocks)
                              .arg(totalBlocks)
                              .arg(qRound(rate))
                              .arg(TransferLog::clockText(left))
                              .arg(held ? QStringLiteral(" (held by the machine)") : QString()));
    } else {
        m_status->setText(QStringLiteral("%1 bytes received in %2")
                              .arg(bytes)
                              .arg(TransferLog::clockText(seconds)));
    }
}

void TransferWindow::onFinished(int result, const QString& message, const QStringList& saved) {
    setRunning(false);
    // A finished send fills the bar whatever the last progress report said.
    if (result == int(TransferJob::Result::Done) && m_mode != Mode::Receive)
        m_progress->setValue(m_progress->maximum());
    if (m_mode == Mode::Receive) {
        // Gives the bar a real range again, which ends the activity display: full for a complete
        // receive, empty for any other result.
        m_progress->setRange(0, 1);
        m_progress->setValue(result == int(TransferJob::Result::Done) ? 1 : 0);
    }
    m_status->setText(message);
    m_log->appendPlainText(message);
    if (m_job) {
        // The finished signal is emitted from inside run(), so the thread may still be on its way
        // out; it must have ended before the job is deleted.
        m_job->wait();
        m_job->deleteLater();
    }
    // Depends on the files and not on the result, because a stopped or failed receive can have
    // saved some too.
    if (!saved.isEmpty())
        emit received(saved);
}

void TransferWindow::setRunning(bool on) {
    m_startButton->setEnabled(!on);
    m_stopButton->setEnabled(on);
    // The profile and the start point are locked during a transfer, so what the window shows stays
    // what the job was started with.
    m_profile->setEnabled(!on);
    m_startAt->setEnabled(!on);
    emit runningChanged(on);
}
