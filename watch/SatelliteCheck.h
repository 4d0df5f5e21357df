#pragma once

#include "scan/RowsNotRead.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelRow.h"
#include "watch/ChangeReport.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace veltro {

// The outcome of checking one satellite: its report, or why it could not be checked.
struct SatelliteCheck
{
    enum class Failure {
        None,
        Download,       // HTTP error, no connection, timeout: the page did not arrive whole
        TooLarge,       // the answer is larger than any chart page and was not read
        Page,           // it arrived but could not be read
        NotAChart,      // it was read but holds no transponder or channel row
        UnreadableBase, // the stored base could not be read
    };

    Satellite satellite;
    Failure failure = Failure::None;
    QString reason; // readable, for the user; empty when checked
    ChangeReport report;
    // The scanned table as a scan leaves it (sorted by transponder, numbered): what Save would
    // store, kept so that it can become the satellite's new base. Empty after a failure.
    QList<ChannelRow> scannedRows;
    // Every channel row the chart had, kept or not, and the languages it was read with.
    int chartChannels = 0;
    QStringList languages;
    // Rows of the chart that stand where its description reads rows but could not be read.
    RowsNotRead notRead;
    // The server had nothing newer than the page last downloaded whole, at keptSince: nothing
    // was read or compared, the report is empty and there are no scanned rows.
    bool notModified = false;
    QDateTime keptSince;
    // Not empty: the page read is not trusted (see PageTrust), and this says why. Its report and
    // rows stay for the user to judge, but nothing is written from them unasked.
    QString distrust;

    bool succeeded() const { return failure == Failure::None; }
    bool trusted() const { return distrust.isEmpty(); }
    // A table that may become the satellite's base.
    bool hasScannedTable() const { return succeeded() && !notModified; }
};

} // namespace veltro

Q_DECLARE_METATYPE(veltro::SatelliteCheck)
