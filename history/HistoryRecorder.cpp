#include "history/HistoryRecorder.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <algorithm>

namespace veltro::history {

// The store and what it needs, all used on the recorder's thread only.
class HistoryRecorder::Writer : public QObject
{
public:
    Writer(HistoryRecorder& recorder, QString filesFolder, QList<SeedBase> seeds)
        : m_recorder(recorder), m_filesFolder(std::move(filesFolder)), m_seeds(std::move(seeds))
    {}

    // The file, opened when it is not yet: at the start, and again after it could not be.
    bool ensureOpen()
    {
        if (!m_store)
            m_store = std::make_unique<HistoryStore>();
        if (m_store->isOpen())
            return true;
        if (const Outcome opened = m_store->open(m_filesFolder); !opened) {
            m_recorder.report(opened.error);
            return false;
        }
        if (m_store->isNew()) {
            if (const Outcome seeded = m_store->seedFromBases(m_filesFolder, m_seeds); !seeded)
                m_recorder.report(seeded.error);
        }
        return true;
    }

    void write(const RunRecord& run)
    {
        if (!ensureOpen())
            return;
        if (const Outcome recorded = m_store->record(run); !recorded) {
            m_recorder.report(recorded.error);
            return;
        }
        Q_EMIT m_recorder.recorded(run.position);
    }

    void writeUnchanged(int position, const QString& satelliteName, const QDateTime& at)
    {
        if (!ensureOpen())
            return;
        const QList<RunCounts> runs = m_store->counts(position);
        if (runs.isEmpty())
            return;
        RunRecord run;
        run.position = position;
        run.satelliteName = satelliteName;
        run.source = RunSource::Check;
        run.counts = runs.constLast();
        // The chart as the last run left it: the day of that run, or a later one, reads it.
        run.rows = m_store->chartAt(position, std::max(run.counts.at.date(), at.date()));
        run.counts.at = at;
        write(run);
    }

    // The connection goes on the thread that made it.
    void close() { m_store.reset(); }

private:
    HistoryRecorder& m_recorder;
    QString m_filesFolder;
    QList<SeedBase> m_seeds;
    std::unique_ptr<HistoryStore> m_store;
};

HistoryRecorder::HistoryRecorder(QString filesFolder, QList<SeedBase> seeds, QObject* parent)
    : QObject(parent), m_writer(new Writer(*this, std::move(filesFolder), std::move(seeds)))
{
    m_thread.setObjectName(QStringLiteral("history"));
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer] { writer->ensureOpen(); }, Qt::QueuedConnection);
}

HistoryRecorder::~HistoryRecorder()
{
    finish();
}

void HistoryRecorder::record(RunRecord run)
{
    if (m_finished)
        return;
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer, run = std::move(run)] { writer->write(run); }, Qt::QueuedConnection);
}

void HistoryRecorder::recordUnchanged(int position, const QString& satelliteName, const QDateTime& at)
{
    if (m_finished)
        return;
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer, position, satelliteName, at] { writer->writeUnchanged(position, satelliteName, at); },
        Qt::QueuedConnection);
}

void HistoryRecorder::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // Behind every run given, so that all of them are written before the thread ends.
    QMetaObject::invokeMethod(
        m_writer,
        [writer = m_writer] {
            writer->close();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread.wait();
}

QString HistoryRecorder::problem() const
{
    const QMutexLocker lock(&m_mutex);
    return m_problem;
}

void HistoryRecorder::report(const QString& error)
{
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_problem.isEmpty())
            return;
        m_problem = error;
    }
    Q_EMIT unavailable(error);
}

} // namespace veltro::history
