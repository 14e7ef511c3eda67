#pragma once

#include <QString>
#include <QVector>

class Printers;
class Prompts;

/// One line of a printed tree: its text and its depth (0 for a top-level node).
struct TreePrintNode {
    QString text;
    int level = 0;
};

/// Prints a list of tree nodes under a title on the default printer: the title in 14-point
/// bold Arial followed by an empty line when the trimmed title is not empty, then each node
/// in 10-point Courier New indented two blanks per level. Reports "No default printer
/// selected" and "Nothing to print" in the error box. Returns true when a page was printed.
bool printTree(Printers& printers, Prompts& prompts, const QString& title,
               const QVector<TreePrintNode>& nodes);
