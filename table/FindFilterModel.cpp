#include "table/FindFilterModel.h"

#include "table/ChannelTableModel.h"

#include <algorithm>
#include <array>

namespace veltro {

namespace {

// The cells the find field looks in, as source columns.
constexpr std::array<int, 3> SearchedColumns = {ChannelTableModel::TransponderColumn, ChannelTableModel::NameColumn,
                                                ChannelTableModel::AudioColumn};

// Between the folded cells, so that a text never matches across two of them: no one types it.
constexpr char16_t CellSeparator = u'\x1f';

// Enough for a row's three cells as charts write them, so that folding one row allocates once.
constexpr qsizetype RowTextReserve = 128;

// One code unit in the form the find compares in: case folded, and "ё" read as "е". Done unit by
// unit into one buffer, since folding a large table is what the first keystroke waits for; the
// rare characters outside the basic plane are compared as they are, in the text and the cells alike.
char16_t foldedUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    if (unit == u'ё' || unit == u'Ё')
        return u'е';
    if (unit >= u'А' && unit <= u'Я')
        return char16_t(unit + (u'а' - u'А'));
    if (QChar::isSurrogate(unit))
        return unit;
    return char16_t(QChar::toCaseFolded(char32_t(unit)));
}

void appendFolded(QString& out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + start;
    for (const QChar c : text)
        *to++ = foldedUnit(c.unicode());
}

bool touchesSearchedColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    return std::any_of(SearchedColumns.begin(), SearchedColumns.end(),
                       [&](int column) { return column >= topLeft.column() && column <= bottomRight.column(); });
}

} // namespace

FindFilterModel::FindFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorting is the source model's: a column click sorts and numbers the whole table.
    setDynamicSortFilter(true);
    sort(-1);
}

void FindFilterModel::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_foldedRows.clear();
    m_channelTable = qobject_cast<const ChannelTableModel*>(source);

    // Connected before the base class connects its own handlers, which filter the changed rows
    // again: the folded texts must be up to date by then.
    if (source) {
        m_sourceConnections = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &FindFilterModel::forgetAllRows),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &FindFilterModel::forgetAllRows),
            connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &FindFilterModel::forgetAllRows),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            makeRoomForRows(first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            dropRows(first, last);
                    }),
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                        if (touchesSearchedColumns(topLeft, bottomRight))
                            forgetRows(topLeft.row(), bottomRight.row());
                    }),
        };
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void FindFilterModel::setText(const QString& text)
{
    m_text = text;
    QString foldedText = folded(text);
    if (foldedText == m_foldedText)
        return;
    m_foldedText = std::move(foldedText);
    // The mapping is built again in one pass: filtering in place removes and inserts rows range
    // by range, each range rebuilding the whole mapping: several times slower in a large table.
    invalidate();
}

QString FindFilterModel::folded(QStringView text)
{
    QString result;
    appendFolded(result, text);
    return result;
}

bool FindFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_foldedText.isEmpty() || sourceParent.isValid())
        return true;
    return foldedRow(sourceRow).contains(m_foldedText);
}

const QString& FindFilterModel::foldedRow(int sourceRow) const
{
    const auto row = std::size_t(sourceRow);
    if (row >= m_foldedRows.size())
        m_foldedRows.resize(row + 1);
    QString& kept = m_foldedRows[row];
    if (kept.isNull()) {
        QString joined;
        joined.reserve(RowTextReserve);
        for (const int column : SearchedColumns) {
            // The channel table's cells are read in place; another model's through its data.
            if (m_channelTable)
                appendFolded(joined, m_channelTable->row(sourceRow).cellView(column - 1));
            else
                appendFolded(joined, sourceModel()->index(sourceRow, column).data().toString());
            joined += CellSeparator;
        }
        joined.squeeze();
        kept = std::move(joined);
    }
    return kept;
}

void FindFilterModel::forgetAllRows()
{
    m_foldedRows.clear();
}

void FindFilterModel::forgetRows(int first, int last)
{
    const auto end = std::min(std::size_t(last) + 1, m_foldedRows.size());
    for (auto row = std::size_t(first); row < end; ++row)
        m_foldedRows[row] = QString();
}

void FindFilterModel::makeRoomForRows(int first, int last)
{
    if (std::size_t(first) < m_foldedRows.size())
        m_foldedRows.insert(m_foldedRows.begin() + first, std::size_t(last - first + 1), QString());
}

void FindFilterModel::dropRows(int first, int last)
{
    const auto begin = std::min(std::size_t(first), m_foldedRows.size());
    const auto end = std::min(std::size_t(last) + 1, m_foldedRows.size());
    m_foldedRows.erase(m_foldedRows.begin() + std::ptrdiff_t(begin), m_foldedRows.begin() + std::ptrdiff_t(end));
}

} // namespace veltro
