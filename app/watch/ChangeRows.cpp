#include "app/watch/ChangeRows.h"

#include "bases/Comparison.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// A row's six cells, with its mark and one remark after them; a row of the scan keeps its
// pictures.
ChannelRow marked(ChannelRow row, const QString& mark, const QString& remark)
{
    row.mark = mark;
    row.cells.resize(RemarkCell);
    row.cells.append(remark);
    return row;
}

} // namespace

QList<ChannelRow> changeRows(const ChangeReport& report)
{
    QList<ChannelRow> rows;
    rows.reserve(report.appeared.size() + report.moved.size() + report.gone.size());
    for (const ChannelRow& row : report.appeared)
        rows.append(marked(row, u"+"_s, appearedRemark()));
    for (const MovedChannel& move : report.moved) {
        const QString remark =
            QCoreApplication::translate("ChangeRows", "Перемещен, был на %1").arg(move.before.cell(TransponderCell));
        rows.append(marked(move.after, u">"_s, remark));
    }
    for (const ChannelRow& row : report.gone)
        rows.append(marked(row, u"-"_s, goneRemark()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].cells[NumberCell] = QString::number(i + 1);
    return rows;
}

} // namespace veltro
