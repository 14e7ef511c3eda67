#include "documents/ui/DocumentCommands.h"

#include "documents/ExternalChangeText.h"
#include "documents/ui/DocumentHost.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/PageControl.h"
#include "files/DocumentFile.h"
#include "files/DocumentReader.h"
#include "files/FileTime.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "platform/FileIdentity.h"
#include "platform/HostPaths.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"
#include "platform/PathRules.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <new>
#include <utility>

namespace {

/// Restores the normal cursor whatever way the scope is left.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; tying the
    // pair to a scope covers early returns and exceptions.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

/// A new document's path ("untitled1") has no folder part: it names no file, whatever the
/// working folder holds.
bool hasFile(const QString& path) {
    return !PathRules::hostFolder(path).isEmpty() && NativeFile::isFile(path);
}

/// The question before Save As writes over a file that another tab holds.
QString savedOverOpenPrompt(const QString& path, bool otherModified) {
    return QStringLiteral("File: ") + path +
           (otherModified ? QStringLiteral(", is open in another tab, with changes that are not "
                                           "saved. Save over it? That tab is closed and its "
                                           "changes are lost.")
                          : QStringLiteral(", is open in another tab. Save over it? That tab is "
                                           "closed."));
}

ScintillaEditor::LineEnd editorLineEnd(TextFormat::LineEnd lineEnd) {
    return lineEnd == TextFormat::LineEnd::Lf   ? ScintillaEditor::LineEnd::Lf
           : lineEnd == TextFormat::LineEnd::Cr ? ScintillaEditor::LineEnd::Cr
                                                : ScintillaEditor::LineEnd::CrLf;
}

enum class PieceLoad { Read, Failed, WholeFile };

/// Reads the file into the editor piece by piece. On a failure the editor keeps what came in.
PieceLoad loadPieces(ScintillaEditor* e, const QString& path, DocumentReader::Result& result,
                     QString* error) {
    const DocumentReader::Sink sink{[e](qint64 bytes) { e->beginPieces(bytes); },
                                    [e](QByteArrayView text) { e->appendPiece(text); }};
    try {
        result = DocumentReader::read(path, sink);
    } catch (const std::bad_alloc&) {
        e->abandonPieces();
        if (error)
            *error = QStringLiteral("Not enough memory to hold the text.");
        return PieceLoad::Failed;
    }
    if (!result.error.isEmpty() || result.wholeFile) {
        e->abandonPieces();
        if (error && !result.wholeFile)
            *error = result.error;
        return result.wholeFile ? PieceLoad::WholeFile : PieceLoad::Failed;
    }
    e->endPieces(editorLineEnd(result.format.lineEnd));
    return PieceLoad::Read;
}

} // namespace

bool DocumentCommands::loadInto(DocumentTab* t, const QString& path, QString* error) {
    return loadInto(t, path, error, false);
}

bool DocumentCommands::loadInto(DocumentTab* t, const QString& path, QString* error,
                                bool undoable) {
    // The time is taken before the bytes are read: a write that comes in while they are read
    // leaves a later time on the file, which the next check reports.
    const std::optional<FileTime> readTime = FileTime::of(path);
    ScintillaEditor* e = t->editor();
    // An empty editor takes the text piece by piece as it is read, so that the file's bytes
    // are never held whole beside the editor's copy; an editor with a text keeps it whole
    // until the new one is read.
    if (!undoable && e->bytes().isEmpty()) {
        e->setColourLanguage(colourLanguageFor(path, false));
        DocumentReader::Result read;
        const PieceLoad load = loadPieces(e, path, read, error);
        if (load == PieceLoad::Failed)
            return false;
        if (load == PieceLoad::Read) {
            t->setFormat(read.format);
            t->setOwnBytes(QByteArray());
            e->setModified(false);
            t->setIdentity(FileIdentity::of(path));
            t->setRecordedTime(readTime);
            t->setRecordedSize(read.fileBytes);
            return true;
        }
    }
    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    if (!loaded.ok()) {
        if (error)
            *error = loaded.error;
        return false;
    }
    // A decoded text may be longer than the file.
    if (!loaded.format.rtf && loaded.buffer().size() > DocumentFile::MaxBytes) {
        if (error)
            *error = DocumentFile::tooLargeText(loaded.buffer().size());
        return false;
    }
    const qint64 limit = e->textLimit();
    const TextFormat oldFormat = t->format();
    const QByteArray oldOwn = t->ownBytes();
    try {
        e->setTextLimit(0);
        e->setColourLanguage(colourLanguageFor(path, loaded.format.rtf));
        t->setFormat(loaded.format);
        t->setOwnBytes(loaded.keepsOwnBytes() ? loaded.bytes : QByteArray());
        if (loaded.format.rtf) {
            // Rich text is shown with its formatting.
            e->loadRich(RtfReader::read(loaded.richText()));
        } else {
            const auto lineEnd = editorLineEnd(loaded.format.lineEnd);
            // Text shown broken, here or before, never comes back through Undo: it is not
            // the file's.
            if (undoable && !loaded.linesBroken && !e->isReadOnly())
                e->replaceBytes(loaded.buffer(), lineEnd);
            else
                e->loadBytes(loaded.buffer(), lineEnd);
            // Lines broken for showing are not the file's: nothing may be written but its bytes.
            e->setReadOnly(loaded.linesBroken);
        }
    } catch (const std::bad_alloc&) {
        // The editor keeps what it had; a new tab that gets nothing is thrown away by its maker.
        e->setTextLimit(limit);
        t->setFormat(oldFormat);
        t->setOwnBytes(oldOwn);
        if (error)
            *error = QStringLiteral("Not enough memory to hold the text.");
        return false;
    }
    e->setTextLimit(limit);
    e->setModified(false);
    t->setIdentity(FileIdentity::of(path));
    t->setRecordedTime(readTime);
    t->setRecordedSize(loaded.bytes.size());
    return true;
}

