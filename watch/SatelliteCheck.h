#pragma once

#include "scan/SatelliteTable.h"
#include "table/ChannelRow.h"
#include "watch/ChangeReport.h"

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

    bool succeeded() const { return failure == Failure::None; }
};

} // namespace veltro

Q_DECLARE_METATYPE(veltro::SatelliteCheck)
