#include "scan/ChartParser.h"

#include "scan/ChartLayouts.h"
#include "scan/LanguageFilter.h"
#include "scan/PageReading.h"
#include "table/ChannelTableModel.h"
#include "table/ChannelTuning.h"
#include "table/TuningText.h"
#include "text/LineRules.h"
#include "text/Windows1251.h"

#include <algorithm>
#include <limits>

namespace veltro {

namespace {

// The words match the field's text, or, for a field read from the class attribute, one of its classes.
bool oneOfWords(QStringView text, const QStringList& words, bool classes)
{
    if (!classes)
        return words.contains(text);
    for (const QStringView token : text.split(u' ', Qt::SkipEmptyParts)) {
        if (words.contains(token))
            return true;
    }
    return false;
}

QList<std::pair<int, TuningField>> tuningFields(const LayoutRowKind& kind)
{
    QList<std::pair<int, TuningField>> fields;
    for (qsizetype field = 0; field < kind.fields.size(); ++field) {
        if (const std::optional<TuningField> tuning = tuningFieldOf(kind.fields.at(field).name))
            fields.append({int(field), *tuning});
    }
    return fields;
}

// A cell of several lines reads as the table keeps it; most are of one line and need no copy.
void readTuning(ChannelTuning& tuning, TuningField field, QStringView text)
{
    if (text.isEmpty())
        return;
    if (text.contains(u'\r') || text.contains(u'\n'))
        readTuningField(tuning, field, FlattenLines(text));
    else
        readTuningField(tuning, field, text);
}

} // namespace

ChartParser::ChartParser(ChannelTableModel& table, const LanguageChoice& languages, QObject* parent)
    : ChartParser(table, languages, ChartLayouts::builtIn(), parent)
{}

ChartParser::ChartParser(ChannelTableModel& table, const LanguageChoice& languages,
                         std::shared_ptr<const ChartLayouts> layouts, QObject* parent)
    : QObject(parent), m_table(table), m_languages(languages), m_layouts(std::move(layouts))
{}

ChartParser::~ChartParser() = default;

void ChartParser::reset()
{
    m_transponderCell.clear();
    m_transponderTuning.reset();
    m_transponderLost = false;
}

const CellsToRead& ChartParser::cellsToRead()
{
    return ChartLayouts::builtIn()->cellsToRead();
}

ChartCounts& ChartCounts::operator+=(const ChartCounts& other)
{
    transponderRows += other.transponderRows;
    channelRows += other.channelRows;
    channelsKept += other.channelsKept;
    notRead += other.notRead;
    return *this;
}

void ChartParser::beginPage(ChartReading reading)
{
    m_page = std::move(reading.page);
    m_choice = std::move(reading.choice);
    // The choice is kept after the page for what it says of it; the reader goes with the page.
    m_reader = std::move(m_choice.reader);
    m_transponderTuningFields.clear();
    m_channelTuningFields.clear();
    if (m_choice.layout) {
        m_transponderTuningFields = tuningFields(m_choice.layout->transponder);
        m_channelTuningFields = tuningFields(m_choice.layout->channel);
    }
    m_nextRow = 0;
    m_counts = {};
    const qsizetype rows = m_page ? m_page->rowCount() : 0;
    // No more channels than chart rows: the table grows once, not by copies.
    m_table.reserve(int(std::min<qsizetype>(m_table.count() + rows, std::numeric_limits<int>::max())));
    Q_EMIT progressRangeChanged(int(rows));
    Q_EMIT progressChanged(0);
}

void ChartParser::endPage()
{
    m_reader.reset();
    m_page.reset();
    m_nextRow = 0;
}

bool ChartParser::parseRows(int maxRows)
{
    for (int done = 0; done < maxRows && !atEnd(); ++done) {
        const qsizetype row = m_nextRow++;
        Q_EMIT progressChanged(int(m_nextRow));
        if (m_reader)
            readRow(row);
    }
    return !atEnd();
}

void ChartParser::readRow(qsizetype row)
{
    // A page that no description fits gives nothing at all, rather than a table of wrong cells.
    if (!m_reader || row >= m_reader->rowsTaken())
        return;
    // The roles the choice found: the guards are not run again.
    const LayoutReader::Role role = m_reader->role(row);
    if (role == LayoutReader::Role::PassedOver || role == LayoutReader::Role::Header)
        return;
    const ChartRowCells cells = m_reader->cellsOf(row);
    switch (role) {
    case LayoutReader::Role::Transponder:
    case LayoutReader::Role::TransponderAndChannel:
        ++m_counts.transponderRows;
        m_transponderCell = m_reader->transponderText(row, cells);
        m_transponderLost = false;
        readTransponderTuning(row, cells);
        if (role == LayoutReader::Role::Transponder)
            break;
        [[fallthrough]];
    case LayoutReader::Role::Channel:
        readChannel(row, cells);
        break;
    case LayoutReader::Role::BrokenTransponder:
        // Its channels are not put under the transponder before it, which is not theirs.
        m_counts.notRead.add(m_reader->brokenReason(row, cells, role));
        m_transponderCell.clear();
        m_transponderTuning.reset();
        m_transponderLost = true;
        break;
    case LayoutReader::Role::Broken:
        // The guards chose the description; some descriptions read every row of the channels' size.
        if (m_choice.layout->guardsOnlyChoose)
            readChannel(row, cells);
        else
            m_counts.notRead.add(m_reader->brokenReason(row, cells, role));
        break;
    case LayoutReader::Role::PassedOver:
    case LayoutReader::Role::Header:
        break;
    }
}

void ChartParser::readChannel(qsizetype chartRow, const ChartRowCells& cells)
{
    const ChartLayout& layout = *m_choice.layout;
    ++m_counts.channelRows;
    if (m_transponderLost)
        m_counts.notRead.add(tr("канал без транспондера: строка транспондера перед ним не прочитана"));
    for (const ChartLayout::LeaveOutRule& rule : layout.leaveOutRules) {
        if (std::all_of(rule.begin(), rule.end(), [&](const LayoutGuard& check) {
                return check.holds(m_reader->channelField(chartRow, cells, check.field));
            }))
            return;
    }
    // The test first, so that the cells of a channel it drops are never made into texts.
    if (layout.leaveOutField >= 0 &&
        oneOfWords(m_reader->channelField(chartRow, cells, layout.leaveOutField), layout.leaveOutWords,
                   layout.channel.fields.at(layout.leaveOutField).fromClass()))
        return;
    QString audio = FlattenLines(m_reader->channelField(chartRow, cells, layout.audioField));
    if (!CheckLang(audio, m_languages, layout.codesInAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive))
        return;

    const QStringView coding = m_reader->channelField(chartRow, cells, layout.codingField);
    const QStringView name = m_reader->channelField(chartRow, cells, layout.nameField);
    const bool freeToAir = layout.freeToAirWords.contains(trimmedCell(coding));
    ChannelRow row;
    row.cells.reserve(RemarkCell);
    row.cells.append(QString::number(m_table.count() + 1));
    QStringView added;
    if (layout.addToTransponderField >= 0)
        added = m_reader->channelField(chartRow, cells, layout.addToTransponderField);
    row.cells.append(added.isEmpty() ? m_transponderCell : m_transponderCell + u':' + FlattenLines(added));
    row.cells.append(m_page->redecodeNames ? cp1251::redecodeAsUtf8(name) : name.toString());
    row.cells.append(std::move(audio));
    row.cells.append(m_reader->channelField(chartRow, cells, layout.videoField).toString());
    row.cells.append(freeToAir ? FreeToAirCoding : FlattenLines(coding));
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = freeToAir ? CellPicture::FreeToAir : CellPicture::Encrypted;
    row.tuning = channelTuning(chartRow, cells, row);
    m_table.appendRow(std::move(row));
    ++m_counts.channelsKept;
    Q_EMIT rowAppended();
}

// The transponder's text is read first, as the table shows it; the fields the description
// names then fill what the text does not say or says otherwise.
void ChartParser::readTransponderTuning(qsizetype row, const ChartRowCells& cells)
{
    auto tuning = std::make_shared<ChannelTuning>();
    readTransponderText(m_transponderCell, *tuning);
    for (const auto& [field, fills] : std::as_const(m_transponderTuningFields))
        readTuning(*tuning, fills, m_reader->transponderField(row, cells, field));
    m_transponderTuning = std::move(tuning);
}

std::shared_ptr<const ChannelTuning> ChartParser::channelTuning(qsizetype row, const ChartRowCells& cells, const ChannelRow& channel) const
{
    auto tuning = m_transponderTuning ? std::make_shared<ChannelTuning>(*m_transponderTuning)
                                      : std::make_shared<ChannelTuning>();
    const ChartLayout& layout = *m_choice.layout;
    for (const auto& [field, fills] : std::as_const(m_channelTuningFields)) {
        // Free to air is told by the description's words, which the table keeps as its own; the
        // audio is read from the table's cell, flattened once already.
        if (field == layout.codingField)
            readTuning(*tuning, fills, channel.cells.at(CodingCell));
        else if (field == layout.audioField)
            readTuning(*tuning, fills, channel.cells.at(AudioCell));
        else
            readTuning(*tuning, fills, m_reader->channelField(row, cells, field));
    }
    return tuning;
}

void ParseChartPage(ChartParser& parser, QByteArrayView pageBytes, QByteArrayView httpCharset)
{
    parser.beginPage(readChartPage(pageBytes, *parser.layouts(), httpCharset));
    while (parser.parseRows(1024)) {
    }
}

} // namespace veltro
