#pragma once

namespace veltro {

// Opens the program's window and runs it until it is closed; the exit status.
int launchWindow(int argc, char* argv[]);

} // namespace veltro
