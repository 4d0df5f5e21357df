#pragma once

#include "app/AppConfig.h"
#include "platform/net/DownloadJob.h"
#include "watch/CheckRun.h"

namespace veltro {

// What every request for a chart page goes with, in the window and in a check: the scan's
// limits, the program's User-Agent.
DownloadOptions chartDownloadOptions(const AppConfig& config);

// A check's options: those downloads, the pause between requests to the chart site and the
// share of a base a page may drop, as the configuration has them.
CheckOptions checkOptionsOf(const AppConfig& config);

} // namespace veltro
