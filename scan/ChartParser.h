#pragma once

#include "platform/html/QuickRows.h"
#include "scan/ChartPage.h"
#include "scan/LayoutChoice.h"
#include "scan/LayoutReader.h"
#include "scan/PageReading.h"
#include "scan/RowsNotRead.h"
#include "table/TuningText.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace veltro {

class ChannelTableModel;
class ChartLayouts;
struct ChannelRow;
struct ChannelTuning;
class LanguageChoice;

// What the chart rows of a page, or of a scan, held: the rows by kind and the channels that
// passed the language filter into the table.
struct ChartCounts
{
    int transponderRows = 0;
    int channelRows = 0;
    int channelsKept = 0;
    RowsNotRead notRead;

    // A page without a single transponder or channel row is no chart the parser can read:
    // another page altogether, or the site has changed its layout.
    bool isChart() const { return transponderRows > 0 || channelRows > 0; }
    ChartCounts& operator+=(const ChartCounts& other);
};

// Turns chart pages into channel table rows. Each page is read by a layout description
// (ChartLayout), chosen for the page by LayoutChoice unless the caller chose it already: of the
// built-in ones, a row of five cells names the transponder of the channel rows that follow and a
// row of eleven or more cells is a channel ("rows-by-size"), or each transponder is a table of
// one row followed by a table of its channels ("table-per-transponder"). A channel is appended
// when its audio passes the language filter and the description does not leave it out (radio).
// The transponder carried from row to row lives for one scan and goes on from page to page.
//
// A page is read in slices (parseRows) so that the caller can let the window serve its events
// between chart rows without nested event loops.
class ChartParser : public QObject
{
    Q_OBJECT

public:
    // Reads with the built-in layouts.
    ChartParser(ChannelTableModel& table, const LanguageChoice& languages, QObject* parent = nullptr);
    ChartParser(ChannelTableModel& table, const LanguageChoice& languages, std::shared_ptr<const ChartLayouts> layouts,
                QObject* parent = nullptr);
    ~ChartParser() override;

    // A new scan: the carried transponder becomes empty.
    void reset();
    // Hands over one downloaded page, read by the description chosen for it (readChartPage),
    // and announces its number of chart rows. A page that no description fits gives no rows
    // (pageChoice() says why).
    void beginPage(ChartReading reading);
    // The cells that the built-in layouts read of the rows of each size: those a page must give
    // them. A parser's own layouts say theirs: layouts()->cellsToRead().
    static const CellsToRead& cellsToRead();
    const std::shared_ptr<const ChartLayouts>& layouts() const { return m_layouts; }
    // Lets go of the page, without a word to the progress bar.
    void endPage();
    // Reads up to maxRows chart rows; true while rows of the page remain.
    bool parseRows(int maxRows);
    bool atEnd() const { return !m_page || m_nextRow >= m_page->rowCount(); }
    // The rows read of the page handed over last.
    const ChartCounts& pageCounts() const { return m_counts; }
    // The description the page handed over last is read by, or why none.
    const LayoutChoice& pageChoice() const { return m_choice; }

Q_SIGNALS:
    void progressRangeChanged(int maximum);
    void progressChanged(int position);
    // A channel was appended to the table; the window enables saving on it.
    void rowAppended();

private:
    void readRow(qsizetype row);
    void readChannel(qsizetype chartRow, const ChartRowCells& cells);
    void readTransponderTuning(qsizetype row, const ChartRowCells& cells);
    std::shared_ptr<const ChannelTuning> channelTuning(qsizetype row, const ChartRowCells& cells,
                                                       const ChannelRow& channel) const;

    ChannelTableModel& m_table;
    const LanguageChoice& m_languages;
    std::shared_ptr<const ChartLayouts> m_layouts;
    std::shared_ptr<const ChartPage> m_page;
    LayoutChoice m_choice;
    std::shared_ptr<LayoutReader> m_reader; // of m_page, its rows taken by the choice
    qsizetype m_nextRow = 0;
    ChartCounts m_counts;

    // The last transponder row's text as the table shows it, made once per transponder.
    QString m_transponderCell;
    // What the last transponder row gives a receiver, shared by its channels' tuning.
    std::shared_ptr<const ChannelTuning> m_transponderTuning;
    // The description's fields that are tuning fields, by kind: the field and what it fills.
    QList<std::pair<int, TuningField>> m_transponderTuningFields;
    QList<std::pair<int, TuningField>> m_channelTuningFields;
    // A transponder row that could not be read ended the last one: its channels stand under none.
    bool m_transponderLost = false;
};

// Reads a whole page at once, for callers that need no slices.
void ParseChartPage(ChartParser& parser, QByteArrayView pageBytes, QByteArrayView httpCharset = {});

} // namespace veltro
