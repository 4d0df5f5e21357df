/*
 * Each call of the returned function reads the local time anew.
 */
#include "platform/clock/Clock.h"

namespace veltro {

Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace veltro
