#pragma once

#include "table/ChannelRow.h"
#include "table/ChannelTuning.h"

#include <QList>
#include <QString>

namespace veltro::test {

// A row as the table shows it, with tuning fields attached (none when tuning is null).
ChannelRow tunedRow(const QString& name, const ChannelTuning* tuning, const QString& coding = QString());

// The rows the golden files were written for, in table order:
//  A "Первый канал HD"   13 H 11766 DVB-S2 8PSK, H.264, two audio languages, Irdeto, PMT
//  B News, "Live"; 24    10971 V DVB-S QPSK, MPEG-2, provider "Canal, Plus", free, no PMT
//  C "Радио Ретро"       radio on A's transponder
//  D "Без SID"           on B's transponder without a SID
//  E "Из базы"           a row read from a base: no tuning fields
//  F "Mystery TV"        ONID 0xFFFF (a namespace with the frequency), DVB-S2 QPSK with roll-off
//                        0.20 and stream 5, Conax, no PIDs at all
QList<ChannelRow> goldenRows();

// A golden file of tests/data/receivers, empty when missing.
QByteArray goldenFile(const QString& name);

// The tuning of row A, for tests that vary one field.
ChannelTuning tuningA();

} // namespace veltro::test
