#pragma once

#include "colouring/TapeBlockLexer.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

class SettingsStore;

/// What G and M codes do, for the help on a word: the common codes of Fanuc-style controls
/// built in, and a machine's own codes from the settings on top ("G83" = "peck drilling
/// cycle"), which replace a built-in text of the same code.
class TapeCodeHelp {
public:
    /// The built-in codes only.
    TapeCodeHelp();

    /// The settings key under a machine's key that holds its own codes: one value per code,
    /// named by the code ("G83", "M08", "M101").
    static constexpr const char* kSection = "Code Help";

    /// The built-in codes with those of the stored machine of that name (none when no machine
    /// has it).
    static TapeCodeHelp forMachine(const SettingsStore& settings, const QString& machine);

    /// The built-in codes in the table's form, with their texts, in the order of the table.
    static QList<std::pair<QString, QString>> builtIn();
    /// The settings key that holds the codes of the machine of that name.
    static QString sectionOf(const QString& machine);

    /// Adds the codes of the key section (a machine's key followed by kSection).
    void addCodes(const SettingsStore& settings, const QString& section);
    void addCode(const QString& code, const QString& text);

    /// The help for a word ("G83", "g01", "M8", "G 83"): "G83 peck drilling cycle", or empty
    /// when the word is no G or M code the table knows.
    QString describe(QByteArrayView word) const;

    /// The help for the G or M word that holds the byte column of a tape line (the line
    /// without its line end), read as the tape lexer reads it; empty on any other token (a
    /// comment, an N number, a blank, another address).
    QString describeAt(QByteArrayView line, qsizetype column, TapeDialect dialect = {}) const;

    /// The code in the table's form: the letter in upper case, the number without leading
    /// zeros ("G01" is "G1", "M08" is "M8", "G90.1" stays); empty when it is no G or M code.
    static QString normalised(QByteArrayView word);

private:
    QHash<QString, QString> m_codes;
};
