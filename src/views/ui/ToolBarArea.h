#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class CalcEdit;
enum class ToolIcon;

/// The tool bar area `CoolBar1`: five bands ("File ", "Edit ", "Search", "NC", "View") on one row,
/// each with its caption and one tool bar. The buttons come from the main window's commands.
class ToolBarArea : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarArea(QWidget* parent = nullptr);

    QToolBar* FileToolBar;
    QToolBar* EditToolBar;
    QToolBar* SearchToolBar;
    QToolBar* NcToolBar;
    QToolBar* ViewToolBar;
    CalcEdit* calculator;
    /// The area's own menu; the main window puts the caption switch "Text" in it.
    QMenu* PopupMenu2;

    enum class Band { File, Edit, Search, Nc, View };
    QToolBar* bar(Band band) const;
    /// Adds a tool button at the end of a band (in the Edit band, before the calculator).
    /// The action is named `name`, its button `name` + "Button".
    QAction* addButton(Band band, const char* name, const QString& caption, const QString& hint,
                       ToolIcon icon);

    QList<QToolBar*> toolBars() const;
    /// Shows or hides the captions under the buttons and sizes the bars to match.
    void setCaptionsShown(bool on);
    bool captionsShown() const { return m_captions; }
    int toolBarHeight() const;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QToolBar* addBand(const QString& caption, int width, const char* name);

    QList<QLabel*> m_captionsLabels;
    QList<QWidget*> m_bands;
    QAction* m_calculatorItem = nullptr;
    bool m_captions = false;
};
