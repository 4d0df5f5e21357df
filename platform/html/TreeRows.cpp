/*
 * Builds QuickRows from a parsed document in one pass over its "tr" elements. Each row is first
 * matched to its innermost table, then its cells are read in order. Strings go into one shared
 * character buffer and are referred to by position and length, while flags are kept as one bit per
 * cell in the row. Spans other than 1 by 1, links and images go into side tables keyed by row and
 * cell.
 */
#include "platform/html/TreeRows.h"

#include <QHash>

namespace veltro {

namespace {

bool isCell(const HtmlElement& element)
{
    const QString tag = element.tagName();
    return tag == u"td" || tag == u"th";
}

// The first element below `element` with the tag (and the attribute, when one is named).
HtmlElement firstBelow(const HtmlElement& element, QStringView tag, QStringView attribute = {})
{
    // Depth first, a child before its own descendants, so the match is the first in document
    // order. A child with the tag but without the attribute is still searched inside.
    for (const HtmlElement& child : element.children()) {
        if (child.tagName() == tag && (attribute.isEmpty() || !child.attribute(attribute).isNull()))
            return child;
        if (const HtmlElement found = firstBelow(child, tag, attribute); !found.isNull())
            return found;
    }
    return {};
}

// The whole subtree counts: bold text in a table nested in the cell marks the outer cell too.
bool hasBelow(const HtmlElement& element, QStringView tag, QStringView alsoTag)
{
    return !firstBelow(element, tag).isNull() || !firstBelow(element, alsoTag).isNull();
}

// The ordinal of each table among the page's tables, and of each row its innermost table.
QList<int> tablesOf(const HtmlDocument& document, const QList<HtmlElement>& rows)
{
    const QList<HtmlElement> tables = document.elementsByTagName(u"table");
    QHash<HtmlElement, int> ordinals;
    ordinals.reserve(tables.size());
    for (qsizetype t = 0; t < tables.size(); ++t)
        ordinals.insert(tables[t], int(t));
    QList<int> rowTables;
    rowTables.reserve(rows.size());
    for (const HtmlElement& row : rows) {
        int ordinal = -1;
        // Climbing from the row, the first table met is the innermost. With table 1 nested in a
        // cell of table 0, a row of the nested one gets 1; a row outside any table keeps -1.
        for (HtmlElement up = row.parentElement(); !up.isNull(); up = up.parentElement()) {
            if (const auto it = ordinals.constFind(up); it != ordinals.constEnd()) {
                ordinal = *it;
                break;
            }
        }
        rowTables.append(ordinal);
    }
    return rowTables;
}

} // namespace

class TreeRowReader
{
public:
    static QuickRows read(const HtmlDocument& document)
    {
        QuickRows out;
        out.setCellsRead(~0u);
        const QList<HtmlElement> rows = document.elementsByTagName(u"tr");
        const QList<int> tables = tablesOf(document, rows);
        out.m_rows.reserve(std::size_t(rows.size()));
        for (qsizetype index = 0; index < rows.size(); ++index) {
            QList<HtmlElement> cells;
            for (const HtmlElement& child : rows.at(index).children()) {
                if (isCell(child))
                    cells.append(child);
            }
            QuickRows::Row row;
            row.cells = std::int32_t(cells.size());
            row.table = tables.at(index);
            // Each cell has one bit in 32-bit masks, so reading stops at 32. A row of 40 cells
            // still records 40 in row.cells, but only cells 0 to 31 are read.
            const int read = int(std::min<qsizetype>(cells.size(), 32));
            if (read > 0) {
                // Taken before the cells are read: readCell appends exactly one text and one class
                // per cell, so cell n is found at the first index plus n.
                row.firstText = std::int32_t(out.m_texts.size());
                row.firstClass = std::int32_t(out.m_classes.size());
            }
            for (int cell = 0; cell < read; ++cell)
                readCell(out, row, index, cell, cells.at(cell));
            out.m_rows.push_back(row);
        }
        return out;
    }

private:
    static QuickRows::Span keep(QuickRows& out, const QString& text)
    {
        // The start must be taken before the append: with 10 characters held, keeping "abc" gives
        // start 10, length 3.
        const QuickRows::Span span{std::uint32_t(out.m_characters.size()), std::uint32_t(text.size())};
        out.m_characters.append(text);
        return span;
    }

    static void readCell(QuickRows& out, QuickRows::Row& row, qsizetype index, int cell, const HtmlElement& element)
    {
        const std::uint32_t bit = 1u << cell;
        if (element.tagName() == u"th")
            row.headerCells |= bit;
        out.m_texts.push_back(keep(out, element.innerText()));
        out.m_classes.push_back(keep(out, element.attribute(u"class")));
        CellSpan span;
        if (const QString rows = element.attribute(u"rowspan"); !rows.isNull())
            span.rows = spanValue(rows.toUtf8(), true);
        if (const QString columns = element.attribute(u"colspan"); !columns.isNull())
            span.columns = spanValue(columns.toUtf8(), false);
        if (span.rows != 1 || span.columns != 1) {
            row.spanCells |= bit;
            out.m_spans.insert(QuickRows::keyOf(index, cell), span);
        }
        if (hasBelow(element, u"b", u"strong"))
            row.boldCells |= bit;
        if (hasBelow(element, u"i", u"em"))
            row.italicCells |= bit;
        if (const HtmlElement link = firstBelow(element, u"a", u"href"); !link.isNull())
            out.m_marks.insert(QuickRows::keyOf(index, cell, int(QuickRows::Mark::Link)),
                               keep(out, link.attribute(u"href")));
        // Source and alternative text come from the same first image, even when it lacks either
        // attribute.
        if (const HtmlElement image = firstBelow(element, u"img"); !image.isNull()) {
            out.m_marks.insert(QuickRows::keyOf(index, cell, int(QuickRows::Mark::Image)),
                               keep(out, image.attribute(u"src")));
            out.m_marks.insert(QuickRows::keyOf(index, cell, int(QuickRows::Mark::Alt)),
                               keep(out, image.attribute(u"alt")));
        }
    }
};

QuickRows rowsOfDocument(const HtmlDocument& document)
{
    return TreeRowReader::read(document);
}

} // namespace veltro
