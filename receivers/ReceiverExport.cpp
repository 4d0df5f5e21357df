/*
 * Adds up the per-reason counters that leaveOut() raises one at a time.
 */
#include "receivers/ReceiverExport.h"

#include <numeric>

namespace veltro {

int ReceiverExport::leftOutCount() const
{
    return std::accumulate(leftOut.cbegin(), leftOut.cend(), 0);
}

} // namespace veltro
