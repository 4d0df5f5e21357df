/*
 * Keeps the channel rows in one list and serves them to Qt's views, which see only the first
 * m_shownRows of them. Inside a batch, appended rows wait at the end of the list until the
 * outermost endBatch() announces them as one insertion. Cell edits go straight into the list, and
 * cellChanged() passes on only those a view can see. Sorting moves the rows themselves and then
 * renumbers them, so a position obtained earlier may name another row afterwards.
 */
#include "table/ChannelTableModel.h"

#include "table/CompareItems.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// Held as int: every view and delegate of Qt 6 reads that form of the alignment.
constexpr int RightAligned = int(Qt::AlignRight | Qt::AlignVCenter);

// FreeToAirCoding, as the window words it.
const char* const FreeToAirWords = QT_TRANSLATE_NOOP("veltro::ChannelTableModel", "идет открыто");

// Writes number in decimal over text, in its own room when it has enough: after a sort every
// row's number changes, and a new text apiece would cost as much as the sort.
void setNumberText(QString& text, unsigned number)
{
    // Ten digits hold the largest 32-bit number, 4294967295. They are filled from the back, since
    // the remainder gives the lowest digit first: 407 writes 7, 0, 4. The loop runs at least once,
    // so 0 becomes "0".
    char16_t digits[10];
    char16_t* const end = digits + sizeof digits / sizeof digits[0];
    char16_t* first = end;
    do {
        *--first = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    // Resizing comes before data() is taken, since it may move the text. Both detach from a copy
    // sharing the text, so a row copied elsewhere keeps its number.
    text.resize(end - first);
    std::copy(first, end, reinterpret_cast<char16_t*>(text.data()));
}

// setPicture() also stores pictures for other cells, but data() shows them in these two columns
// alone.
bool isPictureColumn(int column)
{
    return column == ChannelTableModel::NameColumn || column == ChannelTableModel::CodingColumn;
}

} // namespace

ChannelTableModel::ChannelTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children. Rows still held back by a batch are
    // not counted, since views must not learn of them before their insertion is announced.
    return parent.isValid() ? 0 : m_shownRows;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shownRows || index.column() >= ColumnCount)
        return {};
    const ChannelRow& r = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == MarkColumn)
            return r.mark;
        // Only the displayed text is translated; sorting still compares the stored words.
        if (column == CodingColumn && r.cellView(CodingCell) == FreeToAirCoding)
            return tr(FreeToAirWords);
        return r.cell(column - 1);
    case Qt::DecorationRole:
        // CellPicture::None picks entry 0, which setPictures() leaves an invalid QVariant, so the
        // cell shows no picture.
        if (isPictureColumn(column))
            return m_pictures.at(std::size_t(r.picture(column - 1)));
        return {};
    case Qt::TextAlignmentRole:
        if (column == NumberColumn)
            return RightAligned;
        return {};
    default:
        return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        // Worded when asked, so that they follow the language the window is in.
        static const std::array<const char*, ColumnCount> captions = {
            "###",
            QT_TR_NOOP("№"),
            QT_TR_NOOP("Транспондер"),
            QT_TR_NOOP("Наименование канала"),
            QT_TR_NOOP("Аудио"),
            "Video",
            QT_TR_NOOP("Кодировка"),
            QT_TR_NOOP("Примечание"),
        };
        return tr(captions.at(std::size_t(section)));
    }
    if (role == Qt::TextAlignmentRole && section == NumberColumn)
        return RightAligned;
    return {};
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void ChannelTableModel::clear()
{
    beginResetModel();
    // Not clear(): that keeps the room a large page's scan made.
    m_rows = QList<ChannelRow>();
    m_shownRows = 0;
    endResetModel();
}

int ChannelTableModel::appendRow(ChannelRow row)
{
    // Taken before the append, the count is the new row's position. It can be passed to the
    // setters at once, even while a batch holds the row back.
    const int position = count();
    m_rows.append(std::move(row));
    if (!isBatching())
        showPendingRows();
    return position;
}

void ChannelTableModel::setCell(int position, int cell, const QString& text)
{
    if (position < 0 || position >= count() || cell < 0)
        return;
    QStringList& cells = m_rows[position].cells;
    // Setting cell 6 of a row with three cells first appends cells 3 to 6. The fillers need no
    // announcement, as a missing cell already reads as empty.
    while (cells.size() <= cell)
        cells.append(QString());
    cells[cell] = text;
    cellChanged(position, cell + 1, Qt::DisplayRole);
}

void ChannelTableModel::appendCell(int position, const QString& text)
{
    if (position < 0 || position >= count())
        return;
    QStringList& cells = m_rows[position].cells;
    cells.append(text);
    // The size after the append is the new cell's column: a seventh cell has index 6 and shows in
    // column 7.
    cellChanged(position, int(cells.size()), Qt::DisplayRole);
}