DocumentTab* DocumentCommands::reloadTab(DocumentTab* t, QString* error) {
    const QString path = t->path();
    if (t->ownBytes().isEmpty() && t->editor()->bytes().size() <= kUndoableReloadBytes &&
        NativeFile::size(path) <= kUndoableReloadBytes)
        return loadInto(t, path, error, true) ? t : nullptr;
    // A new editor takes the tab's place, so that a file that does not fit leaves it whole.
    std::unique_ptr<DocumentTab> fresh;
    try {
        fresh = std::make_unique<DocumentTab>();
        prepareEditor(fresh->editor());
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("Not enough memory to hold the text.");
        return nullptr;
    }
    if (!loadInto(fresh.get(), path, error))
        return nullptr;
    return replaceTab(t, std::move(fresh));
}

DocumentTab* DocumentCommands::replaceTab(DocumentTab* old, std::unique_ptr<DocumentTab> fresh) {
    const int index = m_pages->indexOf(old);
    const bool inFront = m_pages->currentIndex() == index;
    DocumentTab* t = fresh.release();
    t->setCaption(old->caption());
    t->setPath(old->path());
    t->setStateIcon(DocumentTab::State::Unmodified);
    t->editor()->setEditorMenu(m_editorMenu);
    m_pages->addPage(t, old->caption(), QIcon());
    m_pages->movePage(m_pages->count() - 1, index);
    Q_EMIT aboutToClose(old);
    m_pages->removePage(m_pages->indexOf(old));
    delete old;
    if (inFront)
        m_pages->setCurrentIndex(index);
    Q_EMIT editorReady(t);
    m_host.refreshSearchList();
    return t;
}

// The host and the prompts are held by reference and must outlive this object.
DocumentCommands::DocumentCommands(PageControl* pages, DocumentHost& host, Prompts& prompts,
                                   QObject* parent)
    : QObject(parent), m_pages(pages), m_host(host), m_prompts(prompts) {}

// Tabs pick the menu up when they are added to the strip, so it has to be set before the first
// one.
void DocumentCommands::setEditorMenu(QMenu* editorMenu) {
    m_editorMenu = editorMenu;
}

int DocumentCommands::count() const {
    return m_pages->count();
}

DocumentTab* DocumentCommands::tab(int index) const {
    // The cast gives null for a page that is not a DocumentTab; active passes that on, and the
    // commands test it before they act.
    return qobject_cast<DocumentTab*>(m_pages->page(index));
}

DocumentTab* DocumentCommands::active() const {
    return tab(m_pages->currentIndex());
}

int DocumentCommands::activeIndex() const {
    return m_pages->currentIndex();
}

void DocumentCommands::bringToFront(int index) {
    m_pages->setCurrentIndex(index);
}

