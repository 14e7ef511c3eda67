#include "documents/ui/DocumentCommands.h"

#include "documents/ui/DocumentHost.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/PageControl.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

const QString kUntitled = QStringLiteral("untitled");

/// Restores the normal cursor whatever way the scope is left.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

std::optional<qint64> lastWriteTime(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

struct ReadResult {
    QByteArray bytes;
    DocumentTab::Encoding encoding;
    QString error;
};

ReadResult readDocument(const QString& path) {
    ReadResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    r.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        return r;
    }
    if (r.bytes.startsWith("\xEF\xBB\xBF")) {
        r.encoding.bom = true;
        r.bytes.remove(0, 3);
    }
    bool ascii = true;
    for (char c : std::as_const(r.bytes))
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii || r.encoding.bom)
        r.encoding.utf8 = QString::fromUtf8(r.bytes).toUtf8() == r.bytes;
    if (r.encoding.bom && !r.encoding.utf8) {
        r.bytes.prepend("\xEF\xBB\xBF");
        r.encoding.bom = false;
    }
    return r;
}

bool startsUntitled(const QString& path, Qt::CaseSensitivity cs) {
    return path.left(8).compare(kUntitled, cs) == 0;
}

} // namespace

DocumentCommands::DocumentCommands(PageControl* pages, DocumentHost& host, Prompts& prompts,
                                   QObject* parent)
    : QObject(parent), m_pages(pages), m_host(host), m_prompts(prompts) {}

void DocumentCommands::setMenus(QMenu* editorMenu, QMenu* tabMenu) {
    m_editorMenu = editorMenu;
    m_tabMenu = tabMenu;
}

int DocumentCommands::count() const {
    return m_pages->count();
}

DocumentTab* DocumentCommands::tab(int index) const {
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

QStringList DocumentCommands::fileFilters() {
    return {QStringLiteral("Pelmar Source (*.src)|*.src"),
            QStringLiteral("Pelmar Lst        (*.lst)|*.lst"),
            QStringLiteral("Pelmar Lis        (*.lis)|*.lis"),
            QStringLiteral("Pelmar Tap      (*.tap)|*.tap"),
            QStringLiteral("Text files       (*.txt)|*.txt"),
            QStringLiteral("All Files         (*.*)|*.*")};
}

QString DocumentCommands::fileNamePart(const QString& path) {
    qsizetype cut = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':')) {
            cut = i;
            break;
        }
    }
    return path.mid(cut + 1);
}

QString DocumentCommands::folderPart(const QString& path) {
    return path.left(path.size() - fileNamePart(path).size());
}

DocumentTab* DocumentCommands::createTab(const QString& caption, const QString& path) {
    auto* t = new DocumentTab();
    t->setCaption(caption);
    t->setPath(path);
    t->setStateIcon(1);
    t->editor()->applyAppearance(editorDefaults);
    t->editor()->setEditorMenu(m_editorMenu);
    if (m_tabMenu)
        t->setContextMenuPolicy(Qt::NoContextMenu);
    m_pages->addPage(t, caption, QIcon());
    m_pages->setCurrentIndex(m_pages->count() - 1);
    return t;
}

void DocumentCommands::removeTab(int index) {
    QWidget* page = m_pages->page(index);
    m_pages->removePage(index);
    delete page;
    if (m_pages->count() > 0) {
        m_pages->setCurrentIndex(m_pages->count() - 1);
        m_host.tabChangedAfterClose();
    }
}

void DocumentCommands::OpenFile(const QString& path, QString* error) {
    m_pages->setVisible(true);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        m_host.bringWindowToFront();
        return;
    }
    int open = -1;
    for (int i = 0; i < count(); ++i)
        if (tab(i)->path().compare(path, Qt::CaseInsensitive) == 0) {
            open = i;
            break;
        }
    ReadResult read;
    if (open < 0) {
        WaitCursor wait;
        read = readDocument(path);
        if (!read.error.isEmpty()) {
            m_host.bringWindowToFront();
            if (error)
                *error = read.error;
            else
                m_prompts.error(QStringLiteral("Cannot open %1: %2").arg(path, read.error));
            return;
        }
    }
    if (DocumentTab* a = active();
        a && startsUntitled(a->path(), Qt::CaseInsensitive) && !a->editor()->isModified()) {
        pmaClosePageClick();
        if (open >= 0)
            for (int i = 0; i < count(); ++i)
                if (tab(i)->path().compare(path, Qt::CaseInsensitive) == 0)
                    open = i;
    }
    if (open >= 0) {
        m_pages->setCurrentIndex(open);
        m_host.refreshSearchList();
        m_host.bringWindowToFront();
        return;
    }
    {
        WaitCursor wait;
        DocumentTab* t = createTab(fileNamePart(path), path);
        t->setRecordedTime(lastWriteTime(path));
        t->setEncoding(read.encoding);
        t->editor()->setTextLimit(0);
        t->editor()->loadBytes(read.bytes, read.encoding.utf8,
                               ScintillaEditor::detectLineEnd(read.bytes));
        t->editor()->setModified(false);
        m_host.attachEditor(t);
        t->editor()->giveFocus();
        m_host.setSaveCommandsEnabled(false);
        m_host.clearModifiedPanel();
        m_host.addRecent(path);
        m_host.EnableCommands();
    }
    m_host.bringWindowToFront();
}

