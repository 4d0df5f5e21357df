#pragma once

#include <QtGlobal>

namespace veltro {

// The page being downloaded and the pages of the scan, as the progress window shows them.
// One object for the whole program: the scan sets it, the progress window reads it, and
// nothing resets it after a scan. Both are 0 before the first scan, shown as "-".
struct PageCounters
{
    quint8 index = 0; // 1-based
    quint8 count = 0;

    bool isSet() const { return count != 0; }
};

} // namespace veltro
