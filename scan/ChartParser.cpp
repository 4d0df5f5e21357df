#include "scan/ChartParser.h"

#include "scan/LanguageFilter.h"
#include "scan/PageText.h"
#include "table/ChannelTableModel.h"
#include "table/Windows1251.h"

#include <algorithm>
#include <limits>

namespace veltro {

namespace {

constexpr int TransponderRowCells = 5;
constexpr int ChannelRowMinCells = 11;

constexpr int TransponderChartCell = 1;
// Cells of a channel row that the chart fills.
constexpr int NameChartCell = 2;
constexpr int KindChartCell = 3;
constexpr int CodingChartCell = 4;
constexpr int VideoChartCell = 8;
constexpr int AudioChartCell = 9;

// The transponder cell opens with three characters the table does not show.
constexpr int TransponderSkippedChars = 3;

const QString FreeToAir = QStringLiteral("FTA");

// The cells readRow() reads of each kind of row.
constexpr std::uint32_t TransponderCellsRead = 1u << TransponderChartCell;
constexpr std::uint32_t ChannelCellsRead =
    1u << NameChartCell | 1u << KindChartCell | 1u << CodingChartCell | 1u << VideoChartCell | 1u << AudioChartCell;

constexpr CellsToRead makeChartCells()
{
    CellsToRead cells;
    cells.add(TransponderRowCells, TransponderCellsRead);
    for (int size = ChannelRowMinCells; size < CellsToRead::SizeBuckets; ++size)
        cells.add(size, ChannelCellsRead);
    return cells;
}

constexpr CellsToRead ChartCells = makeChartCells();

// Turning a name read as Windows-1251 back into its bytes and reading those as UTF-8 gives
// the name as the page has it.
QString redecodeName(QStringView name)
{
    // At most a byte a UTF-16 unit: a name of usual length needs no allocation for its bytes.
    char bytes[256];
    if (name.size() <= qsizetype(sizeof bytes))
        return QString::fromUtf8(bytes, cp1251::fromUnicode(name, bytes, sizeof bytes));
    return QString::fromUtf8(cp1251::fromUnicode(name));
}

} // namespace

ChartParser::ChartParser(ChannelTableModel& table, const LanguageChoice& languages, QObject* parent)
    : QObject(parent), m_table(table), m_languages(languages)
{}

ChartParser::~ChartParser() = default;

void ChartParser::reset()
{
    m_transponderCell.clear();
}

ChartCounts& ChartCounts::operator+=(const ChartCounts& other)
{
    transponderRows += other.transponderRows;
    channelRows += other.channelRows;
    channelsKept += other.channelsKept;
    return *this;
}

const CellsToRead& ChartParser::cellsToRead()
{
    return ChartCells;
}

void ChartParser::beginPage(ChartPage page)
{
    m_page = std::move(page);
    m_nextRow = 0;
    m_counts = {};
    // No more channels than chart rows: the table grows once, not by copies.
    m_table.reserve(int(std::min<qsizetype>(m_table.count() + m_page.rowCount(), std::numeric_limits<int>::max())));
    Q_EMIT progressRangeChanged(int(m_page.rowCount()));
    Q_EMIT progressChanged(0);
}

void ChartParser::endPage()
{
    m_page = ChartPage();
    m_nextRow = 0;
}

bool ChartParser::parseRows(int maxRows)
{
    for (int done = 0; done < maxRows && !atEnd(); ++done) {
        const ChartRowCells cells = m_page.row(m_nextRow++);
        Q_EMIT progressChanged(int(m_nextRow));
        readRow(cells);
    }
    return !atEnd();
}

void ChartParser::readRow(const ChartRowCells& cells)
{
    if (cells.size() == TransponderRowCells) {
        ++m_counts.transponderRows;
        m_transponderCell = FlattenLines(cells.text(TransponderChartCell).mid(TransponderSkippedChars));
    } else if (cells.size() >= ChannelRowMinCells) {
        ++m_counts.channelRows;
        readChannel(cells);
    }
    // Every other size is passed over. Rows of exactly ten cells too: they hold none of the
    // channel fields, and taking them for channels would append the previous channel again.
}

void ChartParser::readChannel(const ChartRowCells& cells)
{
    // The test first, so that the cells of a channel it drops are never made into texts.
    if (cells.text(KindChartCell) == u"R")
        return;
    QString audio = FlattenLines(cells.text(AudioChartCell));
    if (!CheckLang(audio, m_languages))
        return;

    const QStringView coding = cells.text(CodingChartCell);
    const QStringView name = cells.text(NameChartCell);
    const bool freeToAir = coding == FreeToAir;
    ChannelRow row;
    row.cells.reserve(RemarkCell);
    row.cells.append(QString::number(m_table.count() + 1));
    row.cells.append(m_transponderCell);
    row.cells.append(m_page.redecodeNames ? redecodeName(name) : name.toString());
    row.cells.append(std::move(audio));
    row.cells.append(cells.text(VideoChartCell).toString());
    row.cells.append(freeToAir ? FreeToAirCoding : FlattenLines(coding));
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = freeToAir ? CellPicture::FreeToAir : CellPicture::Encrypted;
    m_table.appendRow(std::move(row));
    ++m_counts.channelsKept;
    Q_EMIT rowAppended();
}

void ParseChartPage(ChartParser& parser, QByteArrayView pageBytes)
{
    parser.beginPage(pageBytes);
    while (parser.parseRows(1024)) {
    }
}

} // namespace veltro
