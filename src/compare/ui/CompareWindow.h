#pragma once

#include "compare/CompareJob.h"
#include "compare/CompareOptions.h"
#include "compare/ui/CompareSources.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ComparePane;
class DocumentCommands;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class SettingsStore;

/// The side-by-side compare of a document with another text: the two texts in their own
/// colouring, scrolling together with their common blocks side by side, the differences
/// marked, next and previous difference, the switches at hand (the compare is made again when
/// one changes), and a hunk copied from one side into the other where that side is an open
/// document, as one step that the document's Undo takes back. The compare runs off the
/// window's thread with a progress bar and a Stop.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    CompareWindow(DocumentCommands& documents, RecoveryWatch* recovery, Prompts& prompts,
                  SettingsStore& settings, QWidget* parent = nullptr);
    ~CompareWindow() override;

    /// Shows the window comparing a document with the choice it starts with; false (and the
    /// window stays hidden) when that needs a file and none was chosen.
    bool compareDocument(DocumentTab* document);
    /// Compares the document with one of the choices listed ("Compare with").
    bool chooseOther(int index);

    void nextDifference();
    void previousDifference();
    /// Copies the current hunk from the left side over the right (toRight) or back.
    void copyHunk(bool toRight);
    /// Undoes the last copy in the document it went into.
    void undoCopy();
    void stop();

    CompareOptions options() const;
    void setOptions(const CompareOptions& options);

    // What the window shows, for the tests.
    bool comparing() const { return m_job.running(); }
    const CompareResult* result() const;
    int currentHunk() const { return m_current; }
    ComparePane* leftPane() const { return m_left; }
    ComparePane* rightPane() const { return m_right; }
    QString countText() const;

Q_SIGNALS:
    /// A compare has ended and its result is shown.
    void compared();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildWindow();
    QCheckBox* addSwitch(const char* name, const QString& caption, const QString& hint);
    void fillChoices();
    void switchesChanged();
    void startCompare();
    void compareSoon();
    void finished();
    void showProgress(int percent);
    void jumpTo(int hunk);
    void follow(ComparePane* from, ComparePane* to, bool fromFirst);
    void scrollTo(ComparePane* pane, int line);
    void updateControls();
    bool sideEditable(const CompareSide& side) const;
    void watch(DocumentTab* tab);
    void refreshFromDocuments();

    DocumentCommands& m_documents;
    Prompts& m_prompts;
    SettingsStore& m_settings;
    CompareSources m_sources;
    CompareJob m_job;

    QComboBox* m_with = nullptr;
    QList<CompareSources::Choice> m_choices;
    int m_chosen = -1; ///< the choice the shown compare is of
    QCheckBox* m_numbers = nullptr;
    QCheckBox* m_blanks = nullptr;
    QCheckBox* m_comments = nullptr;
    QCheckBox* m_byValue = nullptr;
    QDoubleSpinBox* m_tolerance = nullptr;
    QCheckBox* m_feeds = nullptr;
    QCheckBox* m_case = nullptr;
    QCheckBox* m_lineEnds = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_toRight = nullptr;
    QPushButton* m_toLeft = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_count = nullptr;
    ComparePane* m_left = nullptr;
    ComparePane* m_right = nullptr;
    QTimer* m_again = nullptr;

    QPointer<DocumentTab> m_document;
    CompareSide m_a, m_b;
    bool m_tapes = false;
    bool m_settingOptions = false;
    /// The top line each side was scrolled to by the other (-1: none waiting).
    int m_placed[2] = {-1, -1};
    /// The texts the shown result was made of (the panes show them).
    std::shared_ptr<const CompareJob::Outcome> m_shown;
    int m_current = -1;
    /// After a copy: the line the current difference was at, to stay there.
    int m_keepLine = -1;
    QPointer<DocumentTab> m_lastCopyInto;
};
