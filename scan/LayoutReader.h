#pragma once

#include "scan/ChartLayout.h"
#include "scan/ChartPage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace veltro {

// Runs one layout description over the rows of one page, in document order: tells each row's
// role and gives its fields. The choice of a layout and the reading of the chosen one both go
// through it, so that they can never tell a row apart differently.
class LayoutReader
{
public:
    enum class Role {
        PassedOver,  // of no size or place the description reads
        Header,      // names the columns of the rows that follow
        Transponder, // names the transponder of the channels that follow
        Channel,
        Broken, // in the place of a transponder or channel row, but its fields do not look like them
    };

    LayoutReader(const ChartLayout& layout, const ChartPage& page);

    // Rows are to be given in order, each once: a header row changes how the rows after it are read.
    Role roleOf(qsizetype row, const ChartRowCells& cells);
    // The same, with the role another reader of this description and page found for the row.
    Role followRole(Role role, const ChartRowCells& cells);

    // The transponder text that a transponder row gives, flattened.
    QString transponderText(const ChartRowCells& cells) const;
    // A field of a channel row, by its index among the description's channel fields.
    QStringView channelField(const ChartRowCells& cells, int field) const;

    // A header row that lacks a column the description needs: which, and the headers found.
    const QString& headerProblem() const { return m_headerProblem; }

private:
    struct Columns
    {
        const LayoutRowKind* kind = nullptr;
        QList<int> cellOf;       // by field
        QList<QStringList> keys; // the header names of each field, compared as headerKey() gives them
    };

    bool fits(const Columns& columns, qsizetype row, int size) const;
    bool guardsHold(const Columns& columns, const ChartRowCells& cells) const;
    QStringView fieldText(const Columns& columns, const ChartRowCells& cells, int field) const;
    // The row kind whose columns the row names, now read by those names; none when it names none.
    const Columns* takeHeader(const ChartRowCells& cells);
    bool isNamed(const QStringList& keys, const ChartRowCells& cells, int cell) const;
    int namedColumns(const Columns& columns, const ChartRowCells& cells) const;
    void findColumnsOfFirstHeaders(const ChartPage& page);

    const ChartLayout& m_layout;
    const ChartPage& m_page;
    Columns m_transponder;
    Columns m_channel;
    std::vector<int> m_tableRows; // rows of each table of the page, when some row must be alone in its
    bool m_seenTransponder = false;
    QString m_headerProblem;
};

// All the cells of the row are <th>: a header row, when the description reads headers.
bool isHeaderRow(const ChartRowCells& cells);

} // namespace veltro
