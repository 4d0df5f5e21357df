// The receivers' formats against the CSV export, for the same table of tuned channels: each
// format should take at most twice the CSV export's time.

#include "ComparedTables.h"
#include "bases/CsvExport.h"
#include "receivers/FilesWrite.h"
#include "receivers/ReceiverFormat.h"
#include "table/ChannelTableModel.h"
#include "table/ChannelTuning.h"
#include "table/TuningText.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// A scanned channel with the tuning fields its page gave: ids, PIDs, two audio languages.
ChannelRow tunedChannel(int i)
{
    // The texts come from the shared sample row, and the tuning is read from those same cells
    // where they hold it, so the two agree.
    ChannelRow row = bench::channel(i);
    auto tuning = std::make_shared<ChannelTuning>();
    readTransponderText(row.cellView(TransponderCell), *tuning);
    tuning->onid = 112;
    // The same division as in the sample row: channels that share a transponder text share this id
    // too.
    tuning->tsid = i / 20;
    tuning->sid = 1000 + i;
    // Steps of ten leave room for the video and two audio PIDs, so none collide within a
    // transponder: channel 45 gets 150, then 151, 152 and 153.
    tuning->pmtPid = 100 + i % 20 * 10;
    tuning->videoPid = tuning->pmtPid + 1;
    tuning->videoKind = videoKindFromText(row.cellView(VideoCell));
    tuning->audio = audioTracks(QString::number(tuning->pmtPid + 2) + u' ' + QString::number(tuning->pmtPid + 3),
                                row.cellView(AudioCell));
    tuning->caSystems = caSystemsFromCell(row.cellView(CodingCell));
    tuning->kind = ServiceKind::Television;
    row.tuning = std::move(tuning);
    return row;
}

// Holds one table, rebuilt in place when another count is asked for, which also changes what an
// earlier reference shows.
const QList<ChannelRow>& tunedRows(int count)
{
    static QList<ChannelRow> rows;
    if (rows.size() != count) {
        rows.clear();
        for (int i = 0; i < count; ++i)
            rows.append(tunedChannel(i));
    }
    return rows;
}

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// The table is filled before the timed loop, so only the export is measured; each iteration writes
// to the same path.
void BM_CsvExport(benchmark::State& state)
{
    ChannelTableModel table;
    for (const ChannelRow& row : tunedRows(int(state.range(0))))
        table.appendRow(row);
    const QString path = exportPath(folder() + u'/');
    for (auto _ : state)
        writeCsvExport(path, table);
}

// Times both building the files in memory and writing them out, from the same rows as the CSV
// benchmark.
void BM_ExportFormat(benchmark::State& state, ReceiverFormat format)
{
    const QList<ChannelRow>& rows = tunedRows(int(state.range(0)));
    const ReceiverSettings settings{OrbitalPosition{360, true}, SatIpSettings{u"192.168.1.10"_s, 1}};
    qint64 bytes = 0;
    for (auto _ : state) {
        const ReceiverExport result = exportChannels(format, rows, settings);
        writeFilesWhole(folder(), result.files);
        // Started again each time, so it ends as the size of one export, which is then multiplied
        // by the iterations.
        bytes = 0;
        for (const ReceiverFile& file : result.files)
            bytes += file.content.size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Runs while the program's statics are initialised, before main runs the benchmarks; the bool only
// gives the lambda something to initialise.
const bool registered = [] {
    for (const ReceiverFormat format : AllReceiverFormats) {
        const std::string name = "BM_ExportFormat/" + formatKey(format).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), BM_ExportFormat, format)->Arg(10000)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK(BM_CsvExport)->Arg(10000)->Unit(benchmark::kMillisecond);
