#pragma once

#include <QString>

class EditorOps;

/// Which mouse action on a result node goes to its line.
enum class ResultClickMode { SingleClick, DoubleClick };

/// The mode at start-up: single click only when a stored search list exists and its
/// "CheckBox5_checked" text is exactly "True".
ResultClickMode StartupClickMode(bool storedListExists, const QString& singleClickText);

/// The line number a result node names: the digits at its start; 0 when there are none.
int ResultLineNumber(const QString& nodeText);

/// Selects line lineNumber (from 1) whole, brings the caret into view and then places the
/// line 12 to 25 lines below the first visible line where the document allows. False, with
/// nothing done, when the document has no such line.
bool GoToResultLine(EditorOps& editor, int lineNumber);
