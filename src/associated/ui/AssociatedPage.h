#pragma once

#include "platform/ui/ListLook.h"

#include <QString>
#include <QWidget>

#include <functional>

struct AppServices;
class AssociatedTreeModel;
class EditorOps;
class QAction;
class QMenu;
class QMouseEvent;
class QTreeView;

/// The Associated page of the side panel: the tree of files that belong with the active
/// document (FileList1), its pop-up menu (PopupMenu5: "Refresh", "AutoUpdate") and the
/// handlers behind them.
///
/// The main window hands the page the active document and tells it whether the page is the
/// side panel's page in front; the rebuild triggers below then decide for themselves.
class AssociatedPage : public QWidget, public ListLook {
    Q_OBJECT
    /// The stored "AssTab.ImageIndex": setting it (as the window-state store does on
    /// restore) announces the picture through tabImageChanged.
    Q_PROPERTY(int ImageIndex READ tabImageIndex WRITE setTabImageIndex)
public:
    struct Document {
        QString path;                      ///< full path, or "untitled" + number
        const EditorOps* editor = nullptr; ///< nullptr when no document is open
    };

    explicit AssociatedPage(AppServices& services, QWidget* parent = nullptr);
    ~AssociatedPage() override;

    static QString caption() { return QStringLiteral("Associated"); }
    /// The hint of the Associated tab in the side panel.
    static QString tabHint() { return QStringLiteral("Click the tab to refresh."); }

    /// How the page finds the active document (for "Refresh" and the triggers).
    void setDocumentSource(std::function<Document()> source);
    /// Whether the page is the side panel's page in front. Unset: the page is in front when
    /// it is the current widget of the stack it stands in (as in a QTabWidget).
    void setFrontPageTest(std::function<bool()> isFront);

    /// Rebuilds the list for a document, when there is one and the page is in front;
    /// otherwise the list keeps what it shows.
    void AssoFiles(const QString& path, const EditorOps* editor);
    /// The same for the document of the document source.
    void AssoFiles();

    /// Trigger: EnableCommands ran with RefreshLists on. Rebuilds when AutoUpdate is ticked
    /// and the page is in front, whether the side panel is shown or hidden.
    void documentsChanged();
    /// Trigger: PelmarPageChange (the user changed the side panel's page) and
    /// PelmarPageMouseDown (any button on the tab strip). Rebuilds when the Associated tab
    /// is enabled (the page widget is enabled) and the page is in front.
    void sidePanelPageChanged();
    void sidePanelTabPressed();

    bool autoUpdate() const;
    /// The Associated tab's picture: 43 after AutoUpdate was ticked, 40 after it was cleared.
    int tabImageIndex() const { return m_imageIndex; }
    void setTabImageIndex(int slot);
    bool isFrontPage() const;

    QTreeView* fileList() const { return FileList1; }
    // The options dialog's font and colour of the page's list.
    StoredFont listFont() const override;
    qint32 listColour() const override;
    void applyListLook(const StoredFont& font, qint32 colour) override;
    QMenu* popupMenu() const { return PopupMenu5; }
    QAction* refreshAction() const { return Refresh1; }
    QAction* autoUpdateAction() const { return AutoUpdate1; }
    const AssociatedTreeModel& model() const { return *m_model; }

Q_SIGNALS:
    /// AutoUpdate was flipped by the user: the Associated tab shows this image slot now.
    void tabImageChanged(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Delete1Click();
    void AutoUpdate1Click();
    void FileList1DblClick();
    void FileList1MouseDown(QMouseEvent* event);
    void showPopup(const QPoint& pos);

    AppServices& m_services;
    QTreeView* FileList1 = nullptr;
    AssociatedTreeModel* m_model = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* AutoUpdate1 = nullptr;
    std::function<Document()> m_documentSource;
    std::function<bool()> m_isFront;
    int m_imageIndex = 40;
};
