/*
 * Keeps one line per checked satellite and serves it to a Qt view as text, colour, alignment and a
 * tick box. Two lists run in parallel, the checks and their ticks, so a row number means the same
 * satellite in both. Lines are only added at the end or cleared all together. Ticks change through
 * one path, whether they come from the view or from code, and a signal tells listeners when the
 * set of ticks may have changed.
 */
#include "app/watch/WatchSummaryModel.h"

#include <QColor>

#include <algorithm>

namespace veltro {

WatchSummaryModel::WatchSummaryModel(QObject* parent) : QAbstractTableModel(parent) {}

int WatchSummaryModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_checks.size());
}

int WatchSummaryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString WatchSummaryModel::outcomeText(const SatelliteCheck& check)
{
    // The order of these tests matters: a failed check gives its reason before its report is
    // consulted, and distrust outranks both an unmodified page and the counted changes.
    if (!check.succeeded())
        return tr("не проверен: %1").arg(check.reason);
    if (!check.trusted())
        return tr("не доверять: %1").arg(check.distrust);
    if (check.notModified)
        return tr("нет изменений: страница не менялась");
    return check.report.hasChanges() ? tr("есть изменения") : tr("нет изменений");
}

QVariant WatchSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_checks.size())
        return {};
    const SatelliteCheck& check = m_checks.at(index.row());
    const ChangeReport& report = check.report;
    // The box is offered under the same condition as in flags(), so a box that is shown can also
    // be ticked. Other lines fall through and return nothing for this role, which leaves them
    // without a box.
    if (role == Qt::CheckStateRole && index.column() == SatelliteColumn && check.hasScannedTable())
        return m_ticked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
    // A page not trusted stands out, so that its losses are not taken for the satellite's.
    if (role == Qt::ForegroundRole && !check.trusted())
        return QColor(Qt::darkRed);
    if (role == Qt::ToolTipRole && index.column() == OutcomeColumn)
        return outcomeText(check);
    if (role == Qt::TextAlignmentRole && index.column() >= NewColumn && index.column() <= MovedColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // A satellite that could not be checked has no counts: blanks, not zeros that would say
    // nothing changed.
    const auto count = [&check](qsizetype n) { return check.succeeded() ? QVariant(QString::number(n)) : QVariant(); };
    switch (index.column()) {
    case SatelliteColumn:
        return check.satellite.name;
    case BaseDateColumn:
        return report.baseDate;
    case NewColumn:
        return count(report.appeared.size());
    case GoneColumn:
        return count(report.gone.size());
    case MovedColumn:
        return count(report.moved.size());
    case OutcomeColumn:
        return outcomeText(check);
    default:
        return {};
    }
}

bool WatchSummaryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() also rejects an invalid index, so the list accesses below need no check of their
    // own.
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
    // An unchanged tick counts as success but emits nothing, which spares listeners a needless
    // update.
    if (m_ticked.at(index.row()) == ticked)
        return true;
    m_ticked[index.row()] = ticked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT tickedChanged();
    return true;
}

QVariant WatchSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SatelliteColumn:
        return tr("Спутник");
    case BaseDateColumn:
        return tr("База от");
    case NewColumn:
        return tr("Новых");
    case GoneColumn:
        return tr("Ушло");
    case MovedColumn:
        return tr("Перемещено");
    case OutcomeColumn:
        return tr("Итог");
    default:
        return {};
    }
}

Qt::ItemFlags WatchSummaryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only a satellite that was read has a table to save.
    if (index.column() == SatelliteColumn && m_checks.at(index.row()).hasScannedTable())
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void WatchSummaryModel::clear()
{
    // An empty list returns early, so views are not reset and no signal goes out.
    if (m_checks.isEmpty())
        return;
    beginResetModel();
    m_checks.clear();
    m_ticked.clear();
    endResetModel();
    Q_EMIT tickedChanged();
}

void WatchSummaryModel::append(const SatelliteCheck& check)
{
    // The new row's number is the old size: with three checks held, row 3 is announced as both
    // first and last. Both lists must grow between the begin and end calls. A new line starts
    // unticked, so the ticks signal is not needed.
    const int row = int(m_checks.size());
    beginInsertRows({}, row, row);
    m_checks.append(check);
    m_ticked.append(false);
    endInsertRows();
}

QList<int> WatchSummaryModel::tickedRows() const
{
    QList<int> result;
    for (int row = 0; row < int(m_ticked.size()); ++row) {
        if (m_ticked.at(row))
            result.append(row);
    }
    return result;
}

bool WatchSummaryModel::anyTicked() const
{
    return std::find(m_ticked.cbegin(), m_ticked.cend(), true) != m_ticked.cend();
}

void WatchSummaryModel::untick(int row)
{
    // Goes through setData() so that the view and listeners are notified. A row outside the list
    // yields an invalid index and changes nothing.
    setData(index(row, SatelliteColumn), Qt::Unchecked, Qt::CheckStateRole);
}

} // namespace veltro
