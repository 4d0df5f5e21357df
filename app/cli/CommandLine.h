#pragma once

#include "app/AppConfig.h"

#include <functional>

namespace veltro {

// The exit statuses of a command line run, for scripts and timers to act on. Of several
// satellites, the highest status met is the run's.
enum CheckExit : int {
    NothingChanged = 0,
    SomethingChanged = 1,
    NotChecked = 2, // a satellite could not be checked, or the command line was not understood
    // A page would have dropped much of a base, or had far fewer rows than last time: the base
    // and the history were left as they were.
    PageNotTrusted = 3,
};

// True when the arguments ask for a command: "--check", "--scan", "--history", "--read", "--help", "--help-all" or
// "--version" among them. The program then runs without a window or a display. Every other argument is
// QApplication's: Qt's own options (what a session manager passes to restore a session,
// -platform, -style, -reverse...) are taken by it, and the window opens.
bool wantsCommandLine(int argc, const char* const* argv);

// Runs the command the arguments ask for (--check [POSITION...], --scan POSITION..., --history [POSITION],
// --read FILE, --help, --version) under a
// QCoreApplication it makes, and returns the exit status. The configuration is made once the
// application exists, since the files folder is found from the program's own folder.
int runCommandLine(int argc, char* argv[], const std::function<AppConfig()>& makeConfig);

} // namespace veltro
