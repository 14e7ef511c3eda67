#pragma once

#include <QDialog>

#include <functional>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

/// The rename dialog: made hidden at start, shown from the tab menu's "Rename". It gives the
/// document's file a new name in its own folder; the document's text, modified flag and
/// recorded file time stay as they are.
class TRName : public QDialog {
    Q_OBJECT
public:
    explicit TRName(Prompts& prompts, QWidget* parent = nullptr);

    /// The document to rename: its path, and what to do once its file has the new path.
    void setDocument(const QString& path, std::function<void(const QString& newPath)> renamed);

    void FormShow();
    void Button1Click();
    void Button2Click();

    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Prompts& m_prompts;
    QString m_path;
    QString m_folder;
    QString m_name; ///< the file's name as the system has it
    std::function<void(const QString&)> m_renamed;
};
