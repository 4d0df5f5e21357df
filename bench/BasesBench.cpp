// The base commands against the bare work underneath them: a load against reading the file
// and decoding every field, a save and an export against writing as many bytes through one
// QSaveFile, and the hashed comparison against the nested scans it replaces.

#include "ComparedTables.h"
#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "bases/Comparison.h"
#include "bases/CsvExport.h"
#include "table/ChannelTableModel.h"
#include "text/Windows1251.h"
#include "watch/ChangeReport.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::bench;

namespace {

void fillTable(ChannelTableModel& table, int rows, int firstChannel = 0)
{
    table.clear();
    table.beginBatch();
    for (int i = 0; i < rows; ++i)
        table.appendRow(channel(firstChannel + i));
    table.endBatch();
}

struct Folder
{
    QTemporaryDir dir;
    QString path() const { return dir.path() + u'/'; }
};

Folder& folder()
{
    static Folder shared;
    return shared;
}

// The base of a table of the given size, written once.
QString baseFile(int rows)
{
    const QString path = basePath(folder().path(), u"Bench %1"_s.arg(rows));
    if (!QFile::exists(path)) {
        ChannelTableModel table;
        fillTable(table, rows);
        writeBase(path, recordsFromTable(table, QDate(2026, 1, 5)));
    }
    return path;
}

void BM_LoadIntoTable(benchmark::State& state)
{
    const QString path = baseFile(int(state.range(0)));
    ChannelTableModel table;
    for (auto _ : state) {
        table.clear();
        const std::optional<BaseContents> base = readBase(path);
        appendRecords(table, base->records, {});
        benchmark::DoNotOptimize(table.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The least a load can do: read the file and decode the six fields of every record.
void BM_BareReadAndDecode(benchmark::State& state)
{
    const QString path = baseFile(int(state.range(0)));
    constexpr std::array<std::pair<int, int>, 6> fields = {
        {{0, 151}, {151, 101}, {252, 101}, {353, 11}, {364, 101}, {465, 11}}};
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the base");
        const QByteArray bytes = file.readAll();
        qsizetype decoded = 0;
        for (qsizetype at = 0; at + 476 <= bytes.size(); at += 476) {
            for (const auto& [offset, size] : fields) {
                const char* field = bytes.constData() + at + offset;
                const qsizetype length = std::min<qsizetype>(quint8(field[0]), size - 1);
                decoded += cp1251::toUnicode(QByteArrayView(field + 1, length)).size();
            }
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Save(benchmark::State& state)
{
    ChannelTableModel table;
    fillTable(table, int(state.range(0)));
    const QString path = basePath(folder().path(), u"Saved"_s);
    for (auto _ : state)
        saveTable(path, table, QDate(2026, 1, 5));
    state.SetBytesProcessed(state.iterations() * state.range(0) * ChannelRec::Size);
}

void BM_Export(benchmark::State& state)
{
    ChannelTableModel table;
    fillTable(table, int(state.range(0)));
    const QString path = exportPath(folder().path());
    for (auto _ : state)
        writeCsvExport(path, table);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// Bytes written through one QSaveFile in 64 KiB pieces: the floor under a save or export.
void writeThroughSaveFile(benchmark::State& state, qint64 bytes)
{
    const QByteArray piece(64 * 1024, 'x');
    const QString path = folder().path() + u"floor.bin"_s;
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        for (qint64 left = bytes; left > 0; left -= piece.size())
            file.write(piece.constData(), std::min<qint64>(left, piece.size()));
        if (!file.commit())
            state.SkipWithError("cannot commit");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// As many bytes as the save of that many rows writes.
void BM_SaveFloor(benchmark::State& state)
{
    writeThroughSaveFile(state, state.range(0) * ChannelRec::Size);
}

// As many bytes as the export of that many rows writes.
void BM_ExportFloor(benchmark::State& state)
{
    ChannelTableModel table;
    fillTable(table, int(state.range(0)));
    writeThroughSaveFile(state, csvContent(table).size());
}

void refill(ChannelTableModel& table, const QList<ChannelRow>& rows)
{
    table.clear();
    table.beginBatch();
    for (const ChannelRow& row : rows)
        table.appendRow(row);
    table.endBatch();
}

void BM_Compare(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<ChannelRow> old = oldRowsFor(rows);
    const QList<ChannelRow> scanned = scannedRowsFor(rows);
    ChannelTableModel table;
    for (auto _ : state) {
        state.PauseTiming();
        refill(table, scanned);
        state.ResumeTiming();
        benchmark::DoNotOptimize(compareWithBase(table, old));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The change watch's report of the same tables, held against BM_Compare: it pairs rows off by
// the same loose key and looks for moves among what is left, and copies the changed rows out
// instead of marking the table.
void BM_ChangeReport(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const std::optional<StoredBase> base = StoredBase{oldRowsFor(rows), u"01.12.2026"_s};
    const QList<ChannelRow> scanned = scannedRowsFor(rows);
    for (auto _ : state) {
        const ChangeReport report = makeChangeReport(scanned, base);
        benchmark::DoNotOptimize(report.unchanged);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The same passes as nested scans, every row against every row of the other side, with the
// keys made once beforehand: the yardstick the hashed form replaces.
void BM_CompareNested(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<ChannelRow> old = oldRowsFor(rows);
    const QList<ChannelRow> scanned = scannedRowsFor(rows);
    ChannelTableModel table;
    for (auto _ : state) {
        state.PauseTiming();
        refill(table, scanned);
        state.ResumeTiming();
        QStringList oldLoose, oldFull, tableFull;
        for (const ChannelRow& row : old) {
            oldLoose.append(looseKey(row));
            oldFull.append(fullKey(row));
        }
        int changes = 0;
        const int present = table.count();
        for (int i = 0; i < present; ++i) {
            const QString key = looseKey(table.row(i));
            tableFull.append(fullKey(table.row(i)));
            if (!oldLoose.contains(key)) {
                table.setMark(i, u"+"_s);
                table.appendCell(i, u"Появился"_s);
                ++changes;
            }
        }
        for (qsizetype o = 0; o < old.size(); ++o) {
            if (tableFull.contains(oldFull.at(o)))
                continue;
            ChannelRow gone = old.at(o);
            const int position = table.appendRow(std::move(gone));
            table.setMark(position, u"-"_s);
            table.setCell(position, NumberCell, QString::number(position + 1));
            table.appendCell(position, u"Ушел"_s);
            tableFull.append(oldFull.at(o));
            ++changes;
        }
        benchmark::DoNotOptimize(changes);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_LoadIntoTable)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadAndDecode)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareNested)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
