#include "bases/BaseFile.h"

#include "bases/FileError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// Records read or written per system call: large enough that a base of 100,000 records
// costs a few hundred calls, small enough to stay in the cache.
constexpr qsizetype RecordsPerChunk = 256;
constexpr qsizetype PendingBytes = RecordsPerChunk * ChannelRec::Size;

static_assert(sizeof(ChannelRec) == ChannelRec::Size && std::is_trivially_copyable_v<ChannelRec>);

} // namespace

QString basePath(const QString& programFolder, const QString& satelliteName)
{
    return programFolder + u"Base/"_s + satelliteName + u".rec"_s;
}

std::optional<BaseContents> readBase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    BaseContents contents;
    contents.lastModified = QFileInfo(file).lastModified();
    const qint64 wholeRecords = file.size() / ChannelRec::Size;
    contents.records.resize(qsizetype(wholeRecords));
    qsizetype done = 0;
    while (done < contents.records.size()) {
        const qsizetype count = std::min(RecordsPerChunk, contents.records.size() - done);
        // A record is its bytes and nothing else, so a chunk of records is read in place.
        auto* target = reinterpret_cast<char*>(contents.records.data() + done);
        const qint64 wanted = count * ChannelRec::Size;
        const qint64 got = file.read(target, wanted);
        if (got < 0)
            throw FileError(FileError::Action::Read, path, file.errorString());
        done += qsizetype(got / ChannelRec::Size);
        if (got < wanted) {
            // The file shrank while being read: what is there is its whole records.
            contents.records.resize(done);
            break;
        }
    }
    return contents;
}

std::optional<BaseContents> readPresentBase(const QString& path)
{
    std::optional<BaseContents> base = readBase(path);
    if (base || !QFileInfo::exists(path))
        return base;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) // readable after all: it changed in between
        return readBase(path);
    throw FileError(FileError::Action::Read, path, file.errorString());
}

BaseWriter::BaseWriter(const QString& path) : m_path(path), m_file(path)
{
    m_pending.reserve(PendingBytes + ChannelRec::Size);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileError(
            FileError::Action::Write, path,
            QCoreApplication::translate("FileError", "нельзя создать папку %1").arg(QDir::toNativeSeparators(folder)));
    if (!m_file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Action::Write, path, m_file.errorString());
}

void BaseWriter::append(const ChannelRec& record)
{
    m_pending.append(record.bytes.data(), ChannelRec::Size);
    if (m_pending.size() >= PendingBytes)
        flush();
}

void BaseWriter::flush()
{
    writeWhole(m_file, m_pending, m_path);
    m_pending.resize(0); // keeps the allocation for the next records
}

void BaseWriter::commit()
{
    flush();
    if (!m_file.commit())
        throw FileError(FileError::Action::Write, m_path, m_file.errorString());
}

void writeBase(const QString& path, const QList<ChannelRec>& records)
{
    BaseWriter writer(path);
    for (const ChannelRec& record : records)
        writer.append(record);
    writer.commit();
}

} // namespace veltro
