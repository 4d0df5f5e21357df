/*
 * TerminateProcess discards unwritten stdio buffers, so the C++ and C streams are flushed before
 * it; elsewhere the status is simply returned.
 */
#include "platform/desktop/ProcessEnd.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace veltro {

int endProcess(int status)
{
#ifdef _WIN32
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), UINT(status));
#endif
    return status;
}

} // namespace veltro
