/*
 * Makes chart pages with an external Python generator, reads them back as bytes, and runs a page
 * through the parser into a sorted table. Each layout and size is generated at most once per
 * process, into a temporary folder shared by all of them. A generator or a read that fails ends
 * the whole process with status 1, so callers have no error to check.
 */
#include "ChartPages.h"

#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace veltro::bench {

namespace {

constexpr int ChannelsPerTransponder = 20;

QTemporaryDir& pageFolder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString chartPageFile(int channels, PageLayout layout)
{
    // Keyed by a name that carries the layout and the channel count, the two inputs that vary; the
    // seed and the channels per transponder are fixed for every page.
    static QHash<QString, QString> files;
    const QString layoutName =
        layout == PageLayout::RowsBySize            ? QStringLiteral("rows-by-size")
        : layout == PageLayout::TablePerTransponder ? QStringLiteral("table-per-transponder")
                                                    : QStringLiteral("transponder-spans");
    const QString name = QStringLiteral("chart-%1-%2.html").arg(layoutName).arg(channels);
    if (const auto it = files.constFind(name); it != files.cend())
        return *it;
    const QString fileName = pageFolder().filePath(name);
    QProcess generator;
    generator.setStandardOutputFile(fileName);
    generator.start(QStringLiteral("python3"),
                    {QStringLiteral(VELTRO_GEN_CHART_PAGE), QStringLiteral("--channels"), QString::number(channels),
                     QStringLiteral("--per-transponder"), QString::number(ChannelsPerTransponder),
                     QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--layout"), layoutName});
    // False also when python3 could not be started or ran past 120000 ms, two minutes. The file
    // enters the cache only after this check.
    if (!generator.waitForFinished(120000) || generator.exitCode() != 0) {
        std::fprintf(stderr, "cannot run %s\n", VELTRO_GEN_CHART_PAGE);
        std::exit(1);
    }
    files.insert(name, fileName);
    return fileName;
}

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(fileName));
        std::exit(1);
    }
    return file.readAll();
}

int pageToSortedTable(const QByteArray& page)
{
    const RussianOnly languages;
    ChannelTableModel table;
    ChartParser parser(table, languages);
    // The batch spans the whole parse and closes before the sort, which needs all the rows in
    // place.
    table.beginBatch();
    ParseChartPage(parser, page);
    table.endBatch();
    table.sortByColumn(ChannelTableModel::TransponderColumn);
    return table.count();
}

} // namespace veltro::bench
