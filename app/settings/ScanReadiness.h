#pragma once

#include "app/settings/SiteSettings.h"
#include "scan/LanguageFilter.h"

#include <QString>

#include <optional>

namespace veltro {

// Why a scan or a check may not start, worded for the user (a CR breaks a line).
struct ScanRefusal
{
    enum class Reason {
        NoLanguage, // no box ticked: a warning, the user has only to tick one
        ChartSite,  // the chart site is not set, or an address is none: an error in the settings file
    };
    Reason reason;
    QString message;
};

// What the window's scan, the change watch and the command line ask before anything is
// requested: a ticked language first, then addresses that can be used (siteAddressProblem(),
// naming `settingsPath`). Nothing when the scan or check may go.
std::optional<ScanRefusal> scanRefusal(const LanguageChoice& languages, const SiteAddresses& sites,
                                       const QString& settingsPath);

} // namespace veltro
