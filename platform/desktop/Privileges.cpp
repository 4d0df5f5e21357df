/*
 * Judges by the effective user id, so a set-user-ID root program counts too.
 */
#include "platform/desktop/Privileges.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QtGlobal>

namespace veltro {

bool runsAsSuperuser()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

} // namespace veltro
