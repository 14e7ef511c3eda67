/*
 * Keeps a list of a tape's structure in step with the editor in front, without holding up typing.
 * Setting a document, a pause after edits, or the page being shown leads to build(), which copies
 * the text and reads it on a worker thread. The worker queues its entries back to show() on the
 * page's own thread, which fills the model and restores the selection. A stop flag for each build
 * and a running generation number keep a superseded reading from replacing a newer one.
 */
#include "tape/ui/OutlinePage.h"

#include "documents/ui/ScintillaEditor.h"
#include "searchlist/ResultNavigation.h"
#include "tape/ui/TapeOutlineModel.h"

#include <QLabel>
#include <QListView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

OutlinePage::OutlinePage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("OutlineCaption"));
    m_caption->setWordWrap(true);
    column->addWidget(m_caption);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("OutlineList"));
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new TapeOutlineModel(this);
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &OutlinePage::build);
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { jumpTo(index.row()); });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex& index) { jumpTo(index.row()); });
    // Comes last because it uses the caption, model and timer made above; it puts up the first
    // caption.
    setDocument(nullptr);
}

// The flag is raised before waiting so that the reader can give up early. The wait is needed
// because the worker's code uses this page as the target of its call.
OutlinePage::~OutlinePage() {
    if (m_stop)
        m_stop->store(true);
    // A reader still running would hand its outline to this page: it ends first.
    for (const QPointer<QThread>& worker : m_workers)
        if (worker)
            worker->wait();
}

void OutlinePage::setDialectSource(std::function<TapeDialect(ScintillaEditor*)> source) {
    m_dialect = std::move(source);
}

void OutlinePage::setDocument(ScintillaEditor* editor) {
    if (editor && editor->colourLanguage() != ColourLanguage::Tape)
        editor = nullptr;
    // The same tape again keeps its list and selection. A null editor goes on even when m_editor
    // is null already: the editor may have been destroyed, which empties the QPointer but leaves
    // its entries in the model.
    if (editor == m_editor && editor)
        return;
    disconnect(m_changed);
    m_editor = editor;
    // Emptying the model also drops the current row, so a selection made in one document is not
    // looked for in the next.
    m_model->setEntries({});
    if (!editor) {
        if (m_stop)
            m_stop->store(true);
        m_settle->stop();
        m_building = false;
        m_caption->setText(QStringLiteral("The outline lists the tape (.tap) in front."));
        m_caption->setVisible(true);
        return;
    }
    m_changed = connect(editor, &QsciScintilla::textChanged, this, &OutlinePage::scheduleBuild);
    build();
}

void OutlinePage::scheduleBuild() {
    // Starting a running timer begins its wait again: with edits at 0, 300 and 600 ms, the single
    // build comes at about 1000 ms.
    m_settle->start();
}

void OutlinePage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_stale)
        build();
}

void OutlinePage::build() {
    m_stale = false;
    if (!m_editor)
        return;
    if (!isVisible()) {
        // A build under way would show what the page no longer holds.
        if (m_stop)
            m_stop->store(true);
        m_building = false;
        m_stale = true;
        return;
    }
    if (m_stop)
        m_stop->store(true);
    // Each build gets a flag of its own. Clearing the old one for reuse could set a cancelled
    // worker going again, since that worker still shares it.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    // The flag cannot call back a result that is already queued, so show() also compares this
    // number.
    const int generation = ++m_generation;
    m_building = true;
    m_caption->setText(QStringLiteral("Reading the tape..."));
    m_caption->setVisible(true);
    // The copy is taken here, on the user-interface thread; the reading goes on beside it.
    auto bytes = std::make_shared<QByteArray>(m_editor->copyOfBytes());
    const TapeDialect dialect = m_dialect ? m_dialect(m_editor) : TapeDialect{};
    // The worker gets its own copies or shares of what it reads and touches no member of the page;
    // `this` serves only as the target of the queued call.
    QThread* worker = QThread::create([this, bytes, dialect, stop = m_stop, generation] {
        std::vector<TapeOutline::Entry> entries = TapeOutline::build(*bytes, dialect, stop.get());
        if (stop->load())
            return;
        // Queued, so that the model and the widgets change on the page's thread and not on the
        // worker's.
        QMetaObject::invokeMethod(
            this,
            [this, entries = std::move(entries), generation]() mutable {
                show(std::move(entries), generation);
            },
            Qt::QueuedConnection);
    });
    // Deleting the finished thread empties its QPointer in m_workers, which lets the next build
    // drop that entry and keeps the list from growing.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_workers.erase(std::remove_if(m_workers.begin(), m_workers.end(),
                                   [](const QPointer<QThread>& w) { return w.isNull(); }),
                    m_workers.end());
    m_workers.push_back(worker);
    worker->start();
}

void OutlinePage::show(std::vector<TapeOutline::Entry> entries, int generation) {
    // A result queued as generation 3 is dropped here once build 4 has begun, as is one whose
    // editor is gone.
    if (generation != m_generation || !m_editor)
        return;
    m_building = false;
    const QModelIndex current = m_list->currentIndex();
    std::optional<TapeOutline::Entry> selected;
    // Copied before the model is refilled, since the reset replaces the entries and clears the
    // current index.
    if (current.isValid())
        selected = m_model->entries()[size_t(current.row())];
    m_model->setEntries(std::move(entries));
    m_caption->setText(m_model->rowCount() ? QString()
                                           : QStringLiteral("The tape holds nothing to outline."));
    m_caption->setVisible(!m_caption->text().isEmpty());
    if (selected) {
        // The line may have moved with the edits, so the entry is found by kind and text. Setting
        // the current index does not emit clicked or activated, so the editor stays where it is.
        const int row = m_model->rowLike(*selected);
        if (row >= 0)
            m_list->setCurrentIndex(m_model->index(row));
    }
    Q_EMIT outlineShown();
}

void OutlinePage::jumpTo(int row) {
    if (!m_editor || row < 0 || row >= m_model->rowCount())
        return;
    goToLineNumber(*m_editor, m_model->entries()[size_t(row)].line + 1);
}