void DocumentCommands::mmNewClick() {
    ++UntitledCount;
    m_pages->setVisible(true);
    const QString name = kUntitled + QString::number(UntitledCount);
    DocumentTab* t = createTab(name, name);
    t->editor()->setTextLimit(kNewDocumentLimit);
    t->editor()->setModified(false);
    m_host.attachEditor(t);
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
    const auto result = m_prompts.openFiles(req);
    if (!result)
        return;
    openFilterIndex = result->filterIndex;
    if (!result->files.isEmpty()) {
        openFileName = fileNamePart(result->files.first());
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
}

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
    removeTab(m_pages->indexOf(t));
    m_host.EnableCommands();
    if (count() == 0) {
        UntitledCount = 0;
        m_host.EnableCommands();
    }
    return true;
}

bool DocumentCommands::mmCloseAllClick() {
    m_host.showExplorerPage();
    m_host.setRefreshLists(false);
    bool all = true;
    for (int i = count() - 1; i >= 0; --i) {
        if (i >= count())
            continue;
        m_pages->setCurrentIndex(i);
        if (i == 0)
            m_host.setRefreshLists(true);
        if (!pmaClosePageClick())
            all = false;
    }
    m_host.setRefreshLists(true);
    return all;
}

bool DocumentCommands::writeDocument(DocumentTab* t, const QString& path, bool asRtf) {
    Q_UNUSED(asRtf);
    QByteArray data = t->editor()->bufferBytes();
    if (t->encoding().bom)
        data.prepend("\xEF\xBB\xBF");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_prompts.error(QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (QFileInfo::exists(path))
        file.setPermissions(QFile::permissions(path));
    file.write(data);
    if (!file.commit()) {
        m_prompts.error(QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool DocumentCommands::mmSaveClick() {
    DocumentTab* t = active();
    if (!t)
        return false;
    const QFileInfo info(t->path());
    if (!info.isFile())
        return mmSaveAsClick();
    const bool rtf = info.suffix().compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0;
    if (!writeDocument(t, t->path(), rtf))
        return false;
    t->editor()->setModified(false);
    t->setCaption(fileNamePart(t->path()));
    m_pages->setCaption(m_pages->indexOf(t), t->caption());
    m_host.setSaveCommandsEnabled(false);
    m_host.clearModifiedPanel();
    t->setRecordedTime(lastWriteTime(t->path()));
    return true;
}

bool DocumentCommands::mmSaveAsClick() {
    DocumentTab* t = active();
    if (!t)
        return false;
    QString folder = folderPart(t->path());
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) &&
        !folder.endsWith(QStringLiteral(":\\")))
        folder.chop(1);
    saveInitialDir = folder;
    Prompts::FileDialogRequest req;
    req.title = QStringLiteral("Pelmar Editor:                Save As");
    req.initialDir = folder;
    req.fileName = fileNamePart(t->path());
    req.defaultSuffix = QStringLiteral("src");
    req.filters = fileFilters();
    req.confirmOverwrite = true;
    const auto result = m_prompts.saveFile(req);
    if (!result || result->files.isEmpty())
        return false;
    const QString path = result->files.first();
    if (!writeDocument(t, path, false))
        return false;
    t->setCaption(fileNamePart(path));
    t->setPath(path);
    m_pages->setCaption(m_pages->indexOf(t), t->caption());
    t->editor()->setModified(false);
    m_host.clearModifiedPanel();
    m_host.addRecent(path);
    t->setRecordedTime(lastWriteTime(path));
    return true;
}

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
    // A file that is gone leaves the tab exactly as it was.
    if (!QFileInfo(path).isFile())
        return;
    const bool wasModified = t->editor()->isModified();
    t->editor()->setModified(false);
    t->setPath(QStringLiteral("UNTITLED"));
    OpenFile(path);
    // A file that could not be read leaves the tab as it was, too.
    if (m_pages->indexOf(t) >= 0) {
        t->setPath(path);
        t->editor()->setModified(wasModified);
    }
}
