/*
 * Drives the compare view: it holds the two sides, starts a CompareJob on their texts and shows
 * the outcome in two panes that scroll together. compareDocument() and chooseOther() set the sides
 * up, and startCompare() hands over to the job, which reports back through finished(). Edits in a
 * compared document come in through watch() and compareSoon(), and refreshFromDocuments() then
 * reads the text again and restarts the job. m_shown, m_current and m_keepLine link these steps:
 * the result on show, the hunk jumped to, and the line to return to after the next compare. Copies
 * change the open document, never the pane, and the pane follows by that same refresh.
 */
#include "compare/ui/CompareWindow.h"

#include "compare/CompareSettings.h"
#include "compare/HunkCopy.h"
#include "compare/LineAlignment.h"
#include "compare/ui/ComparePane.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "platform/NativeName.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// Lines shown above a difference jumped to.
constexpr int kContextAbove = 3;
/// How long the window waits after an edit in a compared document before it compares again.
constexpr int kAgainAfterMs = 400;

// Two arrays that share one buffer are found equal without reading it, which is the usual case
// when nothing was edited. The sizes go first, as they rule out most changed texts at once.
bool sameText(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// The line end that copied lines get in the target document; LF stands in for a value outside the
// three.
QByteArray lineEndOf(const ScintillaEditor* e) {
    switch (e->lineEnd()) {
    case ScintillaEditor::LineEnd::CrLf:
        return "\r\n";
    case ScintillaEditor::LineEnd::Lf:
        return "\n";
    case ScintillaEditor::LineEnd::Cr:
        return "\r";
    }
    return "\n";
}

} // namespace

CompareWindow::CompareWindow(DocumentCommands& documents, RecoveryWatch* recovery, Prompts& prompts,
                             SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_documents(documents), m_prompts(prompts), m_settings(settings),
      m_sources(documents, recovery, prompts) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare"));
    // Comes before the connections below, since the slots they lead to use the widgets made here.
    buildWindow();
    m_again = new QTimer(this);
    m_again->setSingleShot(true);
    m_again->setInterval(kAgainAfterMs);
    connect(m_again, &QTimer::timeout, this, &CompareWindow::refreshFromDocuments);
    connect(&m_job, &CompareJob::progress, this, &CompareWindow::showProgress);
    connect(&m_job, &CompareJob::finished, this, &CompareWindow::finished);
    resize(1100, 700);
}

CompareWindow::~CompareWindow() = default;

// Each switch reports to switchesChanged(), whether the user or setOptions() toggles it.
QCheckBox* CompareWindow::addSwitch(const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    connect(box, &QCheckBox::toggled, this, &CompareWindow::switchesChanged);
    return box;
}

