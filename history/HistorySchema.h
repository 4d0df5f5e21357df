#pragma once

#include <QString>

class QSqlDatabase;

namespace veltro::history::schema {

// The version this build writes, kept in PRAGMA user_version. A fresh file is 0.
//  1: the runs, and the channels' intervals with their texts.
//  2: the texts that recur (transponders, audio, video, encryption) kept once in a table of
//     their own and named by number: a history of years stays a few tens of megabytes.
//  3: the intervals' indexes hold the columns the events are read from, so that the events of
//     a year are read from the indexes alone, without a look into the table for each.
//  4: the audio, video and encryption of a channel, which many channels share, kept once as a
//     look of their own, and a moved channel's interval names the transponder it came from:
//     an event is read with two columns fewer and without a look at the interval before.
inline constexpr int Current = 4;

// The version a file holds; -1 with the error's words in `error` when it cannot be read.
int versionOf(QSqlDatabase& db, QString& error, const QString& path);

// Brings the file to Current, one step after another, each in a transaction of its own: a step
// that fails leaves the file at the version before it. Empty when done, else the error in words
// the user can read. `made` is set when this call made the tables of an empty file.
QString upgrade(QSqlDatabase& db, bool& made, const QString& path);

} // namespace veltro::history::schema
