#include "platform/desktop/Console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace veltro {

#ifdef Q_OS_WIN

namespace {

UINT g_previousOutputPage = 0;

void restoreOutputPage()
{
    if (g_previousOutputPage != 0)
        SetConsoleOutputCP(g_previousOutputPage);
}

// A stream handed over by the starting program (a file, a pipe) is kept as it is.
bool redirected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void useStartingConsole()
{
    const bool outRedirected = redirected(STD_OUTPUT_HANDLE);
    const bool errRedirected = redirected(STD_ERROR_HANDLE);
    if (outRedirected && errRedirected)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from the desktop or the task scheduler: there is no console to write to
    if (!outRedirected)
        std::freopen("CONOUT$", "w", stdout);
    if (!errRedirected)
        std::freopen("CONOUT$", "w", stderr);
    // The texts are written in UTF-8; the console's own code page would garble the Cyrillic.
    g_previousOutputPage = GetConsoleOutputCP();
    if (g_previousOutputPage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreOutputPage);
}

#else

void useStartingConsole() {}

#endif

} // namespace veltro
