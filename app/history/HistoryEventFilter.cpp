/*
 * Keeps the rows whose folded text contains the folded search text; both sides go through
 * FindFilterModel::folded, so they compare in one form.
 */
#include "app/history/HistoryEventFilter.h"

#include "app/history/HistoryEventModel.h"
#include "table/FindFilterModel.h"

namespace veltro {

HistoryEventFilter::HistoryEventFilter(HistoryEventModel& events, QObject* parent)
    : QSortFilterProxyModel(parent), m_events(events)
{
    setSourceModel(&events);
}

void HistoryEventFilter::setText(const QString& text)
{
    QString folded = FindFilterModel::folded(text);
    // Text that folds to the form already held changes no row's answer, so the refiltering is
    // skipped.
    if (folded == m_foldedText)
        return;
    m_foldedText = std::move(folded);
    invalidateRowsFilter();
}

bool HistoryEventFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_foldedText.isEmpty() || sourceParent.isValid())
        return true;
    return m_events.foldedText(sourceRow).contains(m_foldedText);
}

} // namespace veltro
