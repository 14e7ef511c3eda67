#pragma once

#include "tape/TapeMachine.h"
#include "transfer/TransferProfile.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SettingsStore;
class TransferJob;

/// The transfer window: the machine profile, what goes first on a restart, a progress bar
/// with bytes, blocks, rate and time left, the log, and Stop. It stays open beside the
/// editor, which can be used while the transfer runs.
class TransferWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Send, DripFeed, Receive };

    TransferWindow(SettingsStore& settings, QWidget* parent = nullptr);
    ~TransferWindow() override;

    /// Gets a send ready: text is what the document (or its selection) holds; startAt, for a
    /// drip feed, the block to start at ("N120", "L37"; empty for the beginning).
    void prepareSend(Mode mode, const QByteArray& text, const QString& name,
                     const TapeMachine& machine, const QString& startAt = {});
    void prepareReceive();
    bool running() const;

    /// Starts what is prepared with the profile chosen.
    void start();
    void stop();
    /// The profile chosen, as the settings hold it.
    QString profileName() const;
    void setProfileName(const QString& name);
    void refreshProfiles();

signals:
    /// A receive saved these files (a failed one's too): the window opens them in tabs.
    void received(const QStringList& paths);
    void profilesRequested();
    void runningChanged(bool running);

private:
    void showStart();
    bool profileFor(TransferProfile& profile, QString& error) const;
    void onProgress(qint64 bytes, qint64 total, int blocks, int totalBlocks, double seconds,
                    bool held);
    void onFinished(int result, const QString& message, const QStringList& saved);
    void setRunning(bool running);

    SettingsStore& m_settings;
    Mode m_mode = Mode::Send;
    QByteArray m_text;
    QString m_name;
    TapeMachine m_machine;
    QComboBox* m_profile;
    QLineEdit* m_startAt;
    QLabel* m_startLabel;
    QLabel* m_firstLabel;
    QPlainTextEdit* m_first;
    QProgressBar* m_progress;
    QLabel* m_status;
    QPlainTextEdit* m_log;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
    QPointer<TransferJob> m_job;
};