// The dialogs' filter index is a position in this list, so a new order changes what a remembered
// index selects.
QStringList DocumentCommands::fileFilters() {
    return {QStringLiteral("Pelmar Source (*.src)|*.src"),
            QStringLiteral("Pelmar Lst        (*.lst)|*.lst"),
            QStringLiteral("Pelmar Lis        (*.lis)|*.lis"),
            QStringLiteral("Pelmar Tap      (*.tap)|*.tap"),
            QStringLiteral("Text files       (*.txt)|*.txt"),
            QStringLiteral("All Files         (*.*)|*.*")};
}

void DocumentCommands::prepareEditor(ScintillaEditor* e) const {
    e->applyAppearance(editorDefaults);
    e->setStatementWords(statementWords);
    e->setTapeDialect(tapeDialect);
    e->setWordHelp(wordHelp);
    e->applyView(editorView);
}

void DocumentCommands::applyTapeDialect(TapeDialect dialect) {
    tapeDialect = dialect;
    for (int i = 0; i < count(); ++i)
        tab(i)->editor()->setTapeDialect(dialect);
}

void DocumentCommands::setWordHelp(const ScintillaEditor::WordHelp& help) {
    wordHelp = help;
    for (int i = 0; i < count(); ++i)
        tab(i)->editor()->setWordHelp(help);
}

void DocumentCommands::applyView(const ScintillaEditor::ViewOptions& view) {
    // The options are stored as well as applied because prepareEditor reads them for tabs made
    // later.
    editorView = view;
    for (int i = 0; i < count(); ++i)
        tab(i)->editor()->applyView(view);
}

DocumentTab* DocumentCommands::createTab(const QString& caption, const QString& path) {
    auto* t = new DocumentTab();
    prepareEditor(t->editor());
    t->editor()->setColourLanguage(colourLanguageFor(path, false));
    return addTab(t, caption, path);
}

// The tab becomes the current page, so active() returns it from here on.
DocumentTab* DocumentCommands::addTab(DocumentTab* t, const QString& caption, const QString& path) {
    t->setCaption(caption);
    t->setPath(path);
    t->setStateIcon(DocumentTab::State::Unmodified);
    t->editor()->setEditorMenu(m_editorMenu);
    m_pages->addPage(t, caption, QIcon());
    m_pages->setCurrentIndex(m_pages->count() - 1);
    return t;
}

void DocumentCommands::removeTab(int index) {
    QWidget* page = m_pages->page(index);
    if (auto* t = qobject_cast<DocumentTab*>(page))
        Q_EMIT aboutToClose(t);
    m_pages->removePage(index);
    delete page;
    if (m_pages->count() > 0) {
        m_pages->setCurrentIndex(m_pages->count() - 1);
        Q_EMIT activeChanged();
    }
}

QString DocumentCommands::documentPath(const QString& asGiven) {
    // A path in the programs' own form (a drive letter, a leading "\\") is the host paths'
    // to map.
    if (asGiven.isEmpty() || PathRules::hasDrive(asGiven) || asGiven.startsWith(u'\\'))
        return asGiven;
    return FileIdentity::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(asGiven));
}

int DocumentCommands::indexOfDocument(const QString& path) const {
    for (int i = 0; i < count(); ++i)
        if (FileIdentity::sameDocument(tab(i)->path(), path))
            return i;
    return -1;
}

