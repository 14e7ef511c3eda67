/*
 * Turns editor changes into snapshots, and snapshots of earlier runs back into tabs. A change
 * starts a tab's timer; when it fires, or typing has gone on too long, snapshot() either starts a
 * piecewise copy, whose end leads to copied(), or takes the rich text directly. Both ways queue a
 * job on the writer, whose result comes back to written() through the event loop. The table of
 * watched tabs belongs to this object's thread, and its written flags decide which files are
 * removed when a tab is saved or closed or the watch ends. Once m_keep is set, those removals
 * stop.
 */
#include "recovery/ui/RecoveryWatch.h"

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/PiecewiseCopy.h"
#include "files/DocumentFile.h"
#include "files/FileTime.h"
#include "platform/PathRules.h"
#include "recovery/RecoveryWriter.h"

#include <QDateTime>
#include <QTimer>

namespace {

Prompts::RecoveryOffer offerOf(const RecoverySnapshot& s) {
    Prompts::RecoveryOffer offer;
    offer.document = s.untitled ? s.caption : s.path;
    offer.snapshotTime = s.snapshotTime;
    using OnDisk = Prompts::RecoveryOffer::OnDisk;
    if (s.untitled) {
        offer.onDisk = OnDisk::NewDocument;
    } else {
        const std::optional<FileTime> now = FileTime::of(s.path);
        // A file that exists while no time was recorded counts as changed, since an empty optional
        // equals no value.
        offer.onDisk = !now                    ? OnDisk::Missing
                       : now == s.recordedTime ? OnDisk::Unchanged
                                               : OnDisk::Changed;
    }
    return offer;
}

} // namespace

RecoveryWatch::RecoveryWatch(DocumentCommands& documents, Prompts& prompts, RecoveryStore store,
                             QObject* parent)
    : QObject(parent), m_documents(documents), m_prompts(prompts), m_store(std::move(store)),
      m_process(ProcessIdentity::current()) {
    m_writer = std::make_unique<RecoveryWriter>(
        m_store, [this](const QString& name, const QString& error) {
            // The outcome arrives on the writer's thread, while the tabs, timers and prompts
            // belong to this one, so the call is queued over.
            QMetaObject::invokeMethod(
                this, [this, name, error] { written(name, error); }, Qt::QueuedConnection);
        });
}

void RecoveryWatch::written(const QString& name, const QString& error) {
    if (error.isEmpty()) {
        m_failureTold = false;
        return;
    }
    // Comes before the m_failureTold check, so retries go on after the user has been told. A timer
    // already running will bring a snapshot anyway. The wait is at least a second: a quietMs of
    // 200 gives 1000, the default 2000 stays.
    for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it)
        if (it->name == name && it.key()->editor()->isModified() && !it->timer->isActive())
            it->timer->start(qMax(m_quietMs, 1000));
    if (m_failureTold)
        return;
    // Set before the prompt, so that a further failure delivered while it is open does not raise a
    // second one.
    m_failureTold = true;
    QString reason = error;
    if (!reason.endsWith(u'.'))
        reason += u'.';
    m_prompts.error(QStringLiteral("The text of modified documents cannot be kept in \"%1\": %2 "
                                   "Until it can, a crash loses what was typed since the last "
                                   "save; the editor keeps trying.")
                        .arg(m_store.folder(), reason));
}

RecoveryWatch::~RecoveryWatch() {
    // The program ends normally: what it kept is not needed again.
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend() && !m_keep; ++it)
        if (it->written)
            m_writer->remove(it->name);
    // Ends the writer while this object is still whole: the removals queued above are carried out
    // first, and the outcome callback still uses this.
    m_writer.reset();
}

void RecoveryWatch::setDelays(int quietMs, int longestMs) {
    m_quietMs = quietMs;
    m_longestMs = longestMs;
}

