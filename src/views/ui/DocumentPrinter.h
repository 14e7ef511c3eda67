#pragma once

#include <QString>

class QPrinter;
class ScintillaEditor;

/// Prints the whole text of an editor on the printer chosen, as one job titled with title:
/// laid out inside what the printer can print, with a margin, page after page until all is printed,
/// with no header, footer or page number and whatever page range was chosen. Rich text prints with
/// its formatting. False, with the reason in error, when the job could not be printed.
bool printDocument(ScintillaEditor& editor, const QPrinter& chosen, const QString& title,
                   QString* error);
