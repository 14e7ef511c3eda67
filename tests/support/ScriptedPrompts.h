#pragma once

#include "platform/Prompts.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

/// Prompts for tests: answers from queues filled by the test, records every question.
/// An unanswered confirm gives Cancel, askYesNo gives false, a file dialog is cancelled.
class ScriptedPrompts : public Prompts {
public:
    std::deque<Answer> confirmAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<FileDialogResult>> openAnswers;
    std::deque<std::optional<FileDialogResult>> saveAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<bool> tipsAnswers; ///< the tick of "Show Tips at Startup" at each closing

    std::deque<std::optional<StoredFont>> fontAnswers;
    std::deque<std::optional<qint32>> colorAnswers;
    /// Line numbers are handed on as given, even outside 1 to the last line.
    std::deque<std::optional<int>> goToLineAnswers;
    /// Without an answer the "Renumber" dialog is cancelled.
    std::deque<std::optional<RenumberChoice>> renumberAnswers;
    QList<RenumberChoice> renumberRequests; ///< the choice each dialog opened on
    /// One list of answers per recovery dialog; without one every offer is left for later.
    std::deque<QList<RecoveryAnswer>> recoveryAnswers;
    QList<QList<RecoveryOffer>> recoveryOffers;
    /// Without an answer a text question is cancelled.
    std::deque<std::optional<QString>> textAnswers;
    QStringList textRequests; ///< the label of each text question

    QStringList confirms, notices, questions, errors;
    QList<FileDialogRequest> openRequests, saveRequests;
    QList<int> tipsShown;   ///< the position each tips dialog opened on
    QList<bool> tipsTicked; ///< the tick each tips dialog opened with
    QList<StoredFont> fontRequests;
    QList<qint32> colorRequests;
    QList<QPair<int, int>> goToLineRequests; ///< current line and last line of each dialog
    int beeps = 0;
    int errorSounds = 0;
    /// Runs while a yes-or-no question is open, with its text (another program at work).
    std::function<void(const QString&)> whileAsking;
    /// Runs while a notice is shown, with its text.
    std::function<void(const QString&)> whileNoticing;
    /// Runs while a Yes, No or Cancel question is open, with its text.
    std::function<void(const QString&)> whileConfirming;

    Answer confirm(const QString& text) override {
        confirms << text;
        if (whileConfirming)
            whileConfirming(text);
        return take(confirmAnswers, Answer::Cancel);
    }
    void notice(const QString& text) override {
        notices << text;
        if (whileNoticing)
            whileNoticing(text);
    }
    bool askYesNo(const QString& text) override {
        questions << text;
        if (whileAsking)
            whileAsking(text);
        return take(yesNoAnswers, false);
    }
    void error(const QString& text) override { errors << text; }
    std::optional<FileDialogResult> openFiles(const FileDialogRequest& r) override {
        openRequests << r;
        return take(openAnswers, std::optional<FileDialogResult>{});
    }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& r) override {
        saveRequests << r;
        return take(saveAnswers, std::optional<FileDialogResult>{});
    }
    std::optional<QString> chooseFolder(const QString&, const QString&, const QString&) override {
        return take(folderAnswers, std::optional<QString>{});
    }
    bool tips(const QStringList& texts, int& position, bool showAtStartup) override {
        tipsShown << position;
        tipsTicked << showAtStartup;
        position = (position + 1) % int(texts.size()); // closed with OK
        return take(tipsAnswers, showAtStartup);       // without an answer, the box left as shown
    }
    std::optional<StoredFont> chooseFont(const StoredFont& initial) override {
        fontRequests << initial;
        return take(fontAnswers, std::optional<StoredFont>{});
    }
    std::optional<qint32> chooseColor(qint32 initial) override {
        colorRequests << initial;
        return take(colorAnswers, std::optional<qint32>{});
    }
    std::optional<int> goToLine(int current, int last) override {
        goToLineRequests << qMakePair(current, last);
        return take(goToLineAnswers, std::optional<int>{});
    }
    std::optional<RenumberChoice> renumber(const RenumberChoice& initial) override {
        renumberRequests << initial;
        return take(renumberAnswers, std::optional<RenumberChoice>{});
    }
    QList<RecoveryAnswer> chooseRecovery(const QList<RecoveryOffer>& offers) override {
        recoveryOffers << offers;
        QList<RecoveryAnswer> answers = take(recoveryAnswers, QList<RecoveryAnswer>{});
        while (answers.size() < offers.size())
            answers << RecoveryAnswer::Later;
        return answers;
    }
    std::optional<QString> askText(const QString&, const QString& label, const QString&) override {
        textRequests << label;
        return take(textAnswers, std::optional<QString>{});
    }
    void beep() override { ++beeps; }
    void errorSound() override { ++errorSounds; }

    static FileDialogResult files(const QStringList& f, int filterIndex = 1) {
        return FileDialogResult{f, filterIndex};
    }

private:
    template <typename T> static T take(std::deque<T>& q, T fallback) {
        if (q.empty())
            return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};
