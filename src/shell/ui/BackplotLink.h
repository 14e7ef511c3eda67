#pragma once

#include "tape/PlotBuilder.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class BackplotPage;
class DocumentCommands;
class DocumentTab;

/// Keeps the backplot on the document in front: rebuilds it when the text changes (after a
/// pause in the typing, off the user-interface thread), follows the caret, and takes the
/// caret to a line the backplot names. Builds nothing while the backplot is hidden.
class BackplotLink : public QObject {
    Q_OBJECT
public:
    /// machine gives the machine the tapes are read for, asked at each build.
    BackplotLink(DocumentCommands& documents, BackplotPage* page, PlotBuilder::Runner runner,
                 std::function<TapeMachine()> machine, QObject* parent = nullptr);

    /// The document in front or its caret may have changed.
    void caretMoved();
    /// The text of the document in front changed.
    void textChanged();
    /// A document goes away.
    void documentClosing(DocumentTab* tab);
    /// The machine the tapes are read for may be another: the plot is built again.
    void machineChanged();
    /// The backplot was shown or hidden.
    void setShown(bool shown);
    PlotBuilder& builder() { return m_builder; }

private:
    void follow(DocumentTab* tab);
    void rebuild(bool now);
    /// Copies the next piece of the text to build from; the build starts once it is whole.
    void copyStep();
    void plotReady(std::shared_ptr<const TapePlot> plot);
    void goToLine(int line, const QString& tapePath, bool wholeLine);
    DocumentTab* tabOfPath(const QString& path) const;

    DocumentCommands& m_documents;
    BackplotPage* m_page;
    PlotBuilder m_builder;
    std::function<TapeMachine()> m_machine;
    /// The text is copied a megabyte a turn of the event loop, so that a key typed
    /// meanwhile waits for one piece, not for the whole of a large tape.
    QTimer m_copyTimer;
    QPointer<DocumentTab> m_copyTab;
    QByteArray m_copy;
    qint64 m_copied = 0;
    QPointer<DocumentTab> m_followed;
    QString m_followedPath;
    QString m_tapePath; ///< the tape beside a program; empty for the document's own text
    QString m_shownKey; ///< what the plot on show was built from
    bool m_shown = false;
};
