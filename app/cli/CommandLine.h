#pragma once

#include "app/AppConfig.h"

#include <functional>

namespace veltro {

// The exit statuses of a command line run, for scripts and timers to act on.
enum CheckExit : int {
    NothingChanged = 0,
    SomethingChanged = 1,
    NotChecked = 2, // a satellite could not be checked, or the command line was not understood
};

// True when the program was started with arguments: it then runs as a command, without a
// window or a display.
inline bool wantsCommandLine(int argc)
{
    return argc > 1;
}

// Runs the command the arguments ask for (--check [POSITION...], --help, --version) under a
// QCoreApplication it makes, and returns the exit status. The configuration is made once the
// application exists, since the files folder is found from the program's own folder.
int runCommandLine(int argc, char* argv[], const std::function<AppConfig()>& makeConfig);

} // namespace veltro
