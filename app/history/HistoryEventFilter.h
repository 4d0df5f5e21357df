#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace veltro {

class HistoryEventModel;

// The events the find field leaves: those whose channel name, transponder (either, for a move)
// or audio contains the text, as the channel table's find field finds: no regard to case nor to
// "ё" against "е". The days are chosen before, by what is asked of the history.
class HistoryEventFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit HistoryEventFilter(HistoryEventModel& events, QObject* parent = nullptr);

    void setText(const QString& text);
    bool isFiltering() const { return !m_foldedText.isEmpty(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    HistoryEventModel& m_events;
    QString m_foldedText;
};

} // namespace veltro