void CompareWindow::buildWindow() {
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("Compare with:"), this));
    m_with = new QComboBox(this);
    m_with->setObjectName(QStringLiteral("CompareWith"));
    m_with->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is sent for the user's choice only, so clearing, filling or setting the list in
    // code does not call chooseOther() again.
    connect(m_with, &QComboBox::activated, this, [this](int index) { chooseOther(index); });
    top->addWidget(m_with, 1);
    auto button = [this, top](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    m_previous = button("PreviousDifference", QStringLiteral("Previous"),
                        QStringLiteral("The previous difference (Alt+Up, Shift+F8)"));
    m_next = button("NextDifference", QStringLiteral("Next"),
                    QStringLiteral("The next difference (Alt+Down, F8)"));
    m_toRight = button("CopyToRight", QStringLiteral("Copy to Right"),
                       QStringLiteral("Put the left side's lines of this difference in place of "
                                      "the right side's (Alt+Right)"));
    m_toLeft = button("CopyToLeft", QStringLiteral("Copy to Left"),
                      QStringLiteral("Put the right side's lines of this difference in place of "
                                     "the left side's (Alt+Left)"));
    m_undo = button("UndoCopy", QStringLiteral("Undo"),
                    QStringLiteral("Take the last copy back (Ctrl+Z)"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("DifferenceCount"));
    m_count->setMinimumWidth(150);
    top->addWidget(m_count);
    column->addLayout(top);

    auto* switches = new QHBoxLayout();
    m_numbers = addSwitch("IgnoreNumbers", QStringLiteral("Ignore N numbers"),
                          QStringLiteral("Leave the N sequence numbers out"));
    m_blanks = addSwitch("IgnoreBlanks", QStringLiteral("Ignore blanks"),
                         QStringLiteral("Leave blanks and tabs out"));
    m_comments = addSwitch("IgnoreComments", QStringLiteral("Ignore comments"),
                           QStringLiteral("Leave the comments out"));
    m_byValue = addSwitch("ByValue", QStringLiteral("Numbers by value"),
                          QStringLiteral("X3.1, X3.100 and X03.1 are the same, within the "
                                         "tolerance"));
    m_tolerance = new QDoubleSpinBox(this);
    m_tolerance->setObjectName(QStringLiteral("Tolerance"));
    m_tolerance->setDecimals(4);
    m_tolerance->setRange(0, 1000);
    m_tolerance->setSingleStep(0.001);
    m_tolerance->setToolTip(QStringLiteral("Numbers this close are the same"));
    connect(m_tolerance, &QDoubleSpinBox::valueChanged, this, &CompareWindow::switchesChanged);
    m_feeds = addSwitch("IgnoreFeeds", QStringLiteral("Ignore feeds and speeds"),
                        QStringLiteral("Leave the F and S words out"));
    m_case = addSwitch("IgnoreCase", QStringLiteral("Ignore case"),
                       QStringLiteral("Upper and lower case letters are the same"));
    m_lineEnds = addSwitch("LineEnds", QStringLiteral("Line ends"),
                           QStringLiteral("CR LF, LF and CR count as differences"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_numbers, m_blanks, m_comments, m_byValue,
                                                      m_tolerance, m_feeds, m_case, m_lineEnds})
        switches->addWidget(w);
    switches->addStretch(1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("CompareProgress"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(200);
    switches->addWidget(m_progress);
    m_stop = new QPushButton(QStringLiteral("Stop"), this);
    m_stop->setObjectName(QStringLiteral("StopCompare"));
    m_stop->setAutoDefault(false);
    switches->addWidget(m_stop);
    column->addLayout(switches);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_left = new ComparePane(true, split);
    m_right = new ComparePane(false, split);
    split->addWidget(m_left);
    split->addWidget(m_right);
    column->addWidget(split, 1);

    connect(m_previous, &QPushButton::clicked, this, &CompareWindow::previousDifference);
    connect(m_next, &QPushButton::clicked, this, &CompareWindow::nextDifference);
    connect(m_toRight, &QPushButton::clicked, this, [this] { copyHunk(true); });
    connect(m_toLeft, &QPushButton::clicked, this, [this] { copyHunk(false); });
    connect(m_undo, &QPushButton::clicked, this, &CompareWindow::undoCopy);
    connect(m_stop, &QPushButton::clicked, this, &CompareWindow::stop);
    // The window context lets these keys work wherever in the window the focus is, the editors
    // included.
    auto key = [this](QKeySequence k, auto slot) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::ALT | Qt::Key_Down), &CompareWindow::nextDifference);
    key(QKeySequence(Qt::Key_F8), &CompareWindow::nextDifference);
    key(QKeySequence(Qt::ALT | Qt::Key_Up), &CompareWindow::previousDifference);
    key(QKeySequence(Qt::SHIFT | Qt::Key_F8), &CompareWindow::previousDifference);
    key(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { copyHunk(true); });
    key(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { copyHunk(false); });
    key(QKeySequence(QKeySequence::Undo), &CompareWindow::undoCopy);
    key(QKeySequence(Qt::Key_Escape), &QWidget::close);

    // Each side follows the other: the line beside the top line comes to the top. Scintilla
    // tells of a scroll once it has drawn it, whatever moved it (keys, wheel, scroll bar).
    for (bool fromFirst : {true, false}) {
        ComparePane* from = fromFirst ? m_left : m_right;
        ComparePane* to = fromFirst ? m_right : m_left;
        connect(from->editor(), &QsciScintillaBase::SCN_UPDATEUI, this,
                [this, from, to, fromFirst](int updated) {
                    if (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL)
                        follow(from, to, fromFirst);
                    // The sideways offset is passed on as it is; only the vertical position has to
                    // be mapped through the hunks.
                    if (updated & QsciScintillaBase::SC_UPDATE_H_SCROLL)
                        to->editor()->SendScintilla(
                            QsciScintillaBase::SCI_SETXOFFSET,
                            from->editor()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET));
                });
    }
    // Sets the starting state, with no result and no job. The timer does not exist yet at this
    // point; see the order of tests in updateControls().
    updateControls();
}

