#pragma once

#include <QDialog>

class QLabel;
class ShellOpen;
class Prompts;

/// "About Pelmar Editor": the program, its version, its addresses and the machine.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    struct Facts {
        QString version;
        QString homePage;
        QString contact;
        QString systemLine;
        qint64 memoryKb = 0;
    };
    /// The facts of this program and this machine.
    static Facts thisProgram();

    AboutBox(const Facts& facts, ShellOpen& shell, Prompts& prompts, QWidget* parent = nullptr);

    QLabel* webLink() const { return m_web; }
    QLabel* mailLink() const { return m_mail; }
    QString lineText(const QString& objectName) const;

    void webClick();
    void mailClick();

private:
    Facts m_facts;
    ShellOpen& m_shell;
    Prompts& m_prompts;
    QLabel* m_web = nullptr;
    QLabel* m_mail = nullptr;
};
