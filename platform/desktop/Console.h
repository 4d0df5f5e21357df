#pragma once

namespace veltro {

// Makes the standard output and error of a window program reach the user. On Windows such a
// program starts without a console: when its streams are not redirected, they are joined to
// the console of the command line it was started from, if there is one, and that console is
// switched to UTF-8 for as long as the program runs. Elsewhere the streams are already there
// and nothing is done.
void useStartingConsole();

} // namespace veltro
