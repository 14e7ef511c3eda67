#pragma once

#include "explorer/ui/ShellTreeModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QTreeView;
class ShadowLabel;
class ShellOpen;

/// The "Pelmar Explorer" page of the side panel: a title label that refreshes the selected
/// folder (RxLabel1), the tree of the desktop's files and drives (FileShellTree1) and a status
/// strip with the selected item's count and path (EXStatusBar).
class ExplorerPage : public QWidget {
    Q_OBJECT
public:
    ExplorerPage(ShellOpen& shell, QWidget* parent = nullptr);

    /// The places under the desktop (tests give their own).
    void setPlaces(const QVector<ShellTreeModel::Place>& places);
    /// Tooltips of the tree on or off (the options' tooltip switch).
    void setTreeHintsEnabled(bool on);

    QTreeView* tree() const { return FileShellTree1; }
    ShellTreeModel* model() const { return m_model; }
    ShadowLabel* titleLabel() const { return RxLabel1; }
    QString statusText(int panel) const;
    /// The full path of the selected item; empty when none or the desktop.
    QString selectedPath() const;
    QMenu* itemMenu() const { return m_menu; }

    void FileShellTree1Change();
    void FileShellTree1DblClick();
    void RxLabel1Click();
    void RxLabel1MouseEnter();
    void RxLabel1MouseLeave();

Q_SIGNALS:
    /// The "Open in Editor" menu item, on a file.
    void openInEditorRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void showItemMenu(const QPoint& pos);

    ShellOpen& m_shell;
    QWidget* FilePanel = nullptr;
    ShadowLabel* RxLabel1 = nullptr;
    QTreeView* FileShellTree1 = nullptr;
    QWidget* EXStatusBar = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    ShellTreeModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    bool m_treeHints = true;
};