void DocumentCommands::OpenFile(const QString& asGiven, QString* error) {
    m_pages->setVisible(true);
    // A name with a byte that is not UTF-8, as a dialog or a drop hands it over, is found again.
    QString path = NativeName::resolved(documentPath(asGiven));
    // Only a path that does not exist as written is looked up another way (drive letters,
    // letter case).
    if (!NativeFile::exists(path) && m_hostPaths && m_hostPaths->fileExists(path))
        path = documentPath(m_hostPaths->toHost(path));
    // Only a regular file is a document: a folder, a FIFO or a device opens nothing.
    if (path.isEmpty() || !NativeFile::isFile(path)) {
        m_host.bringWindowToFront();
        return;
    }
    int open = indexOfDocument(path);
    // The file is read before any tab is touched, so a file that cannot be read leaves the
    // workspace as it was.
    std::unique_ptr<DocumentTab> loaded;
    if (open < 0) {
        WaitCursor wait;
        QString reason;
        bool read = false;
        try {
            loaded = std::make_unique<DocumentTab>();
            prepareEditor(loaded->editor());
            read = loadInto(loaded.get(), path, &reason);
        } catch (const std::bad_alloc&) {
            loaded.reset();
            reason = QStringLiteral("Not enough memory to hold the text.");
        }
        if (!read) {
            m_host.bringWindowToFront();
            if (error)
                *error = reason;
            else
                tell(true, QStringLiteral("Cannot open %1: %2").arg(path, reason));
            return;
        }
    }
    if (DocumentTab* a = active();
        a && PathRules::isUntitled(a->path(), Qt::CaseInsensitive) && !a->editor()->isModified()) {
        pmaClosePageClick();
        if (open >= 0)
            open = indexOfDocument(path);
    }
    if (open >= 0) {
        m_pages->setCurrentIndex(open);
        m_host.refreshSearchList();
        m_host.bringWindowToFront();
        return;
    }
    try {
        WaitCursor wait;
        DocumentTab* t = addTab(loaded.release(), PathRules::hostFileName(path), path);
        Q_EMIT editorReady(t);
        t->editor()->giveFocus();
        Q_EMIT opened(path);
    } catch (const std::bad_alloc&) {
        // The document is open; what ran short is the work around it (the side lists).
        tell(true, QStringLiteral("Not enough memory to finish opening %1.").arg(path));
    }
    m_host.bringWindowToFront();
    if (DocumentTab* t = active(); t && t->editor()->isReadOnly())
        tell(false,
             QStringLiteral("%1 has lines longer than %2 bytes. They are shown broken into pieces, "
                            "and the document is read-only: saving writes the file's own bytes.")
                 .arg(path)
                 .arg(DocumentFile::LineLimit));
}

void DocumentCommands::tell(bool error, const QString& text) {
    if (m_holdMessages)
        m_held.append({error, text});
    else if (error)
        m_prompts.error(text);
    else
        m_prompts.notice(text);
}

QList<DocumentCommands::HeldMessage> DocumentCommands::takeHeldMessages() {
    m_holdMessages = false;
    return std::exchange(m_held, {});
}

DocumentTab* DocumentCommands::openRecovered(const RestoredDocument& document) {
    m_pages->setVisible(true);
    auto* t = new DocumentTab();
    // Made as an opened document is: the view options and the colouring of its kind.
    prepareEditor(t->editor());
    t->editor()->setColourLanguage(colourLanguageFor(document.path, document.rich));
    if (document.rich) {
        t->editor()->loadRich(RtfReader::read(document.text));
    } else {
        const TextFormat::LineEnd le = document.format.lineEnd;
        t->editor()->loadBytes(document.text,
                               le == TextFormat::LineEnd::Lf   ? ScintillaEditor::LineEnd::Lf
                               : le == TextFormat::LineEnd::Cr ? ScintillaEditor::LineEnd::Cr
                                                               : ScintillaEditor::LineEnd::CrLf);
    }
    t->setFormat(document.format);
    if (document.untitled) {
        t->editor()->setTextLimit(kNewDocumentLimit);
        // New documents made from now on take numbers beyond the recovered one's.
        bool ok = false;
        const int n = document.caption.mid(PathRules::untitledName(0).size() - 1).toInt(&ok);
        if (ok)
            UntitledCount = qMax(UntitledCount, n);
    } else {
        t->setRecordedTime(document.recordedTime);
    }
    addTab(t, document.caption, document.path);
    t->editor()->setModified(true);
    Q_EMIT editorReady(t);
    t->editor()->giveFocus();
    m_host.EnableCommands();
    return t;
}

void DocumentCommands::mmNewClick() {
    ++UntitledCount;
    m_pages->setVisible(true);
    const QString name = PathRules::untitledName(UntitledCount);
    DocumentTab* t = createTab(name, name);
    t->editor()->setTextLimit(kNewDocumentLimit);
    t->editor()->setModified(false);
    Q_EMIT editorReady(t);
    t->editor()->giveFocus();
    m_host.EnableCommands();
}

void DocumentCommands::mmOpenClick() {
    Prompts::FileDialogRequest req;
    req.title = QStringLiteral("Pelmar Editor:                Open Files");
    req.initialDir = openInitialDir;
    req.fileName = openFileName;
    req.defaultSuffix = QStringLiteral("src");
    req.filters = fileFilters();
    req.filterIndex = openFilterIndex;
    req.multiple = true;
    req.help = [this] { Q_EMIT openHelpRequested(); };
    const auto result = m_prompts.openFiles(req);
    if (!result)
        return;
    openFilterIndex = result->filterIndex;
    if (!result->files.isEmpty()) {
        openFileName = PathRules::hostFileName(result->files.first());
        openInitialDir = QFileInfo(result->files.first()).absolutePath();
    }
    for (const QString& f : result->files) {
        QString error;
        OpenFile(f, &error);
        if (!error.isEmpty()) {
            m_prompts.error(QStringLiteral("Error opening ") + result->files.first() +
                            QStringLiteral(" - ") + error);
            break;
        }
    }
    m_host.EnableCommands();
    if (DocumentTab* front = active())
        front->editor()->giveFocus();
}

