#pragma once

#include <QString>

namespace veltro {

// The program's name on the task bar, on the main window and on every message box.
inline QString applicationTitle()
{
    return QStringLiteral("Veltro  v2");
}

} // namespace veltro
