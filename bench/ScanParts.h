#pragma once

#include "ChartPages.h"
#include "scan/ChartParser.h"
#include "scan/PageCounters.h"
#include "scan/ScanJob.h"
#include "table/ChannelTableModel.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace veltro::bench {

// What a scan job works with, as the window holds it, with the scan's page limit and no
// pause after the download.
struct ScanParts
{
    QNetworkAccessManager network;
    QTemporaryDir folder;
    const RussianOnly languages;
    ChannelTableModel table;
    ChartParser parser{table, languages};
    PageCounters pages;
    ScanOptions options = [] {
        ScanOptions scan;
        scan.download.maxBytes = MaxPageBytes;
        scan.downloadPause = std::chrono::milliseconds(0);
        return scan;
    }();

    QString programFolder() const { return folder.path() + u'/'; }
};

} // namespace veltro::bench