// Returns true with no document open, as nothing was kept back. Answering No goes on to close the
// tab without its changes.
bool DocumentCommands::pmaClosePageClick() {
    DocumentTab* t = active();
    if (!t)
        return true;
    if (t->editor()->isModified()) {
        const auto answer = m_prompts.confirm(QStringLiteral("File: ") + t->caption() +
                                              QStringLiteral(", has changed. Save now?"));
        if (answer == Prompts::Answer::Cancel)
            return false;
        // A save that did not happen (Save As cancelled, a write error) keeps the document.
        if (answer == Prompts::Answer::Yes && !mmSaveClick())
            return false;
    }
    // The index is looked up only now, after the prompt and a possible save have run.
    removeTab(m_pages->indexOf(t));
    m_host.EnableCommands();
    if (count() == 0) {
        // With no document left the numbering starts again, so the next new one is untitled1.
        UntitledCount = 0;
        m_host.EnableCommands();
    }
    return true;
}

bool DocumentCommands::mmCloseAllClick() {
    Q_EMIT closeAllBegun();
    bool all = true;
    bool ending = false;
    for (int i = count() - 1; i >= 0; --i) {
        if (i >= count())
            continue;
        // Each page brought forward would turn the updates of every page off and on again:
        // they stay off over the pages closed without a question.
        m_pages->setUpdatesEnabled(tab(i) && tab(i)->editor()->isModified());
        m_pages->setCurrentIndex(i);
        if (i == 0) {
            ending = true;
            Q_EMIT closeAllEnding();
        }
        if (!pmaClosePageClick())
            all = false;
    }
    m_pages->setUpdatesEnabled(true);
    if (!ending)
        Q_EMIT closeAllEnding();
    return all;
}

bool DocumentCommands::writeDocument(DocumentTab* t, const QString& path, bool asRtf) {
    ScintillaEditor* e = t->editor();
    const TextFormat loadedAs = t->format();
    const bool unedited = !e->isModified() && path == t->path();
    QString error;
    TextFormat written = loadedAs;
    QByteArray own = t->ownBytes();
    if (e->isReadOnly() && !own.isEmpty()) {
        // The editor shows the text altered (long lines broken): only the file's own bytes
        // are ever written, under any name.
        error = DocumentFile::save(path, own);
    } else if (unedited && (!loadedAs.rtf || !own.isEmpty())) {
        // An unedited document writes back what it was read from, whatever its name or text.
        error = loadedAs.rtf ? DocumentFile::save(path, own)
                             : DocumentFile::save(path, e->bytes(), loadedAs);
    } else if (asRtf) {
        // Rich text stays rich text; plain text becomes rich text where the name asks for it.
        own = RtfWriter::write(e->richDocument());
        error = DocumentFile::save(path, own);
        written.rtf = true;
        written.bom = false;
    } else {
        // Plain text: rich text saved as plain gets the encoding a new document gets.
        written = DocumentFile::plainFormat(loadedAs, e->bytes());
        own.clear();
        if (!DocumentFile::canHold(e->bytes(), written)) {
            const auto answer = m_prompts.confirm(
                QStringLiteral("File: ") + PathRules::hostFileName(path) +
                QStringLiteral(", holds characters that Windows-1252 cannot hold. Save it as "
                               "UTF-8?"));
            if (answer != Prompts::Answer::Yes)
                return false;
            written.encoding = TextFormat::Encoding::Utf8;
        }
        error = DocumentFile::save(path, e->bytes(), written);
    }
    if (!error.isEmpty()) {
        m_prompts.error(error);
        return false;
    }
    t->setFormat(written);
    t->setOwnBytes(own);
    return true;
}