CompareOptions CompareWindow::options() const {
    CompareOptions o;
    o.ignoreNumbers = m_numbers->isChecked();
    o.ignoreBlanks = m_blanks->isChecked();
    o.ignoreComments = m_comments->isChecked();
    o.byValue = m_byValue->isChecked();
    o.tolerance = m_tolerance->value();
    o.ignoreFeeds = m_feeds->isChecked();
    o.ignoreCase = m_case->isChecked();
    o.lineEnds = m_lineEnds->isChecked();
    return o;
}

// Setting the widgets sends a signal for each one that changes. The flag makes switchesChanged()
// ignore those, so that one call at the end saves and compares once. A caller that has already
// raised the flag keeps it raised and gets no compare.
void CompareWindow::setOptions(const CompareOptions& o) {
    const bool wasSetting = m_settingOptions;
    m_settingOptions = true;
    m_numbers->setChecked(o.ignoreNumbers);
    m_blanks->setChecked(o.ignoreBlanks);
    m_comments->setChecked(o.ignoreComments);
    m_byValue->setChecked(o.byValue);
    m_tolerance->setValue(o.tolerance);
    m_feeds->setChecked(o.ignoreFeeds);
    m_case->setChecked(o.ignoreCase);
    m_lineEnds->setChecked(o.lineEnds);
    m_settingOptions = wasSetting;
    if (!m_settingOptions)
        switchesChanged();
}

void CompareWindow::switchesChanged() {
    // Stands before the early return, because the tolerance box must follow its switch even while
    // options are being set.
    m_tolerance->setEnabled(m_byValue->isChecked());
    if (m_settingOptions)
        return;
    const CompareOptions o = options();
    // Tapes keep the whole set of options. For other texts the tolerance alone is saved, and
    // chooseOther() starts them with the remaining switches at their defaults.
    if (m_tapes)
        CompareSettings::saveTapeOptions(m_settings, o);
    else
        m_settings.WriteText(QLatin1String(CompareSettings::Section), QStringLiteral("Tolerance"),
                             QString::number(o.tolerance));
    // Remembers where the user is, as the new options may give other hunks and m_current would
    // then point at a different one.
    if (m_shown && m_current >= 0)
        m_keepLine = m_left->partStart(m_shown->result.hunks[size_t(m_current)]);
    startCompare();
}

void CompareWindow::fillChoices() {
    // The list box and m_choices are filled in the same order, so a row of one is an index into
    // the other. Change them together.
    m_choices = m_sources.choicesFor(m_document);
    m_with->clear();
    for (const CompareSources::Choice& c : m_choices)
        m_with->addItem(NativeName::shown(c.caption));
}

bool CompareWindow::compareDocument(DocumentTab* document) {
    if (!document)
        return false;
    m_document = document;
    // Undo must not reach into a document of the compare before.
    m_lastCopyInto = nullptr;
    // No choice is in force yet. If the first load fails, the list then shows none as chosen.
    m_chosen = -1;
    m_a = CompareSources::sideOf(document);
    fillChoices();
    return chooseOther(m_sources.defaultChoice(m_choices, document));
}