void RecoveryWatch::watch(DocumentTab* tab) {
    if (m_tabs.contains(tab))
        return;
    Watched w;
    w.name = RecoveryStore::newName();
    w.timer = new QTimer(this);
    w.timer->setSingleShot(true);
    connect(w.timer, &QTimer::timeout, this, [this, tab] { snapshot(tab); });
    ScintillaEditor* e = tab->editor();
    w.copy = new PiecewiseCopy(e, this);
    // Zero means no size was set, and the copy keeps its own.
    if (m_copyPiece > 0)
        w.copy->setPieceBytes(m_copyPiece);
    connect(w.copy, &PiecewiseCopy::done, this, [this, tab] { copied(tab); });
    m_tabs.insert(tab, w);
    connect(e, &QsciScintilla::textChanged, this, [this, tab] { changed(tab); });
    connect(e, &QsciScintilla::modificationChanged, this, [this, tab](bool) { changed(tab); });
    // By the time destroyed is emitted the tab is no longer a DocumentTab, so forget() may use the
    // pointer as a key and nothing more.
    connect(tab, &QObject::destroyed, this, [this, tab] { forget(tab); });
}

void RecoveryWatch::changed(DocumentTab* tab) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return;
    if (!tab->editor()->isModified()) {
        drop(tab);
        return;
    }
    // Marks the first change since the last snapshot; later changes leave it alone but restart the
    // timer. With the defaults, a key every second keeps the 2000 ms timer from firing, until the
    // first change at or past 30000 ms takes the snapshot itself.
    if (!it->pendingSince.isValid())
        it->pendingSince.start();
    if (it->pendingSince.elapsed() >= m_longestMs)
        snapshot(tab);
    else
        it->timer->start(m_quietMs);
}

void RecoveryWatch::snapshot(DocumentTab* tab) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return;
    // Both are cleared before the early returns, so the next change begins a new interval.
    it->timer->stop();
    it->pendingSince.invalidate();
    ScintillaEditor* e = tab->editor();
    if (!e->isModified() || e->isReadOnly())
        return;
    // Save As, which a new document goes through, always writes plain text.
    const QString path = tab->path();
    const bool untitled = PathRules::isUntitled(path, Qt::CaseInsensitive);
    if (untitled || !DocumentFile::savesAsRtf(tab->format(), path)) {
        // A copy under way takes in what was typed since it began.
        if (it->copy->running())
            return;
        try {
            it->copy->start(m_writer->takeSpare());
        } catch (const std::bad_alloc&) {
            // No room for a copy now: the next change tries again.
        }
        return;
    }
    // Rich text is taken in one go on this thread; the writer does the encoding.
    RecoveryWriter::Job job = jobOf(tab, it->name);
    job.asRtf = true;
    try {
        job.rich = e->richDocument();
    } catch (const std::bad_alloc&) {
        return;
    }
    // Set when the job is queued, not when it is on disk. A drop() right after still asks for the
    // removal, which the writer handles after any write of that name already begun.
    it->written = true;
    m_writer->write(std::move(job));
}

void RecoveryWatch::copied(DocumentTab* tab) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return;
    // The path, format and time are read at the end of the copy, so that they match the text it
    // delivers.
    RecoveryWriter::Job job = jobOf(tab, it->name);
    job.text = it->copy->take();
    it->written = true;
    m_writer->write(std::move(job));
}

// Leaves bodyFormat to encode() and bodySize to the store's write(). The process identity is what
// makes orphans() in another running instance pass this snapshot over.
RecoveryWriter::Job RecoveryWatch::jobOf(DocumentTab* tab, const QString& name) const {
    RecoveryWriter::Job job;
    job.name = name;
    RecoverySnapshot& s = job.snapshot;
    s.path = tab->path();
    s.caption = tab->caption();
    s.untitled = PathRules::isUntitled(s.path, Qt::CaseInsensitive);
    s.format = tab->format();
    s.recordedTime = tab->recordedTime();
    s.snapshotTime = QDateTime::currentDateTimeUtc();
    s.process = m_process;
    return job;
}

void RecoveryWatch::drop(DocumentTab* tab) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return;
    it->timer->stop();
    // A copy left running would end in copied() and queue a write after the removal below.
    it->copy->cancel();
    it->pendingSince.invalidate();
    if (it->written && !m_keep) {
        m_writer->remove(it->name);
        // The name stays, so the next modification writes to the same file name again.
        it->written = false;
    }
    releaseSpareWhenIdle();
}

void RecoveryWatch::releaseSpareWhenIdle() {
    // The spare buffer is worth its memory as long as some document has a snapshot that may be
    // taken again.
    for (const Watched& w : std::as_const(m_tabs))
        if (w.written)
            return;
    m_writer->releaseSpare();
}

