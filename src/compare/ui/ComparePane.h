#pragma once

#include "compare/CompareResult.h"

#include <QWidget>

class QLabel;
class ScintillaEditor;

/// One side of the compare view: its caption above a read-only editor that shows the side's
/// text in its own colouring, its changed, inserted and deleted lines marked in the margin and
/// the text, and the differing words of its changed lines.
class ComparePane : public QWidget {
    Q_OBJECT
public:
    /// first: the pane of the compare's first text (its lines are the hunks' a side).
    ComparePane(bool first, QWidget* parent = nullptr);

    ScintillaEditor* editor() const { return m_editor; }
    void setCaption(const QString& caption);
    QString caption() const;
    /// Shows a text in place of the one shown, keeping the lines in view where they can be.
    void showText(const QByteArray& utf8Text);
    /// Marks the lines and words of a result (the marks before go).
    void showMarks(const CompareResult& result);
    /// Puts the arrow in the margin at a hunk's part on this side (none for -1).
    void markCurrent(const CompareResult& result, int hunk);

    /// The line a hunk's part starts at on this side (its place when it has no lines).
    int partStart(const CompareHunk& h) const { return m_first ? h.aStart : h.bStart; }
    int partCount(const CompareHunk& h) const { return m_first ? h.aCount : h.bCount; }

    /// The markers and the indicator the pane sets, for the tests to read.
    enum Marker {
        CurrentMarker = 19,
        ChangedLine = 20,
        OwnLine = 21,
        GapLine = 22,
        ChangedMargin = 23,
        OwnMargin = 24
    };
    static constexpr int WordIndicator = 12;

private:
    void defineMarks();
    void clearMarks();

    bool m_first;
    QLabel* m_caption;
    ScintillaEditor* m_editor;
    int m_currentLine = -1; ///< the line with the current difference's arrow, -1 without
};
