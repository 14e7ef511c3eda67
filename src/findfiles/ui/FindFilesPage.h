#pragma once

#include "findfiles/FindStart.h"
#include "findfiles/TRspFind.h"
#include "platform/ui/ListLook.h"

#include <QIcon>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>

struct AppServices;
class BusyAnimation;
class ColorPanel;
class FoundListModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItem;
class QListView;

/// The Find Files page of the side panel: searches a drive or folder for the files of a
/// type that hold a text, in the background, and lists each match as it is found.
///
/// The controls carry the object names the window-state store binds: FindTxt and ComboDir
/// (QComboBox, items and text), MaskEdit1 (QLineEdit, text), Panel4 (property "Color").
class FindFilesPage : public QWidget, public ListLook {
    Q_OBJECT
public:
    /// driveRoot maps a drive letter onto its host folder (empty: not mapped).
    FindFilesPage(AppServices& services, std::function<QString(QChar)> driveRoot,
                  QWidget* parent = nullptr);
    ~FindFilesPage() override;

    /// The icon of a found file; slot 3 of the side lists' image set unless set otherwise.
    void setFoundIcon(const QIcon& icon) { m_foundIcon = icon; }

    TRspFind& finder() { return RspFind1; }
    QComboBox* findText() const { return FindTxt; }
    QComboBox* startFolder() const { return ComboDir; }
    QLineEdit* fileType() const { return MaskEdit1; }
    QListView* results() const { return FoundList; }
    // The options dialog's font and colour of the page's list.
    StoredFont listFont() const override;
    qint32 listColour() const override;
    void applyListLook(const StoredFont& font, qint32 colour) override;
    FoundListModel* resultModel() const { return m_model; }

    void BitBtn2Click();
    void StopBtnClick();
    void PCbtnClick();
    void BitBtn1Click();
    void FoundListDblClick();
    void Print2Click();

    void RspFind1ChangeDirectory(const QString& directory);
    void RspFind1FileFound(const QString& directory, const FoundFileInfo& info);
    void RspFind1Completed();

Q_SIGNALS:
    /// A search started with this text: it becomes the search text of the Find dialog.
    void findTextChosen(const QString& text);

private:
    void buildControls();
    void setSearching(bool searching);
    void addToHistory(QComboBox* box);
    void showPendingResults();
    static QString defaultStartFolder(const std::function<QString(QChar)>& driveRoot);

    AppServices& m_services;
    std::function<QString(QChar)> m_driveRoot;
    TRspFind RspFind1;
    FindStart m_start{QString()};
    int m_matchCount = 0;
    QIcon m_foundIcon;
    // Results reach the list in small batches: one repaint of the list per batch instead of
    // one per result keeps long searches fast.
    QList<QStandardItem*> m_pending;
    QString m_lastDirectory; ///< the folder of the last result: Label4 shows it with its batch
    bool m_labelsPending = false;
    QTimer m_showTimer;

    ColorPanel* Panel4 = nullptr;
    QComboBox* FindTxt = nullptr;
    QComboBox* ComboDir = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QCheckBox* CheckBxSub = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* PCbtn = nullptr;
    BusyAnimation* Animate1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QListView* FoundList = nullptr;
    FoundListModel* m_model = nullptr;
    QMenu* FindFilesPOP = nullptr;
};
