// A base file is copied around by users, so its bytes may be anything: reading it, loading it
// through the provider filter and comparing a table with it must neither crash nor hang.
#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "bases/Comparison.h"
#include "table/ChannelTableModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// One file for the whole run, in a folder named like the program's: a new folder per input
// would cost more than reading the input.
const QString& basePath()
{
    static const QTemporaryDir dir;
    static const QString path = [] {
        if (!dir.isValid() || !QDir().mkpath(dir.path() + u"/Base"_s))
            std::abort();
        return dir.path() + u"/Base/Eutelsat 36°E.rec"_s;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString& path = basePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    const std::optional<veltro::BaseContents> base = veltro::readBase(path);
    if (!base)
        std::abort(); // the file was just written
    if (base->records.size() != qsizetype(size) / veltro::ChannelRec::Size)
        std::abort(); // every whole record is read, a shorter tail never

    veltro::ChannelTableModel table;
    veltro::appendRecords(table, base->records, veltro::ProviderFilter{true, true, true});
    veltro::ChannelTableModel all;
    veltro::appendRecords(all, base->records, veltro::ProviderFilter{});
    if (all.count() != base->records.size())
        std::abort(); // with the filter off every record passes

    (void)veltro::baseDate(base->records, base->lastModified.date());
    veltro::compareWithBase(table, veltro::oldRows(base->records));
    // The same records against themselves differ in nothing.
    if (veltro::compareWithBase(all, veltro::oldRows(base->records)) != 0)
        std::abort();
    return 0;
}
