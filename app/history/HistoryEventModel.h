#pragma once

#include "history/HistoryTypes.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <vector>

namespace veltro {

// The events of one satellite's history, a line each: the day, what happened, and the channel
// as the history knows it. Lines arrive in slices as the history is read, and are only ever
// added at the end or all dropped.
class HistoryEventModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Plain enum: Qt's model API takes columns as int.
    enum Column : int {
        DateColumn = 0,
        EventColumn,
        NameColumn,
        TransponderColumn,
        FormerTransponderColumn,
        AudioColumn,
        VideoColumn,
        CodingColumn,
        ColumnCount
    };

    explicit HistoryEventModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void clear();
    void append(const QList<history::HistoryEvent>& events);
    const history::HistoryEvent& event(int row) const { return m_events.at(row); }

    // The line's name, transponders and audio in the form the find compares in, made once as the
    // line arrives: typing in the find field then only searches.
    const QString& foldedText(int row) const { return m_folded.at(std::size_t(row)); }

    static QString kindText(history::EventKind kind);

private:
    QList<history::HistoryEvent> m_events;
    std::vector<QString> m_folded;
};

} // namespace veltro
