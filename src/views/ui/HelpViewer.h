#pragma once

#include "views/HelpFile.h"

#include <QDialog>

class QLineEdit;
class QTextBrowser;
class QToolButton;
class QUrl;

/// The help window: one topic at a time, links between topics, the contents, back and
/// forward through the topics seen, and a search over every topic's text.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    /// Reads the help file and shows the topic; nothing when the file is missing.
    bool showTopic(const QString& helpFile, int topic);
    /// Reads the help file and shows its contents.
    bool showContents(const QString& helpFile);
    QString shownText() const;
    /// The topic shown (HelpFile::kContents for the contents, -1 for a search).
    int shownTopic() const { return m_shown; }

    void back();
    void forward();
    void searchFor(const QString& words);
    /// Follows a link of the page shown, as a click on it does.
    void follow(const QUrl& link);
    QLineEdit* searchBox() const { return m_search; }

private:
    bool load(const QString& helpFile);
    void go(int topic);
    void render(int topic);
    void updateButtons();

    QTextBrowser* m_text;
    QToolButton* m_back;
    QToolButton* m_forward;
    QLineEdit* m_search;
    HelpFile m_help;
    QList<int> m_history;
    int m_at = -1;
    int m_shown = -1;
};
