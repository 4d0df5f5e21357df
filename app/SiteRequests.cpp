/*
 * Copies the request limits and manners from the configuration into the options of downloads and
 * checks.
 */
#include "app/SiteRequests.h"

#include "scan/ScanJob.h"

namespace veltro {

DownloadOptions chartDownloadOptions(const AppConfig& config)
{
    DownloadOptions options;
    options.transferTimeout = config.downloadTimeout;
    options.maxBytes = MaxPageBytes;
    options.userAgent = config.manners.userAgent;
    return options;
}

CheckOptions checkOptionsOf(const AppConfig& config)
{
    CheckOptions options = defaultCheckOptions(config.downloadTimeout, config.layouts);
    // Replaces the whole download part of the defaults, so a limit for chart pages belongs in
    // chartDownloadOptions().
    options.download = chartDownloadOptions(config);
    options.pause = config.manners.pause;
    options.lossGuardPercent = config.manners.lossGuardPercent;
    return options;
}

} // namespace veltro
