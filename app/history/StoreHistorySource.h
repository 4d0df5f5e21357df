#pragma once

#include "app/history/HistorySource.h"
#include "history/HistoryStore.h"

#include <QString>

namespace veltro {

// The history window's questions, answered by the history database of the files folder, read
// on a connection of its own beside the recorder's. The file is opened at the first question
// rather than at the start: the recorder makes it on its thread, and until it is there (or
// while it cannot be read) the answers are empty and the next question tries again.
class StoreHistorySource : public HistorySource
{
public:
    explicit StoreHistorySource(QString filesFolder) : m_folder(std::move(filesFolder)) {}

    QList<history::SatelliteSpan> satellites() const override
    {
        return ready() ? m_store.satellites() : QList<history::SatelliteSpan>();
    }
    QList<history::RunCounts> counts(int position) const override
    {
        return ready() ? m_store.counts(position) : QList<history::RunCounts>();
    }
    QList<history::HistoryEvent> events(int position, QDate since, QDate until) const override
    {
        return ready() ? m_store.events(position, since, until) : QList<history::HistoryEvent>();
    }
    QList<ChannelRow> changesBetween(int position, QDate first, QDate second) const override
    {
        return ready() ? m_store.changesBetween(position, first, second) : QList<ChannelRow>();
    }

private:
    bool ready() const
    {
        return m_store.isOpen() || m_store.open(m_folder, history::HistoryStore::Access::ReadOnly).ok();
    }

    QString m_folder;
    mutable history::HistoryStore m_store;
};

} // namespace veltro
