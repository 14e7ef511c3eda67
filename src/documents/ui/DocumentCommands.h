#pragma once

#include "documents/RestoredDocument.h"

#include "documents/ui/ScintillaEditor.h"
#include "platform/Prompts.h"

#include <QObject>

#include <memory>
#include <optional>

class DocumentHost;
class HostPaths;
class DocumentTab;
class PageControl;
class QMenu;
class SettingsStore;

/// The commands that create, open, save, reload and close documents, over the document area.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kNewDocumentLimit = 1200000;
    /// Reload and the reload after a change by another program replace the text as one step
    /// that Undo takes back while both the text and the file are at most this long (the undo
    /// history then holds a copy of each); longer ones are read into a new editor.
    static constexpr qint64 kUndoableReloadBytes = 64 * 1024 * 1024;

    DocumentCommands(PageControl* pages, DocumentHost& host, Prompts& prompts,
                     QObject* parent = nullptr);

    void setEditorMenu(QMenu* editorMenu);
    /// Paths that do not exist as written are looked up through these (drive letters,
    /// letter case).
    void setHostPaths(const HostPaths* paths) { m_hostPaths = paths; }
    ScintillaEditor::Appearance editorDefaults;
    /// What the View menu sets for every editor, and the zoom.
    ScintillaEditor::ViewOptions editorView;
    /// The Compac II words every editor colours by (owned by the caller).
    const CompacWords* statementWords = nullptr;
    TapeDialect tapeDialect;
    ScintillaEditor::WordHelp wordHelp;
    /// Gives every open editor the view options, and every later one.
    void applyView(const ScintillaEditor::ViewOptions& view);
    /// Gives every open editor how a tape's ";" is read, and every later one.
    void applyTapeDialect(TapeDialect dialect);
    /// The help on a tape's words every editor shows while the pointer rests on one.
    void setWordHelp(const ScintillaEditor::WordHelp& help);

    int count() const;
    DocumentTab* tab(int index) const;
    DocumentTab* active() const;
    int activeIndex() const;
    /// Brings a tab to the front from the program's own code.
    void bringToFront(int index);
    int UntitledCount = 0;

    /// Opens a file in a new tab, or brings its tab to the front. A read error is shown in the
    /// error box, or handed back through error when the caller reports it itself.
    void OpenFile(const QString& path, QString* error = nullptr);
    void mmNewClick();
    void mmOpenClick();
    /// Closes the document in front, asking first when it is modified. False when it stays.
    bool pmaClosePageClick();
    /// Closes every document from the last to the first. False when any stayed open.
    bool mmCloseAllClick();
    /// Saves the document in front. False when nothing was written.
    bool mmSaveClick();
    bool mmSaveAsClick();
    void mmSaveAllClick();
    void Reload1Click();

    /// The Open and Save As dialogs' remembered state (stored with the main window).
    QString openInitialDir;
    QString openFileName;
    int openFilterIndex = 1;
    QString saveInitialDir;

    /// Reads the file at path into the tab's editor (text, encoding, line ends), clearing the
    /// modified flag. False, with the system's reason in error, when it could not be read;
    /// the editor is then unchanged.
    static bool loadInto(DocumentTab* tab, const QString& path, QString* error);
    /// Reads the tab's file again: as one step that Undo takes back up to kUndoableReloadBytes,
    /// else into a new editor that takes the tab's place. The tab now showing the document,
    /// or nullptr with the reason in error when the file could not be read (the tab is then
    /// as it was).
    DocumentTab* reloadTab(DocumentTab* tab, QString* error);

    static QStringList fileFilters();
    /// Where a path comes in (the command line, a dialog, a list, a drop), it is made absolute
    /// against the working folder and clean (FileIdentity::cleanPath); one in the programs' own
    /// form (a drive letter, a leading "\\") is left to the host paths.
    static QString documentPath(const QString& asGiven);
    /// The tab of the document a path names (FileIdentity::sameDocument), -1 when none.
    int indexOfDocument(const QString& path) const;

    /// Opens a document kept by the recovery store in a new tab at the end, in front: its path
    /// and caption kept (a new document stays new), its text modified and not yet saved.
    DocumentTab* openRecovered(const RestoredDocument& document);

    /// A message that opening a file gave while messages were held.
    struct HeldMessage {
        bool error = false; ///< the error box, else the notice
        QString text;
    };
    /// While on, the messages of OpenFile (a file that cannot be read, the long-line notice)
    /// are kept instead of shown: the start-up opens files before the window is on the screen.
    void holdMessages(bool on) { m_holdMessages = on; }
    /// The messages kept since, in their order; holding ends.
    QList<HeldMessage> takeHeldMessages();

Q_SIGNALS:
    /// A file was read into the tab in front: opened, or read again by Reload.
    void opened(const QString& path);
    /// The document in front was written to its own file.
    void saved(const QString& path);
    /// The document in front was written under a new name, which it now has.
    void savedAs(const QString& path);
    /// The Open dialog's Help button was pressed.
    void openHelpRequested();
    /// A tab and its editor are about to be destroyed.
    void aboutToClose(DocumentTab* tab);
    /// A new editor holds its text and stands in its tab (opened, new, recovered, or read
    /// again into a fresh editor), not yet connected to anything around it.
    void editorReady(DocumentTab* tab);
    /// Another document came to the front by the commands' own doing: the one in front
    /// closed. (bringToFront leaves what follows to its caller.)
    void activeChanged();
    /// Close All begins closing the documents one by one.
    void closeAllBegun();
    /// Close All comes to its last document (or has none left to close): that close is
    /// handled as a single Close would be.
    void closeAllEnding();

private:
    void tell(bool error, const QString& text);
    DocumentTab* createTab(const QString& caption, const QString& path);
    /// Puts a tab whose editor is set up already at the end of the strip, in front.
    DocumentTab* addTab(DocumentTab* tab, const QString& caption, const QString& path);
    void removeTab(int index);
    /// A new editor's look, view and words, before any text comes in.
    void prepareEditor(ScintillaEditor* editor) const;
    bool writeDocument(DocumentTab* tab, const QString& path, bool asRtf);
    static bool loadInto(DocumentTab* tab, const QString& path, QString* error, bool undoable);
    DocumentTab* replaceTab(DocumentTab* old, std::unique_ptr<DocumentTab> fresh);
    /// True when the tab's path still names the file it was read from or saved to, or when
    /// the user agrees to save over what took its place.
    bool stillTheOpenedFile(DocumentTab* tab, bool* asked);

    PageControl* m_pages;
    DocumentHost& m_host;
    Prompts& m_prompts;
    bool m_holdMessages = false;
    QList<HeldMessage> m_held;
    QMenu* m_editorMenu = nullptr;
    const HostPaths* m_hostPaths = nullptr;
};
