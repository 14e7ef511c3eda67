#pragma once

#include <QString>

class EditorOps;

/// Which mouse action on a result node goes to its line.
enum class ResultClickMode { SingleClick, DoubleClick };

/// The mode at start-up: single click only when a stored search list exists and its
/// "CheckBox5_checked" text is exactly "True".
ResultClickMode startupClickMode(bool storedListExists, const QString& singleClickText);

/// The line number a result node names: the digits at its start; 0 when there are none.
int resultLineNumber(const QString& nodeText);

/// Selects line lineNumber (from 1) whole, brings the caret into view and then places the
/// line 12 to 25 lines below the first visible line where the document allows. False, with
/// nothing done, when the document has no such line.
bool goToResultLine(EditorOps& editor, int lineNumber);

/// Puts the caret at the start of line lineNumber (from 1, held between the first and the last
/// line) and scrolls it into view as a result's jump does. The line reached.
int goToLineNumber(EditorOps& editor, int lineNumber);
