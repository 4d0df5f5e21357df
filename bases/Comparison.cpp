#include "bases/Comparison.h"

#include "bases/RowKeys.h"
#include "table/ChannelTableModel.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace veltro {

using namespace rowkeys;

QString appearedRemark()
{
    return QCoreApplication::translate("Comparison", "Появился");
}

QString goneRemark()
{
    return QCoreApplication::translate("Comparison", "Ушел");
}

QString TranspKey(QStringView transponder)
{
    return transpKeyView(transponder).toString();
}

QString looseKey(const ChannelRow& row)
{
    return TranspKey(row.cell(TransponderCell)) + row.cell(NameCell);
}

QString fullKey(const ChannelRow& row)
{
    return row.cell(TransponderCell) + row.cell(NameCell);
}

int compareWithBase(ChannelTableModel& table, const QList<ChannelRow>& oldRows)
{
    const QString appeared = appearedRemark();
    const QString gone = goneRemark();
    static const QString added = u"+"_s;
    static const QString removed = u"-"_s;

    // Hash sets instead of scanning every row against every row: the same answers, since a
    // row is found exactly when some row of the other side has its key. The keys view the
    // rows' texts, which stay where they are while rows are marked and appended.
    int changes = 0;
    const int present = table.count();

    KeyIndex oldLooseKeys(oldRows.size());
    walkKeys(
        oldRows.size(), [&](qsizetype o) { return looseKeyOf(oldRows.at(o)); }, oldLooseKeys,
        [&](qsizetype, const JoinedKey& key) { oldLooseKeys.insert(key); });

    table.beginBatch();
    walkKeys(
        present, [&](qsizetype i) { return looseKeyOf(table.row(int(i))); }, oldLooseKeys,
        [&](qsizetype i, const JoinedKey& key) {
            if (oldLooseKeys.contains(key))
                return;
            table.setMark(int(i), added);
            table.appendCell(int(i), appeared);
            ++changes;
        });

    // At most every old row goes: room for them at once, rather than the rows moved as they grow.
    table.reserve(int(present + oldRows.size()));
    KeyIndex tableFullKeys(present + oldRows.size());
    walkKeys(
        present, [&](qsizetype i) { return fullKeyOf(table.row(int(i))); }, tableFullKeys,
        [&](qsizetype, const JoinedKey& key) { tableFullKeys.insert(key); });
    walkKeys(
        oldRows.size(), [&](qsizetype o) { return fullKeyOf(oldRows.at(o)); }, tableFullKeys,
        [&](qsizetype o, const JoinedKey& key) {
            if (tableFullKeys.contains(key))
                return;
            const ChannelRow& old = oldRows.at(o);
            ChannelRow goneRow;
            goneRow.mark = old.mark;
            goneRow.cells = old.cells;
            const int position = table.appendRow(std::move(goneRow));
            table.setMark(position, removed);
            table.setCell(position, NumberCell, QString::number(position + 1));
            table.appendCell(position, gone);
            // The appended row holds the old row's own texts, which the key views.
            tableFullKeys.insert(key);
            ++changes;
        });
    table.endBatch();
    return changes;
}

} // namespace veltro