// Loads the other side first and changes the window only when that worked, so a cancelled dialog
// or an unreadable file leaves the current compare as it was. True means that a compare was
// started, not that it is done.
bool CompareWindow::chooseOther(int index) {
    if (!m_document || index < 0 || index >= m_choices.size())
        return false;
    QString error;
    std::optional<CompareSide> side = m_sources.load(m_choices[index], m_document, &error);
    if (!side) {
        // An empty error means the user cancelled, which needs no message.
        if (!error.isEmpty())
            m_prompts.error(error);
        // The compare shown stays, and so does its choice in the list.
        m_with->setCurrentIndex(m_chosen);
        return false;
    }
    // Read again, because the document may have been edited since compareDocument() took its text.
    m_a = CompareSources::sideOf(m_document);
    m_b = *side;
    m_chosen = index;
    m_with->setCurrentIndex(index);
    // One tape is enough to use the tape options for both.
    m_tapes = m_a.language == ColourLanguage::Tape || m_b.language == ColourLanguage::Tape;
    CompareOptions o;
    if (m_tapes)
        o = CompareSettings::tapeOptions(m_settings);
    else
        o.tolerance = CompareSettings::tolerance(m_settings);
    // Held up around setOptions() so that loading the saved options neither writes them back nor
    // starts a compare on the old pane texts.
    m_settingOptions = true;
    setOptions(o);
    m_settingOptions = false;
    // Needed as well as the line in switchesChanged(): when the switch already has the wanted
    // state it sends no signal.
    m_tolerance->setEnabled(o.byValue);
    for (ComparePane* pane : {m_left, m_right}) {
        const CompareSide& s = pane == m_left ? m_a : m_b;
        ScintillaEditor* e = pane->editor();
        e->applyAppearance(m_documents.editorDefaults);
        e->setStatementWords(m_documents.statementWords);
        // The marks colour the lines' backgrounds: the caret line's colour would hide one.
        ScintillaEditor::ViewOptions view = m_documents.editorView;
        view.currentLine = false;
        e->applyView(view);
        e->setColourLanguage(s.language);
        pane->setCaption(NativeName::shown(s.caption));
        // Comes after the settings above, so that the markers and the margin are defined on top of
        // them.
        pane->showText(s.text);
    }
    watch(m_a.tab);
    watch(m_b.tab);
    setWindowTitle(QStringLiteral("Compare - ") + NativeName::shown(m_a.caption));
    // The old result's line numbers do not fit the new texts. Without a result, scrolling
    // together, jumping and copying do nothing until finished() brings one.
    m_shown.reset();
    m_keepLine = -1;
    m_current = -1;
    show();
    raise();
    activateWindow();
    startCompare();
    return true;
}

void CompareWindow::watch(DocumentTab* tab) {
    // A side from a file or a snapshot has no document to watch.
    if (!tab)
        return;
    // Once per document: an edit there (a copy, an Undo, typing) makes the compare stale.
    connect(tab->editor(), &QsciScintilla::textChanged, this, &CompareWindow::compareSoon,
            Qt::UniqueConnection);
}

void CompareWindow::compareSoon() {
    if (!isVisible())
        return;
    // Starting a running timer begins its wait anew, so a burst of typing gives one compare: edits
    // at 0 and 300 ms lead to one at 700 ms. While it waits, updateControls() turns the copy
    // buttons off, as the result is out of date.
    m_again->start();
    updateControls();
}

// Reached from the timer, and directly after a copy or an undo. In the second case the edit has
// already started the timer through textChanged, and the stop here saves a second compare of the
// same text.
void CompareWindow::refreshFromDocuments() {
    m_again->stop();
    if (!isVisible())
        return;
    for (ComparePane* pane : {m_left, m_right}) {
        CompareSide& s = pane == m_left ? m_a : m_b;
        // Sides without a tab keep the text they were loaded with.
        if (!s.tab)
            continue;
        const QByteArray now = s.tab->editor()->bufferBytes();
        // An unchanged side is not loaded again and keeps its marks until the new result comes.
        if (sameText(now, s.text))
            continue;
        s.text = now;
        pane->showText(s.text);
    }
    startCompare();
}

void CompareWindow::startCompare() {
    // The job starts before updateControls() runs, which asks whether it is running. The old
    // m_shown stays in place meanwhile, so the user can still move between the differences.
    m_job.start(m_a.text, m_b.text, options());
    m_progress->setValue(0);
    m_count->setText(QStringLiteral("Comparing..."));
    updateControls();
}

void CompareWindow::stop() {
    m_job.stop();
}

void CompareWindow::showProgress(int percent) {
    m_progress->setValue(percent);
}

