#include "tape/PlotBuilder.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QMetaObject>

PlotBuilder::PlotBuilder(Runner runner, QObject* parent)
    : QObject(parent), m_runner(std::move(runner)) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(300);
    connect(&m_delay, &QTimer::timeout, this, &PlotBuilder::startPending);
}

PlotBuilder::~PlotBuilder() {
    m_delay.stop();
    for (const auto& job : m_jobs)
        job->stop = true;
    for (const auto& job : m_jobs)
        job->thread.join();
}

void PlotBuilder::schedule(SourceFunction source) {
    if (m_current)
        m_current->stop = true;
    m_current = nullptr;
    m_pending = std::move(source);
    m_delay.start();
}

void PlotBuilder::buildNow(SourceFunction source) {
    m_delay.stop();
    m_pending = std::move(source);
    startPending();
}

void PlotBuilder::cancel() {
    m_delay.stop();
    m_pending = nullptr;
    if (m_current)
        m_current->stop = true;
    m_current = nullptr;
}

void PlotBuilder::startPending() {
    if (m_current)
        m_current->stop = true;
    reap();
    if (!m_pending)
        return;
    Source source = m_pending();
    m_pending = nullptr;
    auto job = std::make_shared<Job>();
    m_current = job;
    m_jobs.push_back(job);
    Job* raw = job.get();
    job->thread = std::thread([this, raw, source = std::move(source), runner = m_runner] {
        QByteArray text = source.text;
        if (text.isNull() && !source.tapePath.isEmpty()) {
            RegularFile file(source.tapePath);
            file.readAll(text);
        }
        // A large tape's first picture is shown while its whole plot is built.
        const auto first = [this, raw, path = source.tapePath](std::shared_ptr<TapePlot> plot) {
            plot->tapePath = path;
            QMetaObject::invokeMethod(
                this,
                [this, raw, plot = std::shared_ptr<const TapePlot>(std::move(plot))] {
                    if (m_current.get() == raw)
                        Q_EMIT ready(plot);
                },
                Qt::QueuedConnection);
        };
        std::shared_ptr<TapePlot> plot;
        if (!raw->stop) {
            TapeRun run = runner(text, source.machine, &raw->stop);
            if (!raw->stop)
                plot = TapePlot::build(std::move(run), &raw->stop, first);
        }
        if (plot)
            plot->tapePath = source.tapePath;
        // Queued to this object: dropped unseen when it is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, raw, plot = std::shared_ptr<const TapePlot>(std::move(plot))] {
                const bool newest = m_current.get() == raw;
                if (newest)
                    m_current = nullptr;
                reap();
                if (newest && plot)
                    Q_EMIT ready(plot);
            },
            Qt::QueuedConnection);
        raw->finished = true;
    });
}

void PlotBuilder::reap() {
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if ((*it)->finished && *it != m_current) {
            (*it)->thread.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
}
