#pragma once

#include "app/AppConfig.h"
#include "receivers/ReceiverFormat.h"
#include "scan/LanguageFilter.h"

#include <QList>
#include <QString>
#include <QTextStream>

#include <optional>

namespace veltro {

// What "veltro --scan" was asked, as typed.
struct ScanRequest
{
    QString languages;    // codes separated by commas; empty: the window's choice
    QString format;       // "csv" (the default), "json", "m3u", "enigma2", "vdr" or "dvbv5"
    QString output;       // a file, a folder for enigma2; empty: standard output
    QString satIpServer;  // empty: the settings file's
    QString satIpSources; // one number, or one per position separated by commas; empty: the settings file's
};

// The request made sure of before anything is downloaded.
struct ScanPlan
{
    std::optional<ReceiverFormat> format; // none: the export file's CSV
    QString output;
    LanguageSnapshot languages;
    QString satIpServer;
    QList<int> satIpSources; // one per satellite as given, for m3u
};

// The plan for `satellites` satellites, or none when the request cannot be done: an unknown
// format, enigma2 without a folder, m3u without a SAT>IP server or with fewer sources than
// satellites, codes that are no languages. Why is said on err.
std::optional<ScanPlan> planScan(const AppConfig& config, const ScanRequest& request, qsizetype satellites,
                                 QTextStream& err);

} // namespace veltro
