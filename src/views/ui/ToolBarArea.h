#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class CalcEdit;

/// The tool bar area `CoolBar1`: four bands ("File ", "Edit ", "Search", "View") on one row,
/// each with its caption and one tool bar.
class ToolBarArea : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarArea(QWidget* parent = nullptr);

    QToolBar* FileToolBar;
    QToolBar* EditToolBar;
    QToolBar* SearchToolBar;
    QToolBar* ViewToolBar;
    CalcEdit* calculator;
    QMenu* PopupMenu2;
    QAction* Text1;

    // File band
    QAction* NewBut;
    QAction* OpenBut;
    QAction* CloseBut;
    QAction* CloseAllBut;
    QAction* SaveBut;
    QAction* SaveAsBut;
    QAction* SaveAllBut;
    QAction* PrintBut;
    QAction* PrintSetupBut;
    QAction* ExitBut;
    // Edit band
    QAction* CutBut;
    QAction* CopyBut;
    QAction* PasteBut;
    QAction* UndoBut;
    QAction* SelectAllBut;
    // Search band
    QAction* FindBut;
    QAction* FindAgainBut;
    QAction* ReplaceBut;
    // View band
    QAction* ToolButton4;
    QAction* ToolButton5;
    QAction* ToolButton2;
    QAction* AssBut;
    QAction* StatusBut;
    QAction* MultiLineBut;
    QAction* OptionBut;

    QList<QToolBar*> toolBars() const;
    /// Shows or hides the captions under the buttons and sizes the bars to match.
    void setCaptionsShown(bool on);
    bool captionsShown() const { return m_captions; }
    int toolBarHeight() const;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QToolBar* addBand(const QString& caption, int width, const char* name);
    QAction* addButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                       const QString& icon);

    QList<QLabel*> m_captionsLabels;
    QList<QWidget*> m_bands;
    bool m_captions = false;
};
