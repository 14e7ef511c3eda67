#pragma once

#include "settings/StoredFont.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// Every question, notice and system dialog the program shows goes through here, so that
/// tests can answer them. The Qt implementation shows real dialogs.
class Prompts {
public:
    enum class Answer { Yes, No, Cancel };

    struct FileDialogRequest {
        QString title;
        QString initialDir;
        QString fileName;
        QString defaultSuffix;
        QStringList filters; ///< "Label|pattern" pairs, e.g. "Pelmar Source (*.src)|*.src"
        int filterIndex = 1; ///< counted from 1
        bool multiple = false;
        bool confirmOverwrite = false;
        /// When set, the dialog shows a Help button that calls it.
        std::function<void()> help;
    };
    struct FileDialogResult {
        QStringList files;
        int filterIndex = 1;
    };

    /// A document kept from a run that ended without closing it, offered back at start.
    struct RecoveryOffer {
        /// The full path, or the caption of a new document.
        QString document;
        QDateTime snapshotTime;
        enum class OnDisk { Unchanged, Changed, Missing, NewDocument };
        /// How the file stands against the time the document had recorded for it.
        OnDisk onDisk = OnDisk::Unchanged;
    };
    enum class RecoveryAnswer { Recover, Discard, Later };

    /// What the "Renumber" dialog asks: the first number, the step, the digits (leading zeros
    /// up to that many; 0 for none), whether only the blocks that have a number are numbered,
    /// and which lines that take none unless asked are numbered too.
    struct RenumberChoice {
        int start = 10;
        int step = 10;
        int digits = 0;
        bool onlyNumbered = false;
        bool numberComments = false;
        bool numberEmpty = false;
        bool numberAssignments = false;
        bool numberPrograms = false;
        bool operator==(const RenumberChoice&) const = default;
    };

    virtual ~Prompts() = default;

    /// "Confirm" box with a question icon: Yes, No, Cancel.
    virtual Answer confirm(const QString& text) = 0;
    /// Plain box titled "Pelmar Editor" with an OK button.
    virtual void notice(const QString& text) = 0;
    /// Box without icon titled "Pelmar Editor" with Yes and No.
    virtual bool askYesNo(const QString& text) = 0;
    /// The standard error box with the error's own text.
    virtual void error(const QString& text) = 0;
    virtual std::optional<FileDialogResult> openFiles(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) = 0;
    /// A folder picker; the chosen folder or nullopt.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& caption,
                                                const QString& start) = 0;
    /// The quick tips dialog, opened on the tip at position; position follows the user's paging
    /// ("OK" moves it on by one). "Show Tips at Startup" opens showing showAtStartup; returns
    /// its state as the dialog closed.
    virtual bool tips(const QStringList& tips, int& position, bool showAtStartup) = 0;
    /// The system font dialog opened on a font, without limits on the size: the chosen font
    /// (face, size, style, colour), or nullopt when cancelled.
    virtual std::optional<StoredFont> chooseFont(const StoredFont& initial) = 0;
    /// The system colour dialog opened on a colour in the platform colour form: the chosen
    /// colour in that form, or nullopt when cancelled.
    virtual std::optional<qint32> chooseColor(qint32 initial) = 0;
    /// The "Go to Line" dialog opened on the current line (from 1): the line number entered,
    /// from 1 to last, or nullopt when cancelled.
    virtual std::optional<int> goToLine(int current, int last) = 0;
    /// The "Renumber" dialog opened on the last choice: the choice made, or nullopt when
    /// cancelled.
    virtual std::optional<RenumberChoice> renumber(const RenumberChoice& initial) = 0;
    /// The dialog that offers kept documents back: one answer per offer, Recover or Discard as
    /// the user chose, Later for all when the dialog was closed without a choice.
    virtual QList<RecoveryAnswer> chooseRecovery(const QList<RecoveryOffer>& offers) = 0;
    /// A one-line text asked for under a title, opened on initial: the text entered, or
    /// nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& initial) = 0;
    /// The default beep and the system error sound.
    virtual void beep() = 0;
    virtual void errorSound() = 0;
};