void ChannelTableModel::setMark(int position, const QString& mark)
{
    if (position < 0 || position >= count())
        return;
    m_rows[position].mark = mark;
    cellChanged(position, MarkColumn, Qt::DisplayRole);
}

void ChannelTableModel::setPicture(int position, int cell, CellPicture picture)
{
    if (position < 0 || position >= count() || cell < 0 || cell >= MaxPictureCells)
        return;
    m_rows[position].pictures[std::size_t(cell)] = picture;
    cellChanged(position, cell + 1, Qt::DecorationRole);
}

void ChannelTableModel::beginBatch()
{
    ++m_batchDepth;
}

void ChannelTableModel::endBatch()
{
    // An end without a begin is ignored, so the depth never drops below zero.
    if (m_batchDepth == 0)
        return;
    if (--m_batchDepth == 0)
        showPendingRows();
}

void ChannelTableModel::setTuning(int position, std::shared_ptr<const ChannelTuning> tuning)
{
    // The position must be that of an existing row, such as appendRow() returned.
    m_rows[position].tuning = std::move(tuning);
}

bool ChannelTableModel::hasTuning() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const ChannelRow& row) { return row.tuning != nullptr; });
}

void ChannelTableModel::sortByColumn(int column)
{
    // Column 0 is hidden and holds no cell; "№" and "Примечание" are left as they are.
    if (column <= NumberColumn || column >= RemarkColumn)
        return;
    m_sortCell = column - 1;
    // A click during a long fill sorts the rows that are there, including those not yet shown.
    showPendingRows();
    if (m_rows.isEmpty())
        return;

    // Must go out before any row moves: views save their place on it, and FindFilterModel drops
    // its folded texts.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Each row's cell is looked up once, not at every comparison.
    std::vector<QStringView> keys;
    keys.reserve(std::size_t(m_rows.size()));
    // The keys point into the rows' own texts, so no cell may change until the sort is over.
    for (const ChannelRow& row : std::as_const(m_rows))
        keys.push_back(row.cellView(m_sortCell));
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Being stable, the sort keeps equal cells in their former order: sorting by name and then by
    // transponder leaves the names in order within each transponder.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return CompareCellTexts(keys[std::size_t(a)], keys[std::size_t(b)]) < 0;
    });

    // Rows are moved, not copied, into their new places.
    QList<ChannelRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(order.size());
    // order maps new positions to old ones, newPosition the reverse. Names C, A, B give order 1,
    // 2, 0 and newPosition 2, 0, 1.
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.append(std::move(m_rows[order[i]]));
        newPosition[std::size_t(order[i])] = int(i);
    }
    m_rows = std::move(sorted);

    // Persistent indexes, such as a view's selection, are led to the new positions so that they
    // stay with their channels.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.isValid() ? createIndex(newPosition[std::size_t(index.row())], index.column()) : index);
    changePersistentIndexList(before, after);

    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    renumber();
}

void ChannelTableModel::renumber()
{
    for (int i = 0; i < count(); ++i) {
        QStringList& cells = m_rows[i].cells;
        if (cells.isEmpty())
            cells.append(QString());
        setNumberText(cells[NumberCell], unsigned(i) + 1);
    }
    // One signal covers the whole column, and only its shown part; with no row shown there would
    // be no valid index to send.
    if (m_shownRows > 0)
        Q_EMIT dataChanged(index(0, NumberColumn), index(m_shownRows - 1, NumberColumn), {Qt::DisplayRole});
}

void ChannelTableModel::setPictures(const QVariant& television, const QVariant& freeToAir, const QVariant& encrypted)
{
    m_pictures[std::size_t(CellPicture::Television)] = television;
    m_pictures[std::size_t(CellPicture::FreeToAir)] = freeToAir;
    m_pictures[std::size_t(CellPicture::Encrypted)] = encrypted;
    if (m_shownRows > 0)
        Q_EMIT dataChanged(index(0, NameColumn), index(m_shownRows - 1, CodingColumn), {Qt::DecorationRole});
}

void ChannelTableModel::showPendingRows()
{
    if (m_shownRows >= count())
        return;
    // The last row is inclusive: with 100 rows shown out of 150, this announces 100 to 149.
    // m_shownRows may grow only between the two calls, because views expect the old row count
    // until then.
    beginInsertRows({}, m_shownRows, count() - 1);
    m_shownRows = count();
    endInsertRows();
}

void ChannelTableModel::cellChanged(int position, int column, int role)
{
    // Rows a batch holds back are announced whole when it ends; cells beyond the last column
    // are held but never shown.
    if (position >= m_shownRows || column >= ColumnCount)
        return;
    const QModelIndex changed = index(position, column);
    Q_EMIT dataChanged(changed, changed, {role});
}

} // namespace veltro
