/*
 * Passes the address on to Qt, which asks the desktop to open it.
 */
#include "platform/desktop/Shell.h"

#include <QDesktopServices>

namespace veltro {

void openAddress(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

} // namespace veltro
