#pragma once

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeLines.h"

#include <QObject>

#include <functional>

class ByteEdits;
class Prompts;
class ScintillaEditor;
class SettingsStore;

/// The NC menu's functions on a document: each works on the lines of the selection, or on the
/// whole document when nothing is selected, and its edit is one Undo step.
class TapeFunctions : public QObject {
    Q_OBJECT
public:
    TapeFunctions(Prompts& prompts, SettingsStore& settings, QObject* parent = nullptr);

    /// How the machine chosen last reads ";" (a comment, unless its settings say otherwise).
    static TapeDialect machineDialect(const SettingsStore& settings);

    void renumber(ScintillaEditor* editor);
    void removeNumbers(ScintillaEditor* editor);
    void insertBlanks(ScintillaEditor* editor);
    void removeBlanks(ScintillaEditor* editor);
    void addBlockDelete(ScintillaEditor* editor);
    void removeBlockDelete(ScintillaEditor* editor);
    void toggleBlockDelete(ScintillaEditor* editor);
    void commentOut(ScintillaEditor* editor);
    void commentIn(ScintillaEditor* editor);
    void removeEmptyLines(ScintillaEditor* editor);
    void upperCase(ScintillaEditor* editor);

    /// The lines a function works on: those the selection touches (a selection that ends at
    /// the start of a line leaves that line out), or every line.
    static TapeLines::Range selectedLines(const ScintillaEditor* editor);

private:
    using Function = std::function<ByteEdits(QByteArrayView, TapeLines::Range, TapeDialect)>;
    void run(ScintillaEditor* editor, const Function& function);
    void renumberWith(ScintillaEditor* editor, bool remove);
    bool editable(ScintillaEditor* editor);

    Prompts& m_prompts;
    SettingsStore& m_settings;
};
