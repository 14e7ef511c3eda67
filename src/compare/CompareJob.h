#pragma once

#include "compare/CompareOptions.h"
#include "compare/CompareResult.h"
#include "compare/TextLines.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

/// One compare of two texts at a time, on a thread of its own so that the window goes on
/// while a large pair is compared. A new start stops the one under way, whose result is then
/// never reported; progress and the end come to the thread the job lives in.
class CompareJob : public QObject {
    Q_OBJECT
public:
    /// What a finished compare hands over: the lines of both texts and what differs.
    struct Outcome {
        TextLines a, b;
        CompareResult result;
    };

    explicit CompareJob(QObject* parent = nullptr);
    ~CompareJob() override;

    void start(QByteArray a, QByteArray b, const CompareOptions& options);
    /// Stops the compare under way; finished() comes with a stopped result.
    void stop();
    bool running() const { return m_running; }
    /// The last finished compare's outcome (empty before the first).
    const std::shared_ptr<const Outcome>& outcome() const { return m_outcome; }

Q_SIGNALS:
    void progress(int percent);
    void finished();

private:
    struct Run {
        std::atomic<bool> stop{false};
    };
    void join();

    std::thread m_thread;
    std::shared_ptr<Run> m_run;
    std::shared_ptr<const Outcome> m_outcome;
    bool m_running = false;
};