// The pointer belongs to m_shown and is good only until the next result replaces it or the sides
// change. Null when there is no result.
const CompareResult* CompareWindow::result() const {
    return m_shown ? &m_shown->result : nullptr;
}

void CompareWindow::finished() {
    const std::shared_ptr<const CompareJob::Outcome> outcome = m_job.outcome();
    // A stopped compare has no whole result, so the old one goes too, and an empty result clears
    // the marks of both panes.
    if (!outcome || outcome->result.stopped) {
        m_count->setText(QStringLiteral("Stopped"));
        m_shown.reset();
        m_current = -1;
        for (ComparePane* pane : {m_left, m_right})
            pane->showMarks(CompareResult());
        updateControls();
        return;
    }
    // Sharing the outcome keeps its two texts alive along with its hunks; copyHunk() takes its
    // lines from them.
    m_shown = outcome;
    const CompareResult& r = outcome->result;
    m_left->showMarks(r);
    m_right->showMarks(r);
    m_current = -1;
    if (!r.hunks.empty()) {
        // Taken and cleared at once, so that it serves one compare. The line counts on the left
        // side; without one the view starts at the first difference.
        const int keep = m_keepLine;
        m_keepLine = -1;
        const int k = keep >= 0 ? LineAlignment(&r.hunks).hunkAtOrAfter(keep, true) : 0;
        // After a copy at the last difference there may be none further down. An index past the
        // end becomes the last one: with 3 hunks, 3 becomes 2.
        jumpTo(std::min(k, int(r.hunks.size()) - 1));
    }
    updateControls();
    Q_EMIT compared();
}

void CompareWindow::scrollTo(ComparePane* pane, int line) {
    ScintillaEditor* e = pane->editor();
    line = std::max(0, line);
    // A pane already there sends no scroll report. Were m_placed set all the same, it would stay
    // behind and could swallow a later scroll of the user's to that line.
    if (e->firstVisibleLine() == line)
        return;
    // Its own report of this scroll is not the user's: it must not move the other side back.
    m_placed[pane == m_left ? 0 : 1] = line;
    e->setFirstVisibleLine(line);
}

void CompareWindow::follow(ComparePane* from, ComparePane* to, bool fromFirst) {
    int& placed = m_placed[fromFirst ? 0 : 1];
    const int line = from->editor()->firstVisibleLine();
    if (placed >= 0) {
        const bool ours = placed == line;
        // The note counts for one report only. A report of another line is taken as a new scroll
        // and followed.
        placed = -1;
        if (ours)
            return;
    }
    if (!m_shown)
        return;
    scrollTo(to, LineAlignment(&m_shown->result.hunks).counterpart(line, fromFirst));
}

// Places both panes itself instead of moving one and letting the other follow, so each shows its
// own part of the hunk. An index out of range changes nothing.
void CompareWindow::jumpTo(int hunk) {
    if (!m_shown || hunk < 0 || hunk >= int(m_shown->result.hunks.size()))
        return;
    m_current = hunk;
    const CompareHunk& h = m_shown->result.hunks[size_t(hunk)];
    for (ComparePane* pane : {m_left, m_right}) {
        ScintillaEditor* e = pane->editor();
        const int line = pane->partStart(h);
        e->setCursorPosition(std::min(line, std::max(0, e->lines() - 1)), 0);
        scrollTo(pane, line - kContextAbove);
        pane->markCurrent(m_shown->result, hunk);
    }
    updateControls();
}

void CompareWindow::nextDifference() {
    if (!m_shown || m_shown->result.hunks.empty())
        return;
    const int n = int(m_shown->result.hunks.size());
    // Without a current difference the search begins at the left pane's top line, so it goes on
    // from what the user is looking at.
    const int k = m_current >= 0 ? m_current + 1
                                 : LineAlignment(&m_shown->result.hunks)
                                       .hunkAtOrAfter(m_left->editor()->firstVisibleLine(), true);
    // No wrapping round at the end: the beep says so and the current difference stays.
    if (k >= n) {
        m_prompts.beep();
        return;
    }
    jumpTo(k);
}