bool DocumentCommands::mmSaveClick() {
    DocumentTab* t = active();
    if (!t)
        return false;
    if (!hasFile(t->path()))
        return mmSaveAsClick();
    bool asked = false;
    if (!stillTheOpenedFile(t, &asked))
        return false;
    // A change another program made since the text was read or saved is not overwritten
    // unasked; one question is enough when the file was found replaced.
    if (!asked && !t->fileAsRecorded(t->path())) {
        const std::optional<FileTime> now = FileTime::of(t->path());
        m_prompts.beep();
        if (!m_prompts.askYesNo(
                changedBeforeSavePrompt(t->path(), now ? now->toLocalDateTime() : QDateTime())))
            return false;
    }
    // Rich text is written as rich text; plain text where the name asks for it.
    if (!writeDocument(t, t->path(), DocumentFile::savesAsRtf(t->format(), t->path())))
        return false;
    t->editor()->setModified(false);
    t->setCaption(PathRules::hostFileName(t->path()));
    m_pages->setCaption(m_pages->indexOf(t), t->caption());
    t->recordFile(t->path());
    t->setIdentity(FileIdentity::of(t->path()));
    Q_EMIT saved(t->path());
    return true;
}

bool DocumentCommands::stillTheOpenedFile(DocumentTab* t, bool* asked) {
    const std::optional<FileIdentity> opened = t->identity();
    const std::optional<FileIdentity> now = FileIdentity::of(t->path());
    if (!opened || !now || (now->sameFile(*opened) && now->isLink() == opened->isLink()))
        return true;
    *asked = true;
    const QString target = now->isLink() ? NativeFile::linkTarget(t->path()) : QString();
    return m_prompts.askYesNo(replacedFilePrompt(t->path(), target));
}

bool DocumentCommands::mmSaveAsClick() {
    DocumentTab* t = active();
    if (!t)
        return false;
    QString folder = PathRules::hostFolder(t->path());
    if (folder.size() > 1 &&
        (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) &&
        !folder.endsWith(QStringLiteral(":\\")))
        folder.chop(1);
    saveInitialDir = folder;
    Prompts::FileDialogRequest req;
    req.title = QStringLiteral("Pelmar Editor:                Save As");
    req.initialDir = folder;
    req.fileName = PathRules::hostFileName(t->path());
    req.defaultSuffix = QStringLiteral("src");
    req.filters = fileFilters();
    req.confirmOverwrite = true;
    const auto result = m_prompts.saveFile(req);
    if (!result || result->files.isEmpty())
        return false;
    const QString path = documentPath(result->files.first());
    // A tab that holds the file saved over would go on showing a text the file no longer has,
    // under the same path as this one.
    DocumentTab* other = nullptr;
    for (int i = 0; i < count() && !other; ++i)
        if (tab(i) != t && FileIdentity::sameDocument(tab(i)->path(), path))
            other = tab(i);
    if (other && !m_prompts.askYesNo(savedOverOpenPrompt(path, other->editor()->isModified())))
        return false;
    if (!writeDocument(t, path, false))
        return false;
    if (other) {
        removeTab(m_pages->indexOf(other));
        m_pages->setCurrentIndex(m_pages->indexOf(t));
    }
    t->setCaption(PathRules::hostFileName(path));
    t->setPath(path);
    t->editor()->setColourLanguage(colourLanguageFor(path, t->format().rtf));
    m_pages->setCaption(m_pages->indexOf(t), t->caption());
    t->editor()->setModified(false);
    t->recordFile(path);
    t->setIdentity(FileIdentity::of(path));
    // The caption and the lists follow the document's new name.
    Q_EMIT savedAs(path);
    return true;
}

// mmSaveClick works on the tab in front, so each is brought forward, and the first tab ends up
// there. Results are not checked: a failed or cancelled save does not stop the rest, and
// unmodified documents are written too.
void DocumentCommands::mmSaveAllClick() {
    for (int i = count() - 1; i >= 0; --i) {
        m_pages->setCurrentIndex(i);
        mmSaveClick();
    }
}

void DocumentCommands::Reload1Click() {
    DocumentTab* t = active();
    if (!t)
        return;
    const QString path = t->path();
    // A new document has no file to read, and a file that is gone leaves the tab as it was.
    if (!hasFile(path))
        return;
    {
        WaitCursor wait;
        QString reason;
        t = reloadTab(t, &reason);
        if (!t) {
            m_host.bringWindowToFront();
            m_prompts.error(QStringLiteral("Cannot open %1: %2").arg(path, reason));
            return;
        }
        // Read again, the document stands at the end of the strip as a file just opened.
        m_pages->movePage(m_pages->indexOf(t), count() - 1);
        m_pages->setCurrentIndex(count() - 1);
        t->editor()->giveFocus();
        Q_EMIT opened(path);
    }
    m_host.bringWindowToFront();
}
