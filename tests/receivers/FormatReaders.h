#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Readers of the receivers' formats, written from the formats' public descriptions: every
// line of a file must read as its format says, or the reader fails naming the line.
namespace veltro::test {

struct LamedbService
{
    QString key; // sid:namespace:tsid:onid, as written
    int type = 0;
    QString name;
    QString provider;
    QStringList cache; // "c:" entries
    QStringList caIds; // "C:" entries
};

struct Lamedb
{
    QMap<QString, QStringList> transponders; // namespace:tsid:onid -> the "s" line's numbers
    QList<LamedbService> services;
};

// The file read, or the reason it cannot be read.
std::optional<Lamedb> readLamedb(const QByteArray& content, QString* error);

struct VdrChannel
{
    QString name;
    QString shortName;
    QString provider;
    int frequency = 0;
    QString parameters;
    QString source;
    int symbolRate = 0;
    QString vpid;
    QStringList apids; // "pid=lang" or "pid"
    QString caids;
    int sid = 0;
    int nid = 0;
    int tid = 0;
};

std::optional<VdrChannel> readVdrLine(const QString& line, QString* error);

// Sections of a DVBv5 channel file: name -> KEY -> value.
QList<std::pair<QString, QMap<QString, QString>>> readDvbv5(const QByteArray& content);

} // namespace veltro::test
