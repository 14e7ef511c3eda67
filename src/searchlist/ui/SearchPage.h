#pragma once

#include "platform/ui/ListLook.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchResultsModel.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class EditorOps;
class QComboBox;
class QListWidget;
class QMenu;
class QTreeView;
struct AppServices;

/// The Search page of the side panel: the search-item chooser ComboBox1, the report in
/// DetailsList and the matching lines of the active document in TreeView1.
///
/// The page keeps the live search list (items), which the options dialog's Search page
/// edits. The main window hands it the active document
/// (setActiveDocument) and its text changes (noteTextChanged), calls SetCombo at start-up and
/// after each OK of the options dialog, and ComboBox1Change from EnableCommands and OpenFile.
/// The page keeps the TextChanged flag itself: noteTextChanged sets it, and the next mouse
/// movement over the results re-runs the refresh once and clears it.
class SearchPage : public QWidget, public ListLook {
    Q_OBJECT
public:
    explicit SearchPage(AppServices& services, QWidget* parent = nullptr);

    /// The live search list: the chooser is filled from it and the refresh reads it by
    /// position; the options dialog's Search page edits it, and OK stores it.
    SearchItemList& items() { return m_items; }
    /// Refills the chooser from the checked rows of the live list, with no entry picked.
    void SetCombo();
    /// The active document's editor (nullptr when no document is open) and its path. Call
    /// with nullptr before that editor is destroyed.
    void setActiveDocument(EditorOps* editor, const QString& path);
    /// The refresh: caption, report and results for the active document and the picked entry.
    void ComboBox1Change();
    /// Marks the text of some document changed since the last refresh (TextChanged).
    void noteTextChanged() { m_textChanged = true; }
    bool textChanged() const { return m_textChanged; }
    /// Single click or double click on a result goes to its line.
    void setSingleClickMode(bool single);
    bool singleClickMode() const { return m_singleClick; }
    /// The chooser is enabled only while a document is open.
    void setChooserEnabled(bool enabled);

    /// Goes to the line of the selected result node in the active document.
    void TreeView1DblClick();
    /// Prints the results under the active document's path.
    void Print1Click();

    QComboBox* chooser() const { return ComboBox1; }
    QListWidget* detailsList() const { return DetailsList; }
    QTreeView* resultsView() const { return TreeView1; }
    // The options dialog's font and colour of the page's lists: the
    // chooser and the details take both, the results the font only.
    StoredFont listFont() const override;
    qint32 listColour() const override;
    void applyListLook(const StoredFont& font, qint32 colour) override;
    QMenu* searchPop() const { return SearchPop; }
    const SearchResultsModel& results() const { return m_model; }
    QStringList detailsLines() const;

Q_SIGNALS:
    /// The main window's caption: "Pelmar Editor :" and the active document's path.
    void captionChanged(const QString& caption);
    /// SearchPop's "Edit": open the options dialog.
    void editItemsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyDefaultLooks();
    void showSearchPop(QWidget* control, const QPoint& pos);
    void TreeView1MouseMove();

    AppServices& m_services;
    SearchItemList m_items = SearchItemList::builtIn();
    EditorOps* m_editor = nullptr;
    QString m_path;
    bool m_textChanged = false;
    bool m_singleClick = false;
    QMetaObject::Connection m_jumpConnection;

    SearchResultsModel m_model;
    QComboBox* ComboBox1 = nullptr;
    QListWidget* DetailsList = nullptr;
    QTreeView* TreeView1 = nullptr;
    QMenu* SearchPop = nullptr;
};
