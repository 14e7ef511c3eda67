#pragma once

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeOutline.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListView;
class QThread;
class QTimer;
class ScintillaEditor;
class TapeOutlineModel;

/// The side panel's "Outline" page: the structure of the tape in front, each entry a click
/// away from its line. It follows the document's edits: a while after the last one the
/// outline is built anew on a thread of its own, the one being built given up, and the entry
/// that was selected stays selected where it still stands.
class OutlinePage : public QWidget {
    Q_OBJECT
public:
    explicit OutlinePage(QWidget* parent = nullptr);
    ~OutlinePage() override;

    /// The document in front (nullptr: none); only tapes are outlined.
    void setDocument(ScintillaEditor* editor);
    void setDialectSource(std::function<TapeDialect(ScintillaEditor*)> source);

    QListView* list() const { return m_list; }
    TapeOutlineModel* model() const { return m_model; }
    /// True while an outline is being built.
    bool building() const { return m_building; }

    /// The wait after the last edit before the outline is built again.
    static constexpr int kSettleMs = 400;

Q_SIGNALS:
    /// An outline was built and is shown.
    void outlineShown();

protected:
    /// The outline is built while the page is shown: reading it takes a copy of the whole
    /// text, which a page nobody looks at need not cost.
    void showEvent(QShowEvent* e) override;

private:
    void scheduleBuild();
    void build();
    void show(std::vector<TapeOutline::Entry> entries, int generation);
    void jumpTo(int row);

    QLabel* m_caption;
    QListView* m_list;
    TapeOutlineModel* m_model;
    QTimer* m_settle;
    QPointer<ScintillaEditor> m_editor;
    QMetaObject::Connection m_changed;
    std::function<TapeDialect(ScintillaEditor*)> m_dialect;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::vector<QPointer<QThread>> m_workers;
    int m_generation = 0;
    bool m_building = false;
    /// The document changed while the page was hidden: it is read when the page shows.
    bool m_stale = false;
};