void CompareWindow::previousDifference() {
    if (!m_shown || m_shown->result.hunks.empty())
        return;
    // Without a current difference, this is the one before the first found at or after the top
    // line. It is -1 when nothing lies above.
    const int k = m_current >= 0
                      ? m_current - 1
                      : LineAlignment(&m_shown->result.hunks)
                                .hunkAtOrAfter(m_left->editor()->firstVisibleLine(), true) -
                            1;
    if (k < 0) {
        m_prompts.beep();
        return;
    }
    jumpTo(k);
}

bool CompareWindow::sideEditable(const CompareSide& side) const {
    // The pointer is null for a file or a snapshot, and also once the document has been closed.
    return side.tab && !side.tab->editor()->isReadOnly();
}

// Replaces the target side's part of the current hunk in its open document. It does nothing while
// a compare runs or waits, because the hunk's line numbers hold only for the texts that were
// compared.
void CompareWindow::copyHunk(bool toRight) {
    CompareSide& target = toRight ? m_b : m_a;
    if (!m_shown || m_current < 0 || m_job.running() || m_again->isActive() ||
        !sideEditable(target))
        return;
    const CompareHunk h = m_shown->result.hunks[size_t(m_current)];
    ScintillaEditor* e = target.tab->editor();
    // The compare must be of the text the document holds now.
    if (!sameText(e->bufferBytes(), target.text))
        return;
    // The target's compared text goes first and the source's second, so the two swap with the
    // direction.
    HunkCopy::apply(*e, toRight ? m_shown->b : m_shown->a, toRight ? m_shown->a : m_shown->b, h,
                    toRight, lineEndOf(e));
    m_lastCopyInto = target.tab;
    // The left side's start is kept whichever way the copy went, as finished() looks for it on
    // that side. The copied hunk should then be gone, and the view moves on to the next.
    m_keepLine = h.aStart;
    // Compares at once instead of waiting for the timer.
    refreshFromDocuments();
}

// Uses the document's own undo, which takes back its latest step. If the user typed there after
// the copy, that typing goes first.
void CompareWindow::undoCopy() {
    if (!m_lastCopyInto || !m_lastCopyInto->editor()->canUndo())
        return;
    if (m_shown && m_current >= 0)
        m_keepLine = m_shown->result.hunks[size_t(m_current)].aStart;
    m_lastCopyInto->editor()->undo();
    refreshFromDocuments();
}

QString CompareWindow::countText() const {
    return m_count->text();
}

void CompareWindow::updateControls() {
    const bool running = m_job.running();
    // The order of these tests matters: buildWindow() gets here before the constructor has made
    // m_again, and the empty m_shown keeps the timer from being touched.
    const bool ready = m_shown && !running && !m_again->isActive();
    const int n = m_shown ? int(m_shown->result.hunks.size()) : 0;
    m_progress->setVisible(running);
    m_stop->setVisible(running);
    // Moving about needs only hunks, so it stays possible while a new compare runs; copying needs
    // a result that is up to date.
    m_previous->setEnabled(n > 0);
    m_next->setEnabled(n > 0);
    m_toRight->setEnabled(ready && m_current >= 0 && sideEditable(m_b));
    m_toLeft->setEnabled(ready && m_current >= 0 && sideEditable(m_a));
    m_undo->setEnabled(m_lastCopyInto && m_lastCopyInto->editor()->canUndo());
    // Leaves "Comparing..." or "Stopped" standing, as set by startCompare() and finished().
    if (!m_shown || running)
        return;
    // Hunks count from 0 and the label from 1: a current index of 2 among 5 reads "Difference 3 of
    // 5".
    if (n == 0)
        m_count->setText(QStringLiteral("No differences"));
    else if (m_current >= 0)
        m_count->setText(QStringLiteral("Difference %1 of %2").arg(m_current + 1).arg(n));
    else
        m_count->setText(n == 1 ? QStringLiteral("1 difference")
                                : QStringLiteral("%1 differences").arg(n));
}

// Ends the work that a closed window has no use for. Edits made later in the documents do not
// start it again, since compareSoon() checks that the window is visible.
void CompareWindow::closeEvent(QCloseEvent* e) {
    m_job.stop();
    m_again->stop();
    QWidget::closeEvent(e);
}

// Named here so that a build tree made before this file existed still runs moc on it.
#include "moc_CompareWindow.cpp"