void RecoveryWatch::forget(DocumentTab* tab) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return;
    if (it->written && !m_keep)
        m_writer->remove(it->name);
    // The watch is their parent, so without this they would outlive the tab, with handlers still
    // holding its pointer.
    delete it->timer;
    delete it->copy;
    m_tabs.erase(it);
    releaseSpareWhenIdle();
}

// Replaces the name watch() gave, so the tab has to be watched already. Marking it written makes
// saving or closing the document remove the recovered file.
void RecoveryWatch::adopt(DocumentTab* tab, const QString& name) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return;
    it->name = name;
    it->written = true;
    // Written again at once, it names this run as its keeper.
    snapshot(tab);
}

void RecoveryWatch::pathChanged(DocumentTab* tab) {
    // With a copy under way snapshot() starts no other, but copied() reads the path at the end and
    // so picks up the new one.
    if (m_tabs.contains(tab) && tab->editor()->isModified())
        snapshot(tab);
}

void RecoveryWatch::keepForNextStart() {
    for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
        if (it.key()->editor()->isModified())
            snapshot(it.key());
        // Completes the copy now instead of over later turns of the event loop, so that its job is
        // queued before the writer is flushed.
        it->copy->finish();
    }
    m_writer->flush();
    // From here on drop(), forget() and the destructor ask for no removals, so closing the tabs
    // leaves the files.
    m_keep = true;
}

void RecoveryWatch::flush() {
    for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
        // An active timer means changes no snapshot has taken in yet.
        if (it->timer->isActive())
            snapshot(it.key());
        it->copy->finish();
    }
    m_writer->flush();
}

void RecoveryWatch::setCopyPiece(qint64 bytes) {
    // Remembered for tabs watched later; the loop covers the present ones.
    m_copyPiece = bytes;
    for (const Watched& w : std::as_const(m_tabs))
        w.copy->setPieceBytes(bytes);
}

bool RecoveryWatch::copying(DocumentTab* tab) const {
    const auto it = m_tabs.constFind(tab);
    return it != m_tabs.cend() && it->copy->running();
}

QString RecoveryWatch::snapshotName(DocumentTab* tab) const {
    // A tab that is not watched gives an empty name.
    return m_tabs.value(tab).name;
}

void RecoveryWatch::offerRecovery() {
    const QList<RecoveryStore::Entry> found = m_store.orphans();
    if (found.isEmpty())
        return;
    QList<Prompts::RecoveryOffer> offers;
    for (const RecoveryStore::Entry& entry : found)
        offers << offerOf(entry.snapshot);
    const QList<Prompts::RecoveryAnswer> answers = m_prompts.chooseRecovery(offers);
    QStringList lost;
    // Answers match offers by position. An entry without an answer, or with one that is neither
    // Discard nor Recover, keeps its file for the next start.
    for (qsizetype i = 0; i < found.size() && i < answers.size(); ++i) {
        const RecoveryStore::Entry& entry = found[i];
        if (answers[i] == Prompts::RecoveryAnswer::Discard) {
            m_store.remove(entry.name);
        } else if (answers[i] == Prompts::RecoveryAnswer::Recover) {
            // Checked again here, since the file may have changed while the user was choosing.
            const std::optional<QByteArray> body = m_store.readBody(entry);
            if (!body) {
                lost << offers[i].document;
                continue;
            }
            const RecoverySnapshot& kept = entry.snapshot;
            // The document gets format, while bodyFormat just tells how to read the bytes: a
            // Windows-1252 document kept as UTF-8 is read as UTF-8 but opens as Windows-1252.
            RestoredDocument restored{kept.path,
                                      kept.caption,
                                      kept.untitled,
                                      kept.format,
                                      kept.recordedTime,
                                      kept.bodyFormat.rtf,
                                      kept.bodyFormat.rtf ? *body : kept.editorText(*body)};
            DocumentTab* tab = m_documents.openRecovered(restored);
            adopt(tab, entry.name);
        }
    }
    if (!lost.isEmpty())
        m_prompts.error(QStringLiteral("The kept text of these documents could not be read "
                                       "whole, and was set aside:\n") +
                        lost.join(QLatin1Char('\n')));
}
