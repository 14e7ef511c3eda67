#include "compare/CompareJob.h"

#include "compare/BlockCompare.h"

#include <QMetaObject>
#include <QPointer>

CompareJob::CompareJob(QObject* parent) : QObject(parent) {}

CompareJob::~CompareJob() {
    if (m_run)
        m_run->stop = true;
    join();
}

void CompareJob::join() {
    if (m_thread.joinable())
        m_thread.join();
}

void CompareJob::stop() {
    if (m_run)
        m_run->stop = true;
}

void CompareJob::start(QByteArray a, QByteArray b, const CompareOptions& options) {
    // The run under way stops within moments: it looks at its flag every few thousand lines.
    stop();
    join();
    auto run = std::make_shared<Run>();
    m_run = run;
    m_running = true;
    QPointer<CompareJob> self(this);
    m_thread = std::thread([self, run, a = std::move(a), b = std::move(b), options] {
        auto outcome = std::make_shared<Outcome>();
        outcome->a = TextLines(a);
        outcome->b = TextLines(b);
        BlockCompare compare(options);
        compare.setStop(&run->stop);
        CompareJob* job = self.data();
        compare.setProgress([job, run](int percent) {
            if (!run->stop)
                QMetaObject::invokeMethod(
                    job,
                    [job, run, percent] {
                        if (job->m_run == run)
                            Q_EMIT job->progress(percent);
                    },
                    Qt::QueuedConnection);
        });
        outcome->result = compare.run(outcome->a, outcome->b);
        QMetaObject::invokeMethod(
            job,
            [job, run, outcome] {
                if (job->m_run != run)
                    return; // a later start took its place
                job->m_running = false;
                job->m_outcome = outcome;
                Q_EMIT job->finished();
            },
            Qt::QueuedConnection);
    });
}

// Named here so that a build tree made before this file existed still runs moc on it.
#include "moc_CompareJob.cpp"
