#pragma once

#include "scan/ChartLayout.h"
#include "scan/ChartPage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace veltro {

// Runs one layout description over the rows of one page, in document order: tells each row's
// role and gives its fields. The choice of a layout and the reading of the chosen one both go
// through it, so that they can never tell a row apart differently.
class LayoutReader
{
public:
    enum class Role : std::uint8_t {
        PassedOver,  // of no size or place the description reads
        Header,      // names the columns of the rows that follow
        Transponder, // names the transponder of the channels that follow
        Channel,
        Broken,                // in the place of a channel row, but its fields do not look like one
        BrokenTransponder,     // in the place of a transponder row, but it names none
        TransponderAndChannel, // a transponder and its first channel in one row
    };

    LayoutReader(const ChartLayout& layout, std::shared_ptr<const ChartPage> page);

    const ChartLayout& layout() const { return m_layout; }
    const ChartPage& page() const { return *m_page; }

    // The row's cells as the description counts them: its places on the table grid, or its
    // child elements.
    ChartRowCells cellsOf(qsizetype row) const;

    // Tells the role of the next row, in order, each once (a header row changes how the rows
    // after it are read), and keeps it, with the columns in force there, for the reading.
    Role takeRow();
    qsizetype rowsTaken() const { return qsizetype(m_roles.size()); }
    // The role a row was found to have by takeRow().
    Role role(qsizetype row) const { return Role(m_roles[std::size_t(row)]); }

    // Of rows taken: the transponder text that a transponder row gives, flattened; a field that
    // may be left out is, when its guard fails.
    QString transponderText(qsizetype row, const ChartRowCells& cells) const;
    // A field of a transponder row, by its index among the description's transponder fields;
    // empty when it may be left out and its guard fails.
    QStringView transponderField(qsizetype row, const ChartRowCells& cells, int field) const;
    // A field of a channel row, by its index among the description's channel fields.
    QStringView channelField(qsizetype row, const ChartRowCells& cells, int field) const;
    // Why a row of the role Broken or BrokenTransponder was not read: the field whose check failed.
    QString brokenReason(qsizetype row, const ChartRowCells& cells, Role role) const;

    // A header row that lacks a column the description needs: which, and the headers found.
    const QString& headerProblem() const { return m_headerProblem; }

private:
    struct Columns
    {
        const LayoutRowKind* kind = nullptr;
        QList<int> cellOf;       // by field, as a header placed them
        QList<int> defaultCells; // by field, as the description places them
        QList<QStringList> keys; // the header names of each field, compared as headerKey() gives them
        int headerWidth = -1;    // the rows a header placed columns for; -1: none did
    };

    // A transponder's own row read as its first channel need not have the cells spanned into it
    // that the channel rows below it have.
    bool fits(const Columns& columns, qsizetype row, const ChartRowCells& cells, bool transponderRow = false) const;
    int cellOf(const Columns& columns, const ChartRowCells& cells, int field) const;
    const LayoutGuard* failingGuard(const Columns& columns, const ChartRowCells& cells, bool required) const;
    QStringView fieldText(const Columns& columns, const ChartRowCells& cells, int field) const;
    // The row kind whose columns the row names; none when it is no header of this description.
    Columns* headerOf(const ChartRowCells& cells, bool allHeaderCells);
    void takeHeader(Columns& columns, const ChartRowCells& cells, bool reportMissing);
    bool placesColumns(const Columns& columns, qsizetype row, const ChartRowCells& cells);
    // The header keys of a row's cells, each made once: as read, and re-decoded on a page whose
    // UTF-8 letters come garbled (empty where that changes nothing).
    struct CellKeys
    {
        QStringList plain;
        QStringList redecoded;
    };
    CellKeys keysOf(const ChartRowCells& cells) const;
    static bool isNamed(const QStringList& keys, const CellKeys& cellKeys, int cell);
    // How many of the kind's named columns the row names; with requiredOnly, of those not optional.
    static int namedColumns(const Columns& columns, const CellKeys& cellKeys, bool requiredOnly);
    void findColumnsOfFirstHeaders(const ChartPage& page);
    Role roleOf(qsizetype row, const ChartRowCells& cells);
    Role roleOfContent(qsizetype row, const ChartRowCells& cells);
    bool readsAsContent(qsizetype row, const ChartRowCells& cells) const;
    QStringView transponderField(const Columns& columns, const ChartRowCells& cells, int field) const;
    // The columns in force at a row taken.
    const Columns& transponderColumnsAt(qsizetype row) const;
    const Columns& channelColumnsAt(qsizetype row) const;

    const ChartLayout& m_layout;
    std::shared_ptr<const ChartPage> m_page;
    Columns m_transponder; // as the rows are taken
    Columns m_channel;
    std::vector<std::uint8_t> m_roles; // of the rows taken
    // Where headers place columns: the columns each header left in force, and of each row taken
    // the placement it was read under.
    std::vector<std::pair<Columns, Columns>> m_placements;
    std::vector<std::uint32_t> m_placementOf;
    std::vector<int> m_tableRows;    // rows of each table of the page, when some row must be alone in its
    std::vector<qsizetype> m_lastRow; // the last row of each table, when headers are read
    bool m_seenTransponder = false;
    // The first characters of the header names, lower case: a cell that begins otherwise names
    // no column, and its key need not be made.
    QString m_keyInitials;
    QString m_headerProblem;
};

// All the cells of the row are <th>: a header row, when the description reads headers.
bool isHeaderRow(const ChartRowCells& cells);

} // namespace veltro
