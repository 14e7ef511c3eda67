#pragma once

#include "tape/TapeMachine.h"
#include "tape/TapePlot.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

/// Builds the backplot of a text off the user-interface thread: a change waits for the typing
/// to pause, a build under way is stopped when a newer text comes, and only the newest text's
/// plot is handed out.
class PlotBuilder : public QObject {
    Q_OBJECT
public:
    /// The interpreter: the moves of a text for a machine, stopping early (with any result)
    /// once stop is set.
    using Runner = std::function<TapeRun(QByteArrayView text, const TapeMachine& machine,
                                         const std::atomic<bool>* stop)>;
    /// What to build: the text itself, or a tape file read on the worker when text is null.
    struct Source {
        QByteArray text;
        QString tapePath;
        TapeMachine machine;
    };
    using SourceFunction = std::function<Source()>;

    explicit PlotBuilder(Runner runner, QObject* parent = nullptr);
    ~PlotBuilder() override;

    /// How long a change waits for the next one (milliseconds).
    void setDelay(int ms) { m_delay.setInterval(ms); }
    /// Builds from what source gives when the delay has passed without another call; a build
    /// under way is stopped at once.
    void schedule(SourceFunction source);
    /// Builds from source now, stopping any build under way.
    void buildNow(SourceFunction source);
    /// Stops what is under way or waiting; nothing is handed out for it.
    void cancel();
    /// True from a schedule() or buildNow() until its plot is handed out or cancelled.
    bool busy() const { return m_delay.isActive() || m_current != nullptr; }

Q_SIGNALS:
    /// The plot of the newest text. A large tape's first picture comes first (not complete),
    /// then its whole plot.
    void ready(std::shared_ptr<const TapePlot> plot);

private:
    struct Job {
        std::atomic<bool> stop = false;
        std::atomic<bool> finished = false;
        std::thread thread;
    };
    void startPending();
    void reap();

    Runner m_runner;
    QTimer m_delay;
    SourceFunction m_pending;
    std::shared_ptr<Job> m_current;
    std::vector<std::shared_ptr<Job>> m_jobs;
};
