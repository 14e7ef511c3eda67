#pragma once

#include "tape/TapePlot.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class BackplotView;
class QAbstractButton;
class QComboBox;
class QLabel;
class QListView;
class QTabWidget;
class RunListModel;

/// The backplot beside the editor: the drawing, its view buttons, and what the tape holds
/// (the range, the tools, the cycle time, the diagnostics), each line one click away.
class BackplotPage : public QWidget {
    Q_OBJECT
public:
    explicit BackplotPage(QWidget* parent = nullptr);

    /// Shows a plot; sameTape keeps the zoom and position of the one before.
    void setPlot(std::shared_ptr<const TapePlot> plot, bool sameTape);
    /// Shows no plot, only a message ("No tape", ...).
    void clear(const QString& message);
    /// Tells that a newer plot is being built (the old one stays until it is ready).
    void setBuilding(bool building);
    void setCaretLine(int line);
    /// The machines the user can choose from on the tool row, and the one in use (empty for
    /// none: the first entry).
    void setMachines(const QStringList& names, const QString& current);
    QComboBox* machineBox() const { return m_machine; }

    BackplotView* view() const { return m_view; }
    QListView* toolList() const { return m_tools; }
    QListView* diagnosticList() const { return m_diagnostics; }
    QLabel* summary() const { return m_summary; }
    QAbstractButton* viewButton(PlotView view) const { return m_viewButtons[std::size_t(view)]; }
    QAbstractButton* fitButton() const { return m_fit; }

    /// The summary's text of a run: the range of each axis, the cycle time, the moves.
    static QString summaryText(const TapeRun& run);
    /// A time as h:mm:ss (m:ss under an hour).
    static QString clockText(double seconds);

Q_SIGNALS:
    /// The user asked for a line (from 0) of the tape drawn: tapePath is empty when that is
    /// the document's own text. wholeLine for a list's row (the line is selected), not for
    /// a move (the caret goes to the line's start).
    void lineRequested(int line, const QString& tapePath, bool wholeLine);
    /// The user chose the machine of that name on the tool row (empty for none).
    void machineChosen(const QString& name);

private:
    void requestLine(int line, bool wholeLine);

    BackplotView* m_view = nullptr;
    std::array<QAbstractButton*, PlotProjection::ViewCount> m_viewButtons{};
    QAbstractButton* m_fit = nullptr;
    QComboBox* m_machine = nullptr;
    QLabel* m_summary = nullptr;
    QTabWidget* m_lists = nullptr;
    QListView* m_tools = nullptr;
    QListView* m_diagnostics = nullptr;
    RunListModel* m_toolModel = nullptr;
    RunListModel* m_diagnosticModel = nullptr;
    std::shared_ptr<const TapePlot> m_plot;
    bool m_building = false;
};
