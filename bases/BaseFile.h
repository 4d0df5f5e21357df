#pragma once

#include "bases/ChannelRec.h"

#include <QDateTime>
#include <QList>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace veltro {

// The base of a satellite: program folder + "Base/" + the satellite name + ".rec", the name
// taken unchanged (blanks and degree signs included). programFolder ends in '/'.
QString basePath(const QString& programFolder, const QString& satelliteName);

struct BaseContents
{
    QList<ChannelRec> records; // in file order
    QDateTime lastModified;    // of the file as it was read
};

// Reads every whole record of a base; a tail shorter than a record is never read and a
// 0-byte file is a valid empty base. No value when the base cannot be opened (missing file
// or folder, refused access): the caller decides what the user sees. A read error throws
// FileError naming the file.
std::optional<BaseContents> readBase(const QString& path);
// The same, for callers to whom a base that is there but cannot be opened (a folder of that
// name, refused access) is not the same as no base: that one throws FileError naming the file
// and why, rather than passing for a satellite without a base, which would invite saving over it.
std::optional<BaseContents> readPresentBase(const QString& path);

// Writes a base record by record, so that a large table needs no copy of all its records.
// Opening creates the base's folder (with any missing parents); nothing replaces the old
// base until commit() has written the whole file. Every failure throws FileError naming the
// file and the reason, and leaves the old base as it was, byte for byte.
class BaseWriter
{
public:
    explicit BaseWriter(const QString& path);

    void append(const ChannelRec& record);
    void commit();

private:
    void flush();

    QString m_path;
    QSaveFile m_file;
    QByteArray m_pending; // whole records, handed to the file in large writes
};

// Replaces the base with the records, creating its folder (with any missing parents). The
// file is written whole through a QSaveFile: on any failure the old base stays as it was,
// byte for byte, and FileError names the file and the reason.
void writeBase(const QString& path, const QList<ChannelRec>& records);

} // namespace veltro
