/*
 * Reads one saved chart page from disk and prints its channels as JSON or CSV. The request is
 * checked first (format, languages, layout), so the file is opened only when those can be used.
 * ParseChartPage then fills the table through the parser, and the parser's counts decide whether
 * the page was a chart before anything goes to out. Results go to out, and messages go to err, so
 * the output can be piped on.
 */
#include "app/cli/ReadCommand.h"

#include "app/cli/LanguageCodes.h"
#include "bases/CsvExport.h"
#include "scan/ChartLayouts.h"
#include "scan/ChartParser.h"
#include "scan/LanguageFilter.h"
#include "scan/PageReport.h"
#include "table/ChannelTableModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ReadCommand)
};

constexpr int Table = 0;
constexpr int NoTable = 2;

QByteArray asJson(const ChannelTableModel& table)
{
    QJsonArray rows;
    for (int i = 0; i < table.count(); ++i) {
        // value() gives an empty string for a cell the row does not have, so each object has the
        // same five keys.
        const QStringList& cells = table.row(i).cells;
        rows.append(QJsonObject{{u"transponder"_s, cells.value(TransponderCell)},
                                {u"name"_s, cells.value(NameCell)},
                                {u"audio"_s, cells.value(AudioCell)},
                                {u"video"_s, cells.value(VideoCell)},
                                {u"encryption"_s, cells.value(CodingCell)}});
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Indented);
}

} // namespace

int readSavedPage(const AppConfig& config, const ReadRequest& request, QTextStream& out, QTextStream& err)
{
    const QString format = request.format.isEmpty() ? u"json"_s : request.format;
    if (format != u"json" && format != u"csv") {
        err << Texts::tr("Неизвестный формат «%1»: json или csv.").arg(format) << Qt::endl;
        return NoTable;
    }
    const std::optional<LanguageSnapshot> languages = chosenLanguages(config, request.languages, err);
    if (!languages)
        return NoTable;
    // A copy, so that pinning a layout for this one read leaves the shared config.layouts as it
    // was.
    ChartLayouts layouts = *config.layouts;
    if (!request.layout.isEmpty()) {
        // A failed pin shows only as a problem added to the list. The count taken before tells it
        // from earlier ones: with 2 problems before and 3 after, the last one is the pin's and
        // ends the command.
        const qsizetype problems = layouts.problems().size();
        layouts.pin(request.layout);
        if (layouts.problems().size() > problems) {
            err << QString(layouts.problems().constLast()).replace(u'\r', u'\n') << Qt::endl;
            return NoTable;
        }
    }
    // These problems are only told; the read goes on with the layouts there are.
    for (const QString& problem : layouts.problems())
        err << QString(problem).replace(u'\r', u'\n') << Qt::endl;

    QFile file(request.file);
    if (!file.open(QIODevice::ReadOnly)) {
        err << Texts::tr("Не удалось открыть %1: %2").arg(QDir::toNativeSeparators(request.file), file.errorString())
            << Qt::endl;
        return NoTable;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    ChannelTableModel table;
    // The layouts are moved into the parser's shared copy, so they must not be used below this
    // line.
    ChartParser parser(table, *languages, std::make_shared<const ChartLayouts>(std::move(layouts)));
    ParseChartPage(parser, bytes);
    const ChartCounts& counts = parser.pageCounts();
    const QString where = QDir::toNativeSeparators(QFileInfo(request.file).absoluteFilePath());
    if (!counts.isChart()) {
        err << QString(notAChartMessage(parser.pageChoice(), where, config.programFolder)).replace(u'\r', u'\n')
            << Qt::endl;
        return NoTable;
    }
    if (const QString notRead = counts.notRead.summaryWithReasons(); !notRead.isEmpty())
        err << notRead << Qt::endl;
    // Sorted before either format is made: asJson takes the rows by index, so its order is the
    // table's order at that moment.
    table.sortByColumn(ChannelTableModel::TransponderColumn);
    if (format == u"csv")
        out << QString::fromUtf8(csvContent(table));
    else
        out << QString::fromUtf8(asJson(table));
    out.flush();
    return Table;
}

} // namespace veltro
