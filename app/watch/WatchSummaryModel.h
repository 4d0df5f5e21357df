#pragma once

#include "watch/SatelliteCheck.h"

#include <QAbstractTableModel>
#include <QList>

namespace veltro {

// The report window's list of satellites, one line each as the check reaches it: the counts of
// new, gone and moved channels, or why the satellite could not be checked, or that nothing
// changed. A satellite that was checked can be ticked, to have its scanned table saved as its
// new base.
class WatchSummaryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Plain enum: Qt's model API takes columns as int.
    enum Column : int {
        SatelliteColumn,
        BaseDateColumn,
        NewColumn,
        GoneColumn,
        MovedColumn,
        OutcomeColumn,
        ColumnCount
    };

    explicit WatchSummaryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void clear();
    void append(const SatelliteCheck& check);

    const QList<SatelliteCheck>& checks() const { return m_checks; }
    const SatelliteCheck& check(int row) const { return m_checks.at(row); }
    // The lines of the ticked satellites, in the list's order.
    QList<int> tickedRows() const;
    bool anyTicked() const;
    void untick(int row);

    // "нет изменений", "есть изменения", or "не проверен: " and the reason.
    static QString outcomeText(const SatelliteCheck& check);

Q_SIGNALS:
    void tickedChanged();

private:
    QList<SatelliteCheck> m_checks;
    QList<bool> m_ticked;
};

} // namespace veltro
