#include "scan/ChartPage.h"

#include "scan/PageText.h"
#include "table/Windows1251.h"

#include <QHash>

namespace veltro {

QStringView ChartRowCells::text(int cell) const
{
    if (m_quick)
        return m_quick->cellText(m_row, cell);
    if (m_rendered.isEmpty())
        m_rendered.resize(m_cells.size());
    QString& rendered = m_rendered[cell];
    if (rendered.isNull())
        rendered = m_cells.at(cell).innerText();
    return rendered;
}

QStringView ChartRowCells::cellClass(int cell) const
{
    if (m_quick)
        return m_quick->cellClass(m_row, cell);
    if (cell < 0 || cell >= m_cells.size())
        return {};
    if (m_classes.isEmpty())
        m_classes.resize(m_cells.size());
    QString& value = m_classes[cell];
    if (value.isNull())
        value = m_cells.at(cell).attribute(u"class");
    return value;
}

bool ChartRowCells::isHeaderCell(int cell) const
{
    if (m_quick)
        return m_quick->isHeaderCell(m_row, cell);
    return cell >= 0 && cell < m_cells.size() && m_cells.at(cell).tagName() == u"th";
}

ChartPage ChartPage::parse(QByteArrayView pageBytes, const CellsToRead& cells)
{
    ChartPage page;
    page.redecodeNames = detectPageEncoding(pageBytes) == PageEncoding::Windows1251;
    if (page.redecodeNames) {
        // Read as it is: turning the whole page into UTF-8 costs more than reading it.
        page.quickRows = readRowsQuickly(pageBytes, cells, cp1251::unicodeTable());
        if (!page.quickRows)
            page.parseTree(pageToUtf8(pageBytes));
        return page;
    }
    QByteArray utf8 = pageToUtf8(pageBytes);
    page.quickRows = readRowsQuickly(utf8, cells);
    if (!page.quickRows)
        page.parseTree(std::move(utf8));
    return page;
}

ChartPage ChartPage::parseFully(QByteArrayView pageBytes)
{
    ChartPage page;
    page.redecodeNames = detectPageEncoding(pageBytes) == PageEncoding::Windows1251;
    page.parseTree(pageToUtf8(pageBytes));
    return page;
}

void ChartPage::parseTree(QByteArray utf8)
{
    document = HtmlDocument::parse(std::move(utf8));
    rows = document.elementsByTagName(u"tr");
    const QList<HtmlElement> tables = document.elementsByTagName(u"table");
    QHash<HtmlElement, int> tableOrdinals;
    tableOrdinals.reserve(tables.size());
    for (qsizetype t = 0; t < tables.size(); ++t)
        tableOrdinals.insert(tables[t], int(t));
    rowTables.reserve(rows.size());
    for (const HtmlElement& row : rows) {
        int ordinal = -1;
        for (HtmlElement up = row.parentElement(); !up.isNull(); up = up.parentElement()) {
            const auto it = tableOrdinals.constFind(up);
            if (it != tableOrdinals.constEnd()) {
                ordinal = *it;
                break;
            }
        }
        rowTables.append(ordinal);
    }
}

} // namespace veltro
