/*
 * Holds the events in one list and, at the same index, a folded search string for each in another.
 * append grows both and clear empties both, inside the model's begin and end calls, so that views
 * and the filter see rows and search text in step. data words a cell from the stored event when it
 * is asked for, while the search text is made once, on arrival.
 */
#include "app/history/HistoryEventModel.h"

#include "table/FindFilterModel.h"

#include <QColor>

#include <array>

namespace veltro {

using namespace Qt::StringLiterals;
using history::EventKind;
using history::HistoryEvent;

namespace {

// Between the folded cells, so that a text never matches across two of them.
constexpr QChar CellSeparator = u'\x1f';

QString foldedLine(const HistoryEvent& event)
{
    const ChannelRow& row = event.row;
    return FindFilterModel::folded(
        QStringList{row.cell(NameCell), row.cell(TransponderCell), event.fromTransponder, row.cell(AudioCell)}.join(
            CellSeparator));
}

} // namespace

HistoryEventModel::HistoryEventModel(QObject* parent) : QAbstractTableModel(parent) {}

int HistoryEventModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_events.size());
}

int HistoryEventModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryEventModel::kindText(EventKind kind)
{
    switch (kind) {
    case EventKind::Appeared:
        return tr("Появился");
    case EventKind::Gone:
        return tr("Ушел");
    case EventKind::Moved:
        return tr("Перемещен");
    }
    // Reached only by a value outside the three kinds; the cell is then blank.
    return {};
}

QVariant HistoryEventModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return {};
    const HistoryEvent& event = m_events.at(index.row());
    const ChannelRow& row = event.row;
    // Other columns, and a kind not listed here, go on to the role test below and get an empty
    // value, which leaves the view its own text colour.
    if (role == Qt::ForegroundRole && index.column() == EventColumn) {
        // The marks' colours of a comparison: new green, gone red; a move in between, blue.
        switch (event.kind) {
        case EventKind::Appeared:
            return QColor(0x1b, 0x7a, 0x1b);
        case EventKind::Gone:
            return QColor(0xb0, 0x1c, 0x1c);
        case EventKind::Moved:
            return QColor(0x1f, 0x4f, 0xa0);
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return event.at.date().toString(u"dd.MM.yyyy"_s);
    case EventColumn:
        return kindText(event.kind);
    case NameColumn:
        return row.cell(NameCell);
    case TransponderColumn:
        return row.cell(TransponderCell);
    case FormerTransponderColumn:
        return event.fromTransponder;
    case AudioColumn:
        return row.cell(AudioCell);
    case VideoColumn:
        return row.cell(VideoCell);
    case CodingColumn:
        // As the channel table words it.
        return row.cell(CodingCell) == FreeToAirCoding ? tr("идет открыто") : row.cell(CodingCell);
    default:
        return {};
    }
}

QVariant HistoryEventModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bounds are checked before the captions are indexed, as at() throws beyond the last one.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Worded when asked, so that they follow the language the window is in.
    static const std::array<const char*, ColumnCount> captions = {
        QT_TR_NOOP("Дата"),
        QT_TR_NOOP("Событие"),
        QT_TR_NOOP("Наименование канала"),
        QT_TR_NOOP("Транспондер"),
        QT_TR_NOOP("Был на"),
        QT_TR_NOOP("Аудио"),
        "Video",
        QT_TR_NOOP("Кодировка"),
    };
    return tr(captions.at(std::size_t(section)));
}

void HistoryEventModel::clear()
{
    // An already empty model sends no reset, so whoever counts rows on modelReset hears nothing
    // from this call.
    if (m_events.isEmpty())
        return;
    beginResetModel();
    m_events.clear();
    m_folded.clear();
    endResetModel();
}

void HistoryEventModel::append(const QList<HistoryEvent>& events)
{
    // With no events the last row would come before the first, a range beginInsertRows does not
    // take.
    if (events.isEmpty())
        return;
    // Both ends of the announced range are included: with 10 rows held and 3 arriving it is 10 to
    // 12.
    const int first = int(m_events.size());
    beginInsertRows({}, first, first + int(events.size()) - 1);
    m_events.append(events);
    // The search text must be complete before endInsertRows: that signal makes the filter test the
    // new rows, and it reads foldedText by row number.
    m_folded.reserve(m_folded.size() + std::size_t(events.size()));
    for (const HistoryEvent& event : events)
        m_folded.push_back(foldedLine(event));
    endInsertRows();
}

} // namespace veltro
