#pragma once

#include <QDialog>

class QTextBrowser;

/// Shows one topic of the help file in a window of its own.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    /// Reads the help file and shows the topic; nothing when the file is missing.
    bool showTopic(const QString& helpFile, int topic);
    QString shownText() const;

private:
    QTextBrowser* m_text;
};
