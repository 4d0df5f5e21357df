#pragma once

#include <QtGlobal>

namespace veltro {

// The page being downloaded and the pages of the scan, as the progress window shows them.
// The scan job sends them with every change (ScanJob::pagesChanged) and the progress window
// shows the last it heard; nothing resets them after a scan. Both are 0 before the first scan,
// shown as "-".
struct PageCounters
{
    quint8 index = 0; // 1-based
    quint8 count = 0;

    bool isSet() const { return count != 0; }
};

} // namespace veltro
