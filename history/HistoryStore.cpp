#include "history/HistoryStore.h"

namespace veltro::history {

struct HistoryStore::State
{
    QString path;
};

HistoryStore::HistoryStore() : d(std::make_unique<State>()) {}
HistoryStore::~HistoryStore() = default;

QString historyFileName()
{
    return QStringLiteral("history.sqlite");
}

Outcome HistoryStore::open(const QString& filesFolder)
{
    d->path = filesFolder + historyFileName();
    return {};
}

QString HistoryStore::path() const { return d->path; }
bool HistoryStore::isOpen() const { return false; }
bool HistoryStore::isNew() const { return false; }
Outcome HistoryStore::record(const RunRecord&) { return {}; }
Outcome HistoryStore::seedFromBases(const QString&, const QList<SeedBase>&) { return {}; }
QList<SatelliteSpan> HistoryStore::satellites() const { return {}; }
QList<RunCounts> HistoryStore::counts(int) const { return {}; }
QList<HistoryEvent> HistoryStore::events(int, QDate, QDate) const { return {}; }
QList<ChannelRow> HistoryStore::changesBetween(int, QDate, QDate) const { return {}; }
QList<ChannelRow> HistoryStore::chartAt(int, QDate) const { return {}; }
int HistoryStore::currentVersion() { return 2; }

} // namespace veltro::history
