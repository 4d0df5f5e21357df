#include "scan/ChartParser.h"

#include "scan/LanguageFilter.h"
#include "scan/PageText.h"
#include "table/ChannelTableModel.h"
#include "table/Windows1251.h"

namespace veltro {

namespace {

constexpr int TransponderRowCells = 5;
constexpr int ChannelRowMinCells = 11;

// Cells of a channel row that the chart fills.
constexpr int NameChartCell = 2;
constexpr int KindChartCell = 3;
constexpr int CodingChartCell = 4;
constexpr int VideoChartCell = 8;
constexpr int AudioChartCell = 9;

// The transponder cell opens with three characters the table does not show.
constexpr int TransponderSkippedChars = 3;

const QString FreeToAir = QStringLiteral("FTA");
const QString FreeToAirText = QStringLiteral("идет открыто");

// Turning a name read as Windows-1251 back into its bytes and reading those as UTF-8 gives
// the name as the page has it.
QString redecodeName(const QString& name)
{
    return QString::fromUtf8(cp1251::fromUnicode(name));
}

} // namespace

ChartParser::ChartParser(ChannelTableModel& table, const LanguageChoice& languages, QObject* parent)
    : QObject(parent), m_table(table), m_languages(languages)
{}

ChartParser::~ChartParser() = default;

void ChartParser::reset()
{
    m_transponder.clear();
    m_transponderCell.clear();
    m_name.clear();
    m_kind.clear();
    m_coding.clear();
    m_video.clear();
    m_audio.clear();
}

void ChartParser::beginPage(QByteArrayView pageBytes)
{
    m_rows.clear();
    // The chart's names are UTF-8 bytes, which a page read as Windows-1251 shows garbled.
    // A page with a byte-order mark was decoded correctly and its names need no repair.
    m_redecodeNames = detectPageEncoding(pageBytes) == PageEncoding::Windows1251;
    m_document = HtmlDocument::parse(pageToUtf8(pageBytes));
    m_rows = m_document.elementsByTagName(u"tr");
    m_nextRow = 0;
    Q_EMIT progressRangeChanged(int(m_rows.size()));
    Q_EMIT progressChanged(0);
}

bool ChartParser::parseRows(int maxRows)
{
    for (int done = 0; done < maxRows && !atEnd(); ++done) {
        const HtmlElement chartRow = m_rows.at(m_nextRow++);
        Q_EMIT progressChanged(int(m_nextRow));
        readRow(chartRow);
    }
    return !atEnd();
}

void ChartParser::readRow(const HtmlElement& chartRow)
{
    const int cellCount = chartRow.childElementCount();
    if (cellCount == TransponderRowCells) {
        m_transponder = chartRow.children().at(1).innerText();
        m_transponderCell = FlattenLines(QStringView(m_transponder).mid(TransponderSkippedChars));
    } else if (cellCount >= ChannelRowMinCells) {
        readChannel(chartRow.children());
    }
    // Every other size is passed over. Rows of exactly ten cells too: they hold none of the
    // channel fields, and taking them for channels would append the previous channel again.
}

void ChartParser::readChannel(const QList<HtmlElement>& cells)
{
    m_coding = cells.at(CodingChartCell).innerText();
    m_audio = FlattenLines(cells.at(AudioChartCell).innerText());
    m_video = cells.at(VideoChartCell).innerText();
    m_name = cells.at(NameChartCell).innerText();
    m_kind = cells.at(KindChartCell).innerText();
    if (CheckLang(m_audio, m_languages) && m_kind != u"R")
        appendChannel();
}

void ChartParser::appendChannel()
{
    const bool freeToAir = m_coding == FreeToAir;
    ChannelRow row;
    row.cells.reserve(RemarkCell);
    row.cells.append(QString::number(m_table.count() + 1));
    row.cells.append(m_transponderCell);
    row.cells.append(m_redecodeNames ? redecodeName(m_name) : m_name);
    row.cells.append(m_audio);
    row.cells.append(m_video);
    row.cells.append(freeToAir ? FreeToAirText : FlattenLines(m_coding));
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = freeToAir ? CellPicture::FreeToAir : CellPicture::Encrypted;
    m_table.appendRow(std::move(row));
    Q_EMIT rowAppended();
}

void ParseChartPage(ChartParser& parser, QByteArrayView pageBytes)
{
    parser.beginPage(pageBytes);
    while (parser.parseRows(1024)) {
    }
}

} // namespace veltro
