#pragma once

#include "app/history/HistorySource.h"
#include "history/HistoryStore.h"

namespace veltro {

// The history window's questions, answered by the history database. Header only: whoever owns
// the store (the program's start) makes one beside it; the window itself never sees the store.
class StoreHistorySource : public HistorySource
{
public:
    explicit StoreHistorySource(const history::HistoryStore& store) : m_store(store) {}

    QList<history::SatelliteSpan> satellites() const override { return m_store.satellites(); }
    QList<history::RunCounts> counts(int position) const override { return m_store.counts(position); }
    QList<history::HistoryEvent> events(int position, QDate since, QDate until) const override
    {
        return m_store.events(position, since, until);
    }
    QList<ChannelRow> changesBetween(int position, QDate first, QDate second) const override
    {
        return m_store.changesBetween(position, first, second);
    }

private:
    const history::HistoryStore& m_store;
};

} // namespace veltro
